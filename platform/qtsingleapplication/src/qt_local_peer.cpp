#include "qtsingleapplication/qt_local_peer.h"

#include "local_listener.h"
#include "local_message_codec.h"

#include <quor/apache_logger.h>
#include <win/runtime_folder.h>

#include <QtCore/QCryptographicHash>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLockFile>
#include <QtCore/QMetaMethod>
#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtNetwork/QLocalSocket>

#include <algorithm>
#include <sys/socket.h>
#include <unistd.h>

namespace {
constexpr int ProbeTimeoutMs = 1000;
// What Qt reads ahead of the frame on a connection.
constexpr qint64 ReadAheadBytes = 64 * 1024;
// A start that holds the start lock for longer than this hangs; the next
// one goes on without the lock instead of waiting for it.
constexpr int StartLockTimeoutMs = 5000;

// The socket lives in the user's private runtime folder and names the user,
// so that instances of different users never meet.
QString serverNameFor(const QString &applicationId)
{
    const QString folder = Win::RuntimeFolder::path();
    if (folder.isEmpty())
        return QString();
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9_-]"));
    const QString readable = QString(applicationId).replace(unsafe, QStringLiteral("_")).left(40);
    const QString digest = QString::fromLatin1(
        QCryptographicHash::hash(applicationId.toUtf8(), QCryptographicHash::Sha1).toHex().left(8));
    return folder + QStringLiteral("/qtsingleapp-") + readable + QLatin1Char('-') + digest
        + QLatin1Char('-') + QString::number(::getuid());
}

int remainingMs(const QDeadlineTimer &deadline)
{
    return int(deadline.remainingTime());
}

// A socket that is not the user's own is never connected to.
bool isForeign(const QString &socketPath)
{
    return QFileInfo::exists(socketPath) && !Win::RuntimeFolder::isOwn(socketPath);
}
} // namespace

QtLocalPeer::QtLocalPeer(const QString &applicationId, QObject *parent)
    : QObject(parent)
    , m_ApplicationId(applicationId)
    , m_ServerName(serverNameFor(applicationId))
    , m_Listener(new LocalListener(this))
{
    connect(m_Listener, &LocalListener::accepted, this, &QtLocalPeer::acceptConnection);
}

QtLocalPeer::~QtLocalPeer() = default;

bool QtLocalPeer::isClient()
{
    if (m_Listener->isListening())
        return false;
    if (m_ServerName.isEmpty()) {
        LOG_ERROR << "No private runtime folder: this instance runs without the single-instance "
                     "channel";
        return false;
    }
    // Two instances starting together must not both take the socket. The
    // lock of an ended process is broken at once.
    QLockFile startLock(m_ServerName + QStringLiteral(".lock"));
    if (!startLock.tryLock(StartLockTimeoutMs))
        LOG_WARNING << "Start lock " << m_ServerName
                    << ".lock is held by a start that does not end; going on without it";
    switch (probeListeningPeer()) {
    case PeerState::Answers:
        return true;
    case PeerState::Busy:
        LOG_WARNING << "Instance socket " << m_ServerName
                    << " does not answer; taking it as running";
        return true;
    case PeerState::Absent:
        break;
    }
    // Another user's socket is no instance of this user's, whatever its lock says.
    if (!takeLiveLock() && !isForeign(m_ServerName)) {
        LOG_WARNING << "Instance socket " << m_ServerName
                    << " does not answer, but its instance is alive; taking it as running";
        return true;
    }
    listen();
    return false;
}

// Never stale by age: only the end of the instance that holds it frees it.
bool QtLocalPeer::takeLiveLock()
{
    auto lock = std::make_unique<QLockFile>(m_ServerName + QStringLiteral(".live"));
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return false;
    m_LiveLock = std::move(lock);
    return true;
}

bool QtLocalPeer::sendMessage(const QString &message, int timeout)
{
    if (!isClient())
        return false;
    if (isForeign(m_ServerName)) {
        LOG_ERROR << "Instance socket " << m_ServerName
                  << " does not belong to this user; message not sent";
        return false;
    }
    const QDeadlineTimer deadline(timeout);
    QLocalSocket socket;
    socket.connectToServer(m_ServerName);
    bool delivered = socket.waitForConnected(remainingMs(deadline));
    if (delivered)
        socket.write(LocalMessageCodec::encode(message));
    while (delivered && socket.bytesToWrite() > 0)
        delivered = socket.waitForBytesWritten(remainingMs(deadline));
    delivered = delivered && socket.waitForReadyRead(remainingMs(deadline))
        && socket.read(1) == QByteArray(1, LocalMessageCodec::Ack);
    if (!delivered)
        LOG_WARNING << "Instance message not delivered to " << m_ServerName << ": "
                    << socket.errorString();
    socket.disconnectFromServer();
    return delivered;
}

void QtLocalPeer::connectNotify(const QMetaMethod &signal)
{
    if (signal == QMetaMethod::fromSignal(&QtLocalPeer::messageReceived) && !m_Queue.isEmpty())
        QMetaObject::invokeMethod(this, &QtLocalPeer::deliverQueued, Qt::QueuedConnection);
}

QtLocalPeer::PeerState QtLocalPeer::probeListeningPeer() const
{
    if (isForeign(m_ServerName)) {
        LOG_WARNING << "Instance socket " << m_ServerName
                    << " does not belong to this user; not connecting to it";
        return PeerState::Absent;
    }
    QLocalSocket socket;
    socket.connectToServer(m_ServerName);
    if (socket.waitForConnected(ProbeTimeoutMs))
        return PeerState::Answers;
    switch (socket.error()) {
    case QLocalSocket::ServerNotFoundError:
    case QLocalSocket::ConnectionRefusedError:
        return PeerState::Absent;
    default:
        return PeerState::Busy;
    }
}

bool QtLocalPeer::listen()
{
    if (QFileInfo::exists(m_ServerName)) {
        LOG_INFO << "Removing instance socket left by an ended instance: " << m_ServerName;
        QFile::remove(m_ServerName);
    }
    QString error;
    if (m_Listener->listen(m_ServerName, &error))
        return true;
    LOG_ERROR << "Instance socket " << m_ServerName << " cannot listen: " << error;
    return false;
}

void QtLocalPeer::acceptConnection(qintptr descriptor)
{
    auto *socket = new QLocalSocket(this);
    socket->setReadBufferSize(ReadAheadBytes);
    if (!socket->setSocketDescriptor(descriptor)) {
        ::close(int(descriptor));
        delete socket;
        return;
    }
    // The oldest connection makes room: silent ones cannot lock out a start.
    if (m_Connections.size() >= MaxConnections) {
        if (!m_ToldConnectionLimit)
            LOG_WARNING << "Instance connections at their limit of " << MaxConnections
                        << "; closing the oldest ones while it lasts";
        m_ToldConnectionLimit = true;
        dropConnection(m_Connections.first().socket);
    }
    m_Connections.append(Connection{socket, QByteArray()});
    auto *idle = new QTimer(socket);
    idle->setSingleShot(true);
    idle->start(IdleTimeoutMs);
    connect(idle, &QTimer::timeout, this, [this, socket] {
        LOG_WARNING << "Instance connection closed: silent for " << IdleTimeoutMs << " ms";
        dropConnection(socket);
    });
    connect(socket, &QLocalSocket::readyRead, this, [this, socket, idle] {
        idle->start(IdleTimeoutMs);
        readFrom(socket);
    });
    connect(socket, &QLocalSocket::disconnected, this, [this, socket] { dropConnection(socket); });
    readFrom(socket);
}

QVector<QtLocalPeer::Connection>::iterator QtLocalPeer::findConnection(QLocalSocket *socket)
{
    return std::find_if(m_Connections.begin(), m_Connections.end(),
                        [socket](const Connection &entry) { return entry.socket == socket; });
}

void QtLocalPeer::readFrom(QLocalSocket *socket)
{
    const auto connection = findConnection(socket);
    if (connection == m_Connections.end())
        return;
    QByteArray &buffer = connection->buffer;
    QStringList messages;
    QString message;
    LocalMessageCodec::Result result = LocalMessageCodec::Result::Incomplete;
    // Read no more than the frame being taken can need, so that a frame
    // above the limit is refused from its header, unread.
    while (result != LocalMessageCodec::Result::Invalid && socket->bytesAvailable() > 0) {
        buffer.append(socket->read(LocalMessageCodec::bytesWanted(buffer)));
        while ((result = LocalMessageCodec::take(&buffer, &message))
               == LocalMessageCodec::Result::Message) {
            if (acknowledge(socket))
                messages.append(message);
            else
                LOG_WARNING << "Instance message dropped: its sender is gone and cannot be "
                               "answered";
        }
    }
    if (result == LocalMessageCodec::Result::Invalid) {
        LOG_WARNING << "Instance connection dropped: it sent no valid message";
        dropConnection(socket);
    }
    for (const QString &received : qAsConst(messages))
        receive(received);
}

// A sender that gave up waiting (it reported the message as not delivered,
// and may start again) must not see it acted on later: the answer is written
// at once, and only a sender still connected to take it counts.
bool QtLocalPeer::acknowledge(QLocalSocket *socket)
{
    return ::send(int(socket->socketDescriptor()), &LocalMessageCodec::Ack, 1, MSG_NOSIGNAL) == 1;
}

void QtLocalPeer::dropConnection(QLocalSocket *socket)
{
    const auto connection = findConnection(socket);
    if (connection == m_Connections.end())
        return; // dropped already
    m_Connections.erase(connection);
    if (m_Connections.isEmpty())
        m_ToldConnectionLimit = false;
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}

void QtLocalPeer::receive(const QString &message)
{
    if (hasReceiver() && m_Queue.isEmpty())
        emit messageReceived(message);
    else
        m_Queue.append(message);
}

void QtLocalPeer::deliverQueued()
{
    while (!m_Queue.isEmpty() && hasReceiver())
        emit messageReceived(m_Queue.takeFirst());
}

bool QtLocalPeer::hasReceiver() const
{
    return isSignalConnected(QMetaMethod::fromSignal(&QtLocalPeer::messageReceived));
}
