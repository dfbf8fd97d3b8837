#include <qtsingleapplication/qt_local_peer.h>

#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtCore/QThread>
#include <QtNetwork/QLocalSocket>
#include <QtTest/QtTest>

#include <atomic>
#include <functional>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
const QString AppId = QStringLiteral("Orvik_Pellam");

// A sender blocks until the message is acknowledged, so it runs on a thread
// of its own while this one serves the listening peer.
bool runOnThread(const std::function<bool()> &work)
{
    std::atomic<bool> result{false};
    QScopedPointer<QThread> thread(QThread::create([&] { result = work(); }));
    QSignalSpy finished(thread.data(), &QThread::finished);
    thread->start();
    return finished.wait(60000) && result;
}

bool sendFromAnotherPeer(const QString &message)
{
    return runOnThread([&] { return QtLocalPeer(AppId).sendMessage(message, 30000); });
}

// What a crashed instance leaves: a socket file with nobody listening.
bool leaveStaleSocket(const QString &path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    qstrncpy(address.sun_path, QFile::encodeName(path).constData(), sizeof(address.sun_path));
    const bool bound = ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0;
    ::close(fd);
    return bound;
}

QString largeMessage()
{
    QString text;
    text.reserve(1024 * 1024);
    for (int i = 0; text.size() < 1024 * 1024; ++i)
        text += QString::number(i) + QChar(0x00e9);
    return text;
}
} // namespace

class TestLocalPeer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void messageArrivesWhole_data();
    void messageArrivesWhole();
    void secondPeerIsClient();
    void sendWithoutListenerFails();
    void staleSocketIsReplaced();
    void messagesWaitForReceiver();
    void invalidFrameDropsOnlyItsConnection();
    void socketIsOwnerOnly();
};

void TestLocalPeer::messageArrivesWhole_data()
{
    QTest::addColumn<QString>("message");
    QTest::newRow("activate") << "activate!";
    QTest::newRow("path with blanks and link") << "/opt/Orvik Pellam/bin/pellam --nimbra:abc";
    QTest::newRow("empty") << "";
    QTest::newRow("non-ASCII") << "Grüße aus Zürich, 日本語, ✓";
    QTest::newRow("1 MB") << largeMessage();
}

void TestLocalPeer::messageArrivesWhole()
{
    QFETCH(QString, message);
    QtLocalPeer receiver(AppId);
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
        QVERIFY(!first.isClient());
        QtLocalPeer second(AppId);
        QVERIFY(second.isClient());
        QtLocalPeer otherApplication(QStringLiteral("Orvik_Other"));
        QVERIFY(!otherApplication.isClient());
    }
    QtLocalPeer afterFirstEnded(AppId);
    QVERIFY(!afterFirstEnded.isClient());
}

void TestLocalPeer::sendWithoutListenerFails()
{
    QtLocalPeer alone(AppId);
    QVERIFY(!alone.sendMessage(QStringLiteral("activate!"), 1000));
}

void TestLocalPeer::staleSocketIsReplaced()
{
    QtLocalPeer receiver(AppId);
    QVERIFY(leaveStaleSocket(receiver.serverName()));

    QVERIFY(!receiver.isClient());
    QSignalSpy received(&receiver, &QtLocalPeer::messageReceived);
    QVERIFY(sendFromAnotherPeer(QStringLiteral("activate!")));
    QCOMPARE(received.count(), 1);
}

void TestLocalPeer::messagesWaitForReceiver()
{
    QtLocalPeer receiver(AppId);
    QVERIFY(!receiver.isClient());
    QVERIFY(sendFromAnotherPeer(QStringLiteral("first")));
    QVERIFY(sendFromAnotherPeer(QStringLiteral("second")));

    QSignalSpy received(&receiver, &QtLocalPeer::messageReceived);
    QCOMPARE(received.count(), 0);
    QVERIFY(received.wait());
    QCOMPARE(received.count(), 2);
    QCOMPARE(received.at(0).at(0).toString(), QStringLiteral("first"));
    QCOMPARE(received.at(1).at(0).toString(), QStringLiteral("second"));
}

void TestLocalPeer::invalidFrameDropsOnlyItsConnection()
{
    QtLocalPeer receiver(AppId);
    QVERIFY(!receiver.isClient());
    QSignalSpy received(&receiver, &QtLocalPeer::messageReceived);
    const QString serverName = receiver.serverName();

    QVERIFY(runOnThread([&] {
        QLocalSocket socket;
        socket.connectToServer(serverName);
        if (!socket.waitForConnected(30000))
            return false;
        socket.write(QByteArray(4, '\xff'));
        return socket.waitForDisconnected(30000);
    }));
    QVERIFY(sendFromAnotherPeer(QStringLiteral("activate!")));
    QCOMPARE(received.count(), 1);
}

void TestLocalPeer::socketIsOwnerOnly()
{
    QtLocalPeer receiver(AppId);
    QVERIFY(!receiver.isClient());
    const QFileInfo socket(receiver.serverName());
    QVERIFY(socket.exists());
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
        | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    QCOMPARE(socket.permissions() & others, QFile::Permissions());
}

QTEST_GUILESS_MAIN(TestLocalPeer)
#include "tst_local_peer.moc"
