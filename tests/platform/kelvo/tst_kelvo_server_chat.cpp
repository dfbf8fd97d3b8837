// The simulated server's chat domain: chats from and to peers, their history,
// and the requests of a communication session.
#include "server_test_world.h"

// Exercises chats in both directions: peers that write first, peers that reply, messages that
// fail, and older messages fetched on demand. Each case signs in as ann and works on one
// CommunicationSession, which either arrives through a SessionCatcher or is opened with
// createChat. The chat model is the common place to read results: rows run from oldest to newest,
// and a sent message appears there only after the event loop has run.
class TestKelvoServerChat : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_Dir.prepareSettings(); }
    void init() { m_Dir.clearForCase(); }

    void chatFromAPeerOpensASession();
    void endedSessionTakesNoFurtherRequest_data();
    void endedSessionTakesNoFurtherRequest();
    void peerRepliesToAChat();
    void chatHistoryComesFromTheServer();

private:
    QString path(const QString &name) const { return m_Dir.filePath(name); }

    ServerTestFolder m_Dir;
};

void TestKelvoServerChat::chatFromAPeerOpensASession()
{
    Fixture test(m_Dir.path());
    QVERIFY(test.ready());
    QVERIFY(test.signIn(QStringLiteral("ann@test.example"), QStringLiteral("ann-pw")));
    SessionCatcher catcher(test.sessions());
    test.scenario.chatMessage(QStringLiteral("lars"), QStringLiteral("Truck 14 is loaded"));
    QTRY_COMPARE(catcher.sessions.size(), 1);
    CommunicationSession *session = catcher.sessions.first();
    QVERIFY(session->chatActive());
    // A session opened by a chat message has no call, so getCall gives null and callers have to
    // check it.
    QVERIFY(!session->getCall());
    Models::ChatModel *chat = session->getChatModel();
    QCOMPARE(chat->rowCount(), 1);
    QCOMPARE(chat->index(0).data(Models::ChatModel::PlainTextRole).toString(),
             QStringLiteral("Truck 14 is loaded"));
    // Direction 1 marks a message from the peer; the user's own messages have 0, as the reply case
    // below checks.
    QCOMPARE(chat->index(0).data(Models::ChatModel::DirectionRole).toInt(), 1);

    // A second message joins the same conversation.
    test.scenario.chatMessage(QStringLiteral("lars"), QStringLiteral("Leaving now"));
    QTRY_COMPARE(chat->rowCount(), 2);
    QCOMPARE(catcher.sessions.size(), 1);
}

// The rows differ in how the session ends and in the text of the refusal; the 404 code is the same
// for both.
void TestKelvoServerChat::endedSessionTakesNoFurtherRequest_data()
{
    QTest::addColumn<bool>("conference");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("closed") << false << "The session is closed.";
    QTest::newRow("conference ended") << true << "The conference has ended.";
}

// The server keeps the session's state: a chat ignored and accepted again,
// then the session ended; a request the client makes afterwards is refused.
void TestKelvoServerChat::endedSessionTakesNoFurtherRequest()
{
    QFETCH(bool, conference);
    QFETCH(QString, refusal);
    Fixture test(m_Dir.path());
    QVERIFY(test.ready());
    QVERIFY(test.signIn(QStringLiteral("ann@test.example"), QStringLiteral("ann-pw")));
    SessionCatcher catcher(test.sessions());
    test.scenario.chatMessage(QStringLiteral("lars"), QStringLiteral("Truck 14 is loaded"));
    QTRY_COMPARE(catcher.sessions.size(), 1);
    // The session object is destroyed at the end of the case, and the QPointer makes that visible
    // by turning null.
    QPointer<CommunicationSession> session = catcher.sessions.first();
    session->ignoreChat();
    QTRY_VERIFY(!session->chatActive());
    session->acceptChat();
    QTRY_VERIFY(session->chatActive());

    LogCapture capture;
    QSignalSpy closed(session.data(), &CommunicationSession::closed);
    if (conference)
        session->closeConference();
    else
        session->close();
    // Called right after the end was requested, with no event loop in between, while the session
    // object still exists. The request therefore follows the closing one and meets a session that
    // the server has already ended.
    session->acceptChat();
    QTRY_COMPARE(closed.count(), 1);
    QTRY_VERIFY(logMentions(capture, QStringLiteral("Server refused acceptChat: 404 ") + refusal));
    QTRY_VERIFY(session.isNull());
    QVERIFY(test.sessions()->sessions().isEmpty());
    // Only the late acceptChat may be refused; the client's own closing of the session must not
    // produce a refusal in either row.
    QVERIFY(!logMentions(capture, QStringLiteral("Server refused closeSession")));
}

void TestKelvoServerChat::peerRepliesToAChat()
{
    Fixture test(m_Dir.path());
    QVERIFY(test.ready());
    QVERIFY(test.signIn(QStringLiteral("ann@test.example"), QStringLiteral("ann-pw")));
    CommunicationSession *session
        = test.sessions()->createChat(QStringLiteral("ines@test.example"));
    QVERIFY(session->sendChatMessage(QStringLiteral("Can you check order 7?")));
    // Sending returns true while the model is still empty. The row count then goes from 0 to 2:
    // the user's message in row 0 and the peer's reply in row 1.
    QVERIFY(!session->getChatModel()->rowCount());
    QTRY_COMPARE(session->getChatModel()->rowCount(), 2);
    const Models::ChatModel *chat = session->getChatModel();
    QCOMPARE(chat->index(0).data(Models::ChatModel::DirectionRole).toInt(), 0);
    QCOMPARE(chat->index(1).data(Models::ChatModel::PlainTextRole).toString(),
             QStringLiteral("Got it"));

    QSignalSpy failed(session, &CommunicationSession::chatMessageFailed);
    // Has to be set before the message is sent, as it applies to the next sendMessage request. The
    // code 413 comes back as the second argument of chatMessageFailed.
    test.scenario.failNext(QStringLiteral("sendMessage"), 413, QStringLiteral("Too long"));
    QVERIFY(session->sendChatMessage(QStringLiteral("A long message")));
    QVERIFY(failed.wait());
    QCOMPARE(failed.first().at(1).toInt(), 413);
    // The failed message is not added to the chat, so the two earlier rows remain.
    QCOMPARE(chat->rowCount(), 2);
}

void TestKelvoServerChat::chatHistoryComesFromTheServer()
{
    Fixture test(m_Dir.path());
    QVERIFY(test.ready());
    QVERIFY(test.signIn(QStringLiteral("ann@test.example"), QStringLiteral("ann-pw")));
    CommunicationSession *session
        = test.sessions()->createChat(QStringLiteral("lars@test.example"));
    QVERIFY(session->sendChatMessage(QStringLiteral("New message")));
    // The new message has to be in the model before history is requested, so that the count and
    // order below are definite.
    QTRY_COMPARE(session->getChatModel()->rowCount(), 1);
    Models::ChatModel *chat = session->getChatModel();
    QSignalSpy fetched(chat, &Models::ChatModel::historyFetched);
    chat->appendMessagesByAge(Controllers::HistoryLinkItems::HistoryAll);
    QVERIFY(fetched.wait());
    // One message is fetched and joins the one already there, which makes two rows. The older one
    // goes in front, so row 0 is now "Earlier message" and the new message has moved to row 1.
    QCOMPARE(fetched.first().at(0).toInt(), 1);
    QCOMPARE(chat->rowCount(), 2);
    QCOMPARE(chat->index(0).data(Models::ChatModel::PlainTextRole).toString(),
             QStringLiteral("Earlier message"));
}

QTEST_MAIN(TestKelvoServerChat)
#include "tst_kelvo_server_chat.moc"
