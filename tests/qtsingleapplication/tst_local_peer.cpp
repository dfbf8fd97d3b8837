/*
 * Tests the single-instance channel of QtLocalPeer against real Unix sockets, lock files and child
 * processes. A peer whose isClient() returns false has become the listening instance, and it
 * serves senders while this thread runs its event loop. Blocking senders therefore run on a second
 * thread through runOnThread, whose wait keeps that loop going. Other helpers set up what a normal
 * peer would not produce: stale sockets, silent connections, exhausted descriptors and ended
 * processes. Nearly all peers share AppId, so each test depends on the earlier test's peers being
 * destroyed and the name being free again.
 */
#include <qtsingleapplication/qt_local_peer.h>
#include <quor/log_capture.h>
#include <win/runtime_folder.h>

#include "../resource_limit.h"
#include "event_settle.h"
#include <QtCore/QFileInfo>
#include <QtCore/QLockFile>
#include <QtCore/QSocketNotifier>
#include <QtCore/QStandardPaths>
#include <QtCore/QThread>
#include <QtCore/QtEndian>
#include <QtNetwork/QLocalSocket>

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
const QString AppId = QStringLiteral("Orvik_Pellam");

// A sender blocks until the message is acknowledged, so it runs on a thread
// of its own while this one serves the listening peer.
bool runOnThread(const std::function<bool()> &work)
{
    std::atomic<bool> result{false};
    QScopedPointer<QThread> thread(QThread::create([&] { result = work(); }));
    // Attached before start(), so that a thread which ends at once is not missed.
    QSignalSpy finished(thread.data(), &QThread::finished);
    thread->start();
    // The wait runs this thread's event loop, which is where the listening peer accepts and
    // acknowledges. A timeout counts as failure whatever the work returned.
    return finished.wait(60000) && result;
}

bool sendFromAnotherPeer(const QString &message)
{
    // The peer is created inside the lambda so that it belongs to the thread that sends with it.
    return runOnThread([&] { return QtLocalPeer(AppId).sendMessage(message, 30000); });
}

// What a crashed instance leaves: a socket file with nobody listening.
bool leaveStaleSocket(const QString &path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    qstrncpy(address.sun_path, QFile::encodeName(path).constData(), sizeof(address.sun_path));
    // bind() creates the file and close() does not remove it. As listen() is never called,
    // connecting to it is refused. bind() also fails if the path already exists.
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0;
    ::close(fd);
    return bound;
}

// Counts the text only, without the four header bytes. It has to equal the receiver's own limit,
// since the tests send exactly this much and one byte more.
constexpr int MaxFrameBytes = 1024 * 1024;

// The longest message a frame may carry: 1 MiB of UTF-8.
QString largestMessage()
{
    // U+00E9 takes two bytes in UTF-8, so 524288 characters make exactly 1048576 bytes.
    return QString(MaxFrameBytes / 2, QChar(0x00e9));
}

int connectTo(const QString &path)
{
    // Non-blocking, so a full backlog makes connect() fail at once instead of hanging. On success
    // the caller owns the descriptor.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    qstrncpy(address.sun_path, QFile::encodeName(path).constData(), sizeof(address.sun_path));
    if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0)
        return fd;
    ::close(fd);
    return -1;
}

// Another process that opens connections to a socket and keeps them open,
// silent, until this object ends.
class SilentConnections
{
public:
    SilentConnections(const QString &path, int count)
    {
        // Without a pipe there is no notifier and no child, and waitUntilOpen() reports false.
        if (::pipe(m_Ready) != 0)
            return;
        m_Notifier.reset(new QSocketNotifier(m_Ready[0], QSocketNotifier::Read));
        // A separate process holds the client ends, so they do not use up the descriptors of the
        // process under test. The child stays in hold() and never returns into the test code.
        m_Child = ::fork();
        if (m_Child == 0)
            hold(path, count);
    }
    ~SilentConnections()
    {
        // The check matters: after a failed fork m_Child is -1, and kill(-1, SIGKILL) would hit
        // every process this user may signal. Killing the child closes its connections, and
        // waitpid() reaps it.
        if (m_Child > 0) {
            ::kill(m_Child, SIGKILL);
            ::waitpid(m_Child, nullptr, 0);
        }
        // The notifier has to go before the descriptor it watches is closed.
        m_Notifier.reset();
        ::close(m_Ready[0]);
        ::close(m_Ready[1]);
    }
    // Serves the event loop until all connections are open.
    bool waitUntilOpen()
    {
        if (!m_Notifier)
            return false;
        // The child's byte is never read from the pipe, so the notifier still fires if the byte
        // came before this call. The wait also lets a listener in this thread accept connections,
        // which makes room in its backlog.
        QSignalSpy ready(m_Notifier.data(), &QSocketNotifier::activated);
        return ready.wait(60000);
    }

private:
    [[noreturn]] void hold(const QString &path, int count)
    {
        rlimit limit;
        ::getrlimit(RLIMIT_NOFILE, &limit);
        // The child inherits the parent's limits, and one test lowers them to 64 before asking for
        // 300 connections. The soft limit is therefore raised as far as the hard one allows.
        limit.rlim_cur = limit.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &limit);
        // The descriptors are deliberately not stored or closed. If no room ever appears, the
        // 100000 tries of at least 1 ms each outlast the 60 seconds the parent waits.
        for (int opened = 0, attempts = 0; opened < count && attempts < 100000; ++attempts) {
            if (connectTo(path) >= 0)
                ++opened;
            else
                ::usleep(1000); // the backlog is full until the listener accepts
        }
        (void)!::write(m_Ready[1], "r", 1);
        // pause() returns after a handled signal, so it is repeated; the connections stay open
        // until the parent kills this process.
        for (;;)
            ::pause();
    }

    int m_Ready[2] = {-1, -1};
    QScopedPointer<QSocketNotifier> m_Notifier;
    pid_t m_Child = -1;
};

// No file can be opened while this exists: the open-file limit is lowered
// and every free descriptor below it taken.
class NoFreeDescriptor
{
public:
    NoFreeDescriptor()
        : m_Limit(RLIMIT_NOFILE, 256)
    {
        // Runs with the lowered limit already in force, because m_Limit is initialised before this
        // body. It ends when open() fails, after fewer than 256 descriptors.
        for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
            m_Taken.append(fd);
    }
    ~NoFreeDescriptor()
    {
        for (int fd : qAsConst(m_Taken))
            ::close(fd);
    }

private:
    ResourceLimit m_Limit;
    QVector<int> m_Taken;
};

// A pid of no running process.
qint64 endedProcessId()
{
    // The child is reaped before its pid is returned; as a zombie it would still count as an
    // existing process. It leaves with _exit() so that the parent's exit handlers do not run in
    // the copy.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}
} // namespace

class TestLocalPeer : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before the first test function.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void messageArrivesWhole_data();
    void messageArrivesWhole();
    void secondPeerIsClient();
    void sendWithoutListenerFails();
    void staleSocketIsReplaced();
    void socketOfALiveInstanceIsNeverReplaced();
    void messagesWaitForReceiver();
    void messageOfASenderThatGaveUpIsDropped();
    void refusedFrameDropsOnlyItsConnection_data();
    void refusedFrameDropsOnlyItsConnection();
    void silentConnectionIsClosed();
    void silentConnectionsAtTheFileLimitDoNotLockOutAStart();
    void failedAcceptKeepsListening();
    void socketOfAnotherUserIsNeverConnectedTo();
    void lockOfAnEndedStartIsBroken();
    void heldLockIsNotWaitedOnForever();
    void socketIsOwnerOnly();
};

void TestLocalPeer::messageArrivesWhole_data()
{
    QTest::addColumn<QString>("message");
    QTest::newRow("activate") << "activate!";
    QTest::newRow("path with blanks and link") << "/opt/Orvik Pellam/bin/pellam --nimbra:abc";
    // A frame of length zero must still arrive as one message, not as none.
    QTest::newRow("empty") << "";
    QTest::newRow("non-ASCII") << "Grüße aus Zürich, 日本語, ✓";
    // Exactly at the limit and accepted; the refused header in
    // refusedFrameDropsOnlyItsConnection_data() announces one byte more.
    QTest::newRow("largest frame") << largestMessage();
}

void TestLocalPeer::messageArrivesWhole()
{
    QFETCH(QString, message);
    QtLocalPeer receiver(AppId);
    // More than a query: this call makes the receiver listen, so it has to come before anything is
    // sent.
    QVERIFY(!receiver.isClient());
    QSignalSpy received(&receiver, &QtLocalPeer::messageReceived);

    QVERIFY(sendFromAnotherPeer(message));

    QCOMPARE(received.count(), 1);
    QCOMPARE(received.at(0).at(0).toString(), message);
}

void TestLocalPeer::secondPeerIsClient()
{
    {
        QtLocalPeer first(AppId);
        QVERIFY(!first.isClient());
        // Asked again, the peer must not take its own lock or socket for another instance.
        QVERIFY(!first.isClient());
        QtLocalPeer second(AppId);
        QVERIFY(second.isClient());
        QtLocalPeer otherApplication(QStringLiteral("Orvik_Other"));
        QVERIFY(!otherApplication.isClient());
    }
    // The block has destroyed the first peer, which must have given up the name for this one to
    // get it.
    QtLocalPeer afterFirstEnded(AppId);
    QVERIFY(!afterFirstEnded.isClient());
}

void TestLocalPeer::sendWithoutListenerFails()
{
    // isClient() is never called on this peer, so nobody listens under the name.
    QtLocalPeer alone(AppId);
    QVERIFY(!alone.sendMessage(QStringLiteral("activate!"), 1000));
}

void TestLocalPeer::staleSocketIsReplaced()
{
    QtLocalPeer receiver(AppId);
    // The dead file is placed after the name is known but before isClient(), the call that has to
    // replace it.
    QVERIFY(leaveStaleSocket(receiver.serverName()));

    QVERIFY(!receiver.isClient());
    QSignalSpy received(&receiver, &QtLocalPeer::messageReceived);
    QVERIFY(sendFromAnotherPeer(QStringLiteral("activate!")));
    QCOMPARE(received.count(), 1);
}

// The socket of a live instance that does not answer (here: it was
// replaced by one nobody listens on) is not taken over: the live instance's
// lock decides, not the socket.
void TestLocalPeer::socketOfALiveInstanceIsNeverReplaced()
{
    QtLocalPeer running(AppId);
    QVERIFY(!running.isClient());
    // The real socket file has to go first, as bind() in leaveStaleSocket() fails on an existing
    // path. The running peer keeps its ".live" lock.
    QVERIFY(QFile::remove(running.serverName()));
    QVERIFY(leaveStaleSocket(running.serverName()));

    QtLocalPeer second(AppId);
    QVERIFY(second.isClient());
    QVERIFY(QFileInfo::exists(running.serverName()));
    QVERIFY(QFileInfo::exists(running.serverName() + QStringLiteral(".live")));
}

void TestLocalPeer::messagesWaitForReceiver()
{
    QtLocalPeer receiver(AppId);
    QVERIFY(!receiver.isClient());
    QVERIFY(sendFromAnotherPeer(QStringLiteral("first")));
    QVERIFY(sendFromAnotherPeer(QStringLiteral("second")));

    QSignalSpy received(&receiver, &QtLocalPeer::messageReceived);
    // Connecting a receiver does not deliver the held messages on the spot; that takes the event
    // loop.
    QCOMPARE(received.count(), 0);
    QVERIFY(received.wait());
    // wait() ends with the first signal, so a count of 2 also requires both messages to be emitted
    // in the same pass of the loop.
    QCOMPARE(received.count(), 2);
    QCOMPARE(received.at(0).at(0).toString(), QStringLiteral("first"));
    QCOMPARE(received.at(1).at(0).toString(), QStringLiteral("second"));
}

// A start that stopped waiting for the answer reported failure and may start
// again: its message, read only after it left, is not acted on.
void TestLocalPeer::messageOfASenderThatGaveUpIsDropped()
{
    QtLocalPeer receiver(AppId);
    QVERIFY(!receiver.isClient());
    QSignalSpy received(&receiver, &QtLocalPeer::messageReceived);
    const QByteArray text = QByteArrayLiteral("/bin/pellam --tel:4242");
    // A frame is the text's length as four big-endian bytes, then the text in UTF-8. The 22 bytes
    // here give the header 00 00 00 16.
    QByteArray frame(4, Qt::Uninitialized);
    qToBigEndian<quint32>(quint32(text.size()), frame.data());
    frame += text;
    // The kernel completes the connection through the backlog, so this works although the receiver
    // has not accepted it.
    const int fd = connectTo(receiver.serverName());
    QVERIFY(fd >= 0);
    QCOMPARE(::write(fd, frame.constData(), size_t(frame.size())), ssize_t(frame.size()));
    ::close(fd); // before the receiver's event loop ever saw the connection
    // A count of zero means something only after the loop has had its chance to read the frame.
    QVERIFY(settleEvents());
    QCOMPARE(received.count(), 0);
    // A sender that waits is answered as before.
    QVERIFY(sendFromAnotherPeer(QStringLiteral("activate!")));
    QCOMPARE(received.count(), 1);
}

void TestLocalPeer::refusedFrameDropsOnlyItsConnection_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QByteArray header(4, Qt::Uninitialized);
    // 1048577, the smallest length that has to be refused.
    qToBigEndian<quint32>(MaxFrameBytes + 1, header.data());
    QTest::newRow("4 GiB header") << QByteArray(4, '\xff');
    // Refused from the header: the data after it is never buffered.
    QTest::newRow("one byte above the limit") << header + QByteArray(MaxFrameBytes / 4, 'x');
    // Never dialled as "42" and replacement characters.
    const QByteArray notText("--tel:42\xff\xfe\x80");
    // The header states the true length, 8 + 3 = 11 bytes, so only the invalid text can be the
    // reason for refusal.
    QByteArray textHeader(4, Qt::Uninitialized);
    qToBigEndian<quint32>(quint32(notText.size()), textHeader.data());
    QTest::newRow("invalid UTF-8") << textHeader + notText;
}

void TestLocalPeer::refusedFrameDropsOnlyItsConnection()
{
    QFETCH(QByteArray, bytes);
    QtLocalPeer receiver(AppId);
    QVERIFY(!receiver.isClient());
    QSignalSpy received(&receiver, &QtLocalPeer::messageReceived);
    // Fetched here so that the worker thread does not touch the receiver.
    const QString serverName = receiver.serverName();

    QVERIFY(runOnThread([&] {
        QLocalSocket socket;
        socket.connectToServer(serverName);
        if (!socket.waitForConnected(30000))
            return false;
        socket.write(bytes);
        // True only if the connection ends while this side keeps its socket open, so it is the
        // receiver that must close it.
        return socket.waitForDisconnected(30000);
    }));
    QVERIFY(sendFromAnotherPeer(QStringLiteral("activate!")));
    // One message in all: the refused bytes produced none, and the next sender was served
    // normally.
    QCOMPARE(received.count(), 1);
}

void TestLocalPeer::silentConnectionIsClosed()
{
    QtLocalPeer receiver(AppId);
    QVERIFY(!receiver.isClient());
    const QString serverName = receiver.serverName();
    QVERIFY(runOnThread([&] {
        QLocalSocket socket;
        socket.connectToServer(serverName);
        // Nothing is written, so the receiver's idle timeout has to end the connection, with six
        // times its length allowed.
        return socket.waitForConnected(30000)
            && socket.waitForDisconnected(QtLocalPeer::IdleTimeoutMs * 6);
    }));
}

void TestLocalPeer::silentConnectionsAtTheFileLimitDoNotLockOutAStart()
{
    QtLocalPeer receiver(AppId);
    QVERIFY(!receiver.isClient());
    QSignalSpy received(&receiver, &QtLocalPeer::messageReceived);
    {
        // More silent connections than this process may open files.
        const ResourceLimit limit(RLIMIT_NOFILE, 64);
        // With 300 connections against a limit of 64, the receiver cannot hold them all at once
        // and has to let silent ones go.
        SilentConnections silent(receiver.serverName(), 300);
        QVERIFY(silent.waitUntilOpen());
        // This sender runs in the same process and so needs descriptors under the same limit.
        QVERIFY(sendFromAnotherPeer(QStringLiteral("activate!")));
    }
    QCOMPARE(received.count(), 1);
    QtLocalPeer secondStart(AppId);
    QVERIFY(secondStart.isClient());
}

void TestLocalPeer::failedAcceptKeepsListening()
{
    QtLocalPeer receiver(AppId);
    QVERIFY(!receiver.isClient());
    QSignalSpy received(&receiver, &QtLocalPeer::messageReceived);
    Quor::Core::Logging::LogCapture capture;
    // Created before the descriptors are used up, because its pipe() needs two of them.
    SilentConnections silent(receiver.serverName(), 40);
    {
        NoFreeDescriptor exhausted; // every accept fails
        // A connection counts as open once it is in the backlog, so the child can finish although
        // no accept succeeds.
        QVERIFY(silent.waitUntilOpen());
    }
    QVERIFY(
        capture.contains(QStringLiteral("Instance connections refused: no file descriptor left")));
    QVERIFY(sendFromAnotherPeer(QStringLiteral("activate!")));
    QCOMPARE(received.count(), 1);
}

void TestLocalPeer::socketOfAnotherUserIsNeverConnectedTo()
{
    // Plays the other user's instance; it stays alive and listening throughout the test.
    QtLocalPeer foreign(AppId);
    QVERIFY(!foreign.isClient());
    QSignalSpy received(&foreign, &QtLocalPeer::messageReceived);
    QtLocalPeer start(AppId);
    Quor::Core::Logging::LogCapture capture;
    // From here on this user's socket counts as another user's.
    Win::RuntimeFolder::setOwnerIdForTesting(Win::RuntimeFolder::ownerId() + 1);
    const bool sent = start.sendMessage(QStringLiteral("--vxmeet:https://x.example/?pwd=1"), 5000);
    // Put back before the first check, because a failing QVERIFY leaves the function and the
    // changed id would reach later tests.
    Win::RuntimeFolder::setOwnerIdForTesting(0);
    QVERIFY(!sent);
    QVERIFY(
        capture.contains(QStringLiteral("Instance socket ") + start.serverName()
                         + QStringLiteral(" does not belong to this user; not connecting to it")));
    QVERIFY(!start.isClient()); // it took the channel over
    QVERIFY(settleEvents());
    QCOMPARE(received.count(), 0);
}

void TestLocalPeer::lockOfAnEndedStartIsBroken()
{
    QtLocalPeer start(AppId);
    QFile lock(start.serverName() + QStringLiteral(".lock"));
    QVERIFY(lock.open(QIODevice::WriteOnly));
    // Written in the format of QLockFile: pid, application name and host name, one per line. The
    // host must be this one, since a pid can only be checked on its own machine.
    lock.write(QByteArray::number(endedProcessId()) + "\ntst_local_peer\n"
               + QSysInfo::machineHostName().toUtf8() + '\n');
    // Closing flushes the text, so that isClient() finds a complete lock file.
    lock.close();
    Quor::Core::Logging::LogCapture capture;
    QVERIFY(!start.isClient());
    QVERIFY(capture.messages().filter(QStringLiteral("Start lock")).isEmpty());
}

void TestLocalPeer::heldLockIsNotWaitedOnForever()
{
    QtLocalPeer start(AppId);
    QLockFile hungStart(start.serverName() + QStringLiteral(".lock"));
    // The holder is this running process, so the lock cannot be broken as that of an ended one.
    // isClient() has to stop waiting, log that once and still take the channel.
    QVERIFY(hungStart.tryLock());
    Quor::Core::Logging::LogCapture capture;
    QVERIFY(!start.isClient());
    QCOMPARE(capture.messages().filter(QStringLiteral("Start lock")).size(), 1);
}

void TestLocalPeer::socketIsOwnerOnly()
{
    QtLocalPeer receiver(AppId);
    QVERIFY(!receiver.isClient());
    const QFileInfo socket(receiver.serverName());
    QVERIFY(socket.exists());
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
        | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    // None of the six group and other bits may be set; on Linux, connecting needs write permission
    // on the socket file.
    QCOMPARE(socket.permissions() & others, QFile::Permissions());
}

QTEST_GUILESS_MAIN(TestLocalPeer)
#include "tst_local_peer.moc"
