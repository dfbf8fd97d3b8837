// The simulated server's My Room domain: the own room's moderation.
#include "server_test_world.h"

class TestKelvoServerMyRoom : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_Dir.prepareSettings(); }
    void init() { m_Dir.clearForCase(); }

    void moderationOfAnotherRoomIsRefused();

private:
    QString path(const QString &name) const { return m_Dir.filePath(name); }

    ServerTestFolder m_Dir;
};

// Only the owner moderates a room: a chat with a peer is no room of the user's.
void TestKelvoServerMyRoom::moderationOfAnotherRoomIsRefused()
{
    Fixture test(m_Dir.path());
    QVERIFY(test.ready());
    QVERIFY(test.signIn(QStringLiteral("ann@test.example"), QStringLiteral("ann-pw")));
    CommunicationSession *session
        = test.sessions()->createChat(QStringLiteral("lars@test.example"));
    LogCapture capture;
    session->moderateParticipants(QStringLiteral("mute"), {QStringLiteral("ben")}, QString());
    QTRY_VERIFY(logMentions(capture, QStringLiteral("Server refused moderateParticipants: 403")));
}

QTEST_MAIN(TestKelvoServerMyRoom)
#include "tst_kelvo_server_my_room.moc"
