#include "qtsingleapplication/qt_local_peer.h"

#include "local_message_codec.h"

#include <quor/apache_logger.h>

#include <QtCore/QCryptographicHash>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QLockFile>
#include <QtCore/QMetaMethod>
#include <QtCore/QRegularExpression>
#include <QtCore/QStandardPaths>
#include <QtNetwork/QLocalServer>
#include <QtNetwork/QLocalSocket>

#include <unistd.h>

namespace {
constexpr int ProbeTimeoutMs = 1000;

// The socket lives in the user's runtime folder and names the user, so that
// instances of different users never meet.
QString serverNameFor(const QString &applicationId)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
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
} // namespace

QtLocalPeer::QtLocalPeer(const QString &applicationId, QObject *parent)
    : QObject(parent)
    , m_ApplicationId(applicationId)
    , m_ServerName(serverNameFor(applicationId))
    , m_Server(new QLocalServer(this))
{
    connect(m_Server, &QLocalServer::newConnection, this, &QtLocalPeer::acceptConnections);
}

bool QtLocalPeer::isClient()
{
    if (m_Server->isListening())
        return false;
    // Two instances starting together must not both take the socket.
    QLockFile startLock(m_ServerName + QStringLiteral(".lock"));
    startLock.lock();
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
    listen();
    return false;
}

bool QtLocalPeer::sendMessage(const QString &message, int timeout)
{
    if (!isClient())
        return false;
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
        QLocalServer::removeServer(m_ServerName);
    }
    m_Server->setSocketOptions(QLocalServer::UserAccessOption);
    if (m_Server->listen(m_ServerName))
        return true;
    LOG_ERROR << "Instance socket " << m_ServerName
              << " cannot listen: " << m_Server->errorString();
    return false;
}

void QtLocalPeer::acceptConnections()
{
    while (QLocalSocket *socket = m_Server->nextPendingConnection()) {
        m_Buffers.insert(socket, QByteArray());
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QLocalSocket::disconnected, this,
                [this, socket] { dropConnection(socket); });
        readFrom(socket);
    }
}

void QtLocalPeer::readFrom(QLocalSocket *socket)
{
    const auto buffer = m_Buffers.find(socket);
    if (buffer == m_Buffers.end())
        return;
    buffer->append(socket->readAll());
    QStringList messages;
    QString message;
    LocalMessageCodec::Result result;
    while ((result = LocalMessageCodec::take(&*buffer, &message))
           == LocalMessageCodec::Result::Message) {
        messages.append(message);
        socket->write(&LocalMessageCodec::Ack, 1);
    }
    if (result == LocalMessageCodec::Result::Invalid) {
        LOG_WARNING << "Instance connection dropped: it sent no valid message";
        dropConnection(socket);
    }
    for (const QString &received : qAsConst(messages))
        receive(received);
}

void QtLocalPeer::dropConnection(QLocalSocket *socket)
{
    m_Buffers.remove(socket);
    socket->disconnect(this);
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
