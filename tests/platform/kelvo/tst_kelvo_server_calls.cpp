// The simulated server's calls domain: calls ringing, answered, held and
// ended, peers that answer or decline, calls leaving the user, the dial shortcut.
#include "server_test_world.h"

// Drives calls through the simulated server and checks what the client's sessions and call objects
// make of them. The call cases build a Fixture, sign in as ann and attach a SessionCatcher before
// waiting for a session. Events come from the world's event list or directly from test.scenario,
// and some cases run both routes through the same checks. Results arrive through the event loop,
// so a plain comparison right after a request sees the state before the reply, and a QTRY macro
// waits for the state after it.
class TestKelvoServerCalls : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_Dir.prepareSettings(); }
    void init() { m_Dir.clearForCase(); }

    void incomingCallRingsAndThePeerEndsIt_data();
    void incomingCallRingsAndThePeerEndsIt();
    void userAnswersHoldsAndHangsUp();
    void outgoingCallFollowsThePeer_data();
    void outgoingCallFollowsThePeer();
    void pushedCallLeavesTheUser_data();
    void pushedCallLeavesTheUser();
    void executiveCallIsDivertedFromTheExecutive();
    void dialShortcutReachesTheControllers_data();
    void dialShortcutReachesTheControllers();

private:
    QString path(const QString &name) const { return m_Dir.filePath(name); }

    ServerTestFolder m_Dir;
};

// Both rows describe the same call and must pass the same checks; only the source of its events
// differs.
void TestKelvoServerCalls::incomingCallRingsAndThePeerEndsIt_data()
{
    QTest::addColumn<bool>("fromWorld");
    QTest::newRow("world file") << true;
    QTest::newRow("scenario") << false;
}

void TestKelvoServerCalls::incomingCallRingsAndThePeerEndsIt()
{
    QFETCH(bool, fromWorld);
    // The second event names the first one's id twice: as the call to end and as the event it
    // follows. With these delays the call rings 2000 ms after sign-in and ends 300 ms later, at
    // about 2300 ms.
    const QJsonArray events{QJsonObject{{QStringLiteral("id"), QStringLiteral("ring")},
                                        {QStringLiteral("kind"), QStringLiteral("incomingCall")},
                                        {QStringLiteral("from"), QStringLiteral("lars")},
                                        {QStringLiteral("alertInfo"), QStringLiteral("<dr3>")},
                                        {QStringLiteral("after"), QStringLiteral("signIn")},
                                        {QStringLiteral("delayMs"), 2000}},
                            QJsonObject{{QStringLiteral("kind"), QStringLiteral("callEnded")},
                                        {QStringLiteral("call"), QStringLiteral("ring")},
                                        {QStringLiteral("after"), QStringLiteral("ring")},
                                        {QStringLiteral("delayMs"), 300}}};
    Fixture test(m_Dir.path(), testWorld(fromWorld ? events : QJsonArray()));
    QVERIFY(test.ready());
    QVERIFY(test.signIn(QStringLiteral("ann@test.example"), QStringLiteral("ann-pw")));
    SessionCatcher catcher(test.sessions());
    QString callReference;
    // Only this row needs the returned reference, to say further down which call ends; the world
    // row does that through the id "ring".
    if (!fromWorld)
        callReference = test.scenario.incomingCall(QStringLiteral("lars"), QStringLiteral("<dr3>"));

    // The wait has to outlast the 2000 ms delay of the world row, and that delay has to leave time
    // to attach the catcher after signIn returns.
    QTRY_COMPARE_WITH_TIMEOUT(catcher.sessions.size(), 1, 5000);
    CommunicationSession *session = catcher.sessions.first();
    QVERIFY(session->isIncoming());
    CallBasePtr *call = session->getCall();
    QVERIFY(call);
    QCOMPARE(call->getCallState(), CallBasePtr::WaitingForUs);
    QCOMPARE(call->getCallerName(), QStringLiteral("Lars Berg"));
    QCOMPARE(call->getAlertInfo(), QStringLiteral("<dr3>"));
    // The event names the peer only as "lars"; the session must still carry the same contact that
    // a lookup by full address finds.
    QCOMPARE(session->getContact(),
             test.session()->contactsManager()->findContactByAddress(
                 QStringLiteral("lars@test.example")));

    // In the world row the end of the call is already scheduled here. Anything that runs the event
    // loop between the wait above and this spy could let closed pass unseen, and the wait below
    // would then fail.
    QSignalSpy closed(session, &CommunicationSession::closed);
    if (!fromWorld)
        test.scenario.callEnded(callReference);
    QVERIFY(closed.wait());
    // The catcher's entry stays in its list and turns null when the session object is destroyed,
    // which may come after the closed signal.
    QTRY_VERIFY(catcher.sessions.first().isNull());
    QVERIFY(test.sessions()->sessions().isEmpty());
    const QStringList events_ = journalNames(test.scenario, QStringLiteral("event"));
    QCOMPARE(events_, (QStringList{QStringLiteral("incomingCall"), QStringLiteral("callEnded")}));
}

// Follows one call from a number without a contact through answer, hold and hang-up, comparing the
// state before and after the server's reply and finally the requests that were sent.
void TestKelvoServerCalls::userAnswersHoldsAndHangsUp()
{
    Fixture test(m_Dir.path());
    QVERIFY(test.ready());
    QVERIFY(test.signIn(QStringLiteral("ann@test.example"), QStringLiteral("ann-pw")));
    SessionCatcher catcher(test.sessions());
    test.scenario.incomingCall(QStringLiteral("+47 99 99 99 99"), QString(), true,
                               QStringLiteral("Unknown caller"));
    QTRY_COMPARE(catcher.sessions.size(), 1);
    CallBasePtr *call = catcher.sessions.first()->getCall();
    // The call is offered with video, so the change to Audio after acceptAudioOnly shows that the
    // way of answering decides the type.
    QCOMPARE(call->getCallType(), CallBasePtr::Video);
    QVERIFY(!test.session()->contactsManager()->findContactByAddress(call->getPhoneNumber()));

    // The journal is compared as a whole at the end, so requests made before this point must not
    // be in it.
    test.scenario.clearJournal();
    call->acceptAudioOnly();
    // Answering has no state of its own while the reply is pending: the call stays in
    // WaitingForUs. Holding differs, since PuttingOnHold shows at once and OnHold follows with the
    // reply.
    QCOMPARE(call->getCallState(), CallBasePtr::WaitingForUs);
    QTRY_COMPARE(call->getCallState(), CallBasePtr::InACall);
    QCOMPARE(call->getCallType(), CallBasePtr::Audio);
    call->toggleHold();
    QCOMPARE(call->getCallState(), CallBasePtr::PuttingOnHold);
    QTRY_COMPARE(call->getCallState(), CallBasePtr::OnHold);
    QSignalSpy closed(catcher.sessions.first(), &CommunicationSession::closed);
    call->close();
    QVERIFY(closed.wait());
    // An exact list: it fails on a missing request, on an extra one and on a changed order.
    QCOMPARE(journalNames(test.scenario, QStringLiteral("request")),
             (QStringList{QStringLiteral("answerCall"), QStringLiteral("holdCall"),
                          QStringLiteral("hangUp")}));
}

// An empty verb leaves the reaction to the peer itself; otherwise the verb tells the test which
// scenario call to make. The answers column gives the expected outcome, a running call or a
// vanished session.
void TestKelvoServerCalls::outgoingCallFollowsThePeer_data()
{
    QTest::addColumn<QString>("peer");
    QTest::addColumn<QString>("verb");
    QTest::addColumn<bool>("answers");
    QTest::newRow("answering peer") << "lars@test.example" << QString() << true;
    QTest::newRow("declining peer") << "tomas" << QString() << false;
    // Stored as "+47 22 00 00 5": typed without blanks or with dashes it is the same colleague.
    QTest::newRow("declining peer's number, no blanks") << "+472200005" << QString() << false;
    QTest::newRow("declining peer's number, dashes") << "+47-22-00-00-5" << QString() << false;
    QTest::newRow("answered by scenario") << "ben"
                                          << "answer" << true;
    QTest::newRow("declined by scenario") << "+47 98 76 54 32"
                                          << "decline" << false;
}

// Places an audio call to the peer, waits until it rings, lets the peer or the scenario react and
// checks the outcome.
void TestKelvoServerCalls::outgoingCallFollowsThePeer()
{
    QFETCH(QString, peer);
    QFETCH(QString, verb);
    QFETCH(bool, answers);
    Fixture test(m_Dir.path());
    QVERIFY(test.ready());
    QVERIFY(test.signIn(QStringLiteral("ann@test.example"), QStringLiteral("ann-pw")));
    SessionCatcher catcher(test.sessions());
    QVERIFY(test.sessions()->createCall(peer, false));
    // createCall reports success before any session exists; the session appears only once the
    // event loop has run.
    QCOMPARE(catcher.sessions.size(), 0);
    QTRY_COMPARE(catcher.sessions.size(), 1);
    // A QPointer, because a declined call takes its session away and a plain pointer to the call
    // could be left dangling.
    QPointer<CallBasePtr> call = catcher.sessions.first()->getCall();
    // Ringing has to be checked straight after the wait, since a peer that reacts by itself
    // changes the state as soon as events are processed again.
    QCOMPARE(call->getCallState(), CallBasePtr::Ringing);
    QVERIFY(!call->isIncoming());
    if (verb == QLatin1String("answer"))
        test.scenario.callAnswered();
    else if (verb == QLatin1String("decline"))
        test.scenario.callDeclined();
    if (answers) {
        QTRY_COMPARE(call->getCallState(), CallBasePtr::InACall);
        QVERIFY(!catcher.sessions.first().isNull());
    } else {
        // After a decline the outcome is read from the catcher's entry, not from the call, which
        // need not exist any more.
        QTRY_VERIFY(catcher.sessions.first().isNull());
    }
}

void TestKelvoServerCalls::pushedCallLeavesTheUser_data()
{
    QTest::addColumn<bool>("servesExecutive");
    QTest::newRow("assistant of an executive") << true;
    QTest::newRow("no executive") << false;
}

// A call pushed to the executive leaves the user's calls; a user who serves
// no executive keeps the call.
void TestKelvoServerCalls::pushedCallLeavesTheUser()
{
    QFETCH(bool, servesExecutive);
    QJsonObject world = testWorld();
    if (servesExecutive) {
        // The executives belong to ann's entry among the contacts, keyed by her address, and not
        // to her account. The copies are written back from the inside out: ann, then contacts,
        // then world.
        QJsonObject contacts = world.value(QStringLiteral("contacts")).toObject();
        QJsonObject ann = contacts.value(QStringLiteral("ann@test.example")).toObject();
        ann.insert(QStringLiteral("executives"), QJsonArray{QStringLiteral("ben")});
        contacts.insert(QStringLiteral("ann@test.example"), ann);
        world.insert(QStringLiteral("contacts"), contacts);
    }
    Fixture test(m_Dir.path(), world);
    QVERIFY(test.ready());
    QVERIFY(test.signIn(QStringLiteral("ann@test.example"), QStringLiteral("ann-pw")));
    SessionCatcher catcher(test.sessions());
    test.scenario.incomingCall(QStringLiteral("lars"));
    QTRY_COMPARE(catcher.sessions.size(), 1);
    QPointer<CallBasePtr> call = catcher.sessions.first()->getCall();
    call->acceptAudioOnly();
    QTRY_COMPARE(call->getCallState(), CallBasePtr::InACall);
    // The call is answered first so that it is the active one; the checks after the push then show
    // whether it still is.
    QCOMPARE(test.sessions()->activeCallSession(), catcher.sessions.first().data());

    // Capturing starts before the push so that a refusal is not missed.
    LogCapture capture;
    call->pushToExecutive();
    if (servesExecutive) {
        QTRY_VERIFY(catcher.sessions.first().isNull());
        QVERIFY(!test.sessions()->activeCallSession());
    } else {
        // The refusal is awaited before the state is checked. Without this wait the checks below
        // would pass even if the server had not yet replied.
        QTRY_VERIFY(
            logMentions(capture, QStringLiteral("Server refused pushCallToExecutive: 405")));
        QCOMPARE(call->getCallState(), CallBasePtr::InACall);
        QVERIFY(test.sessions()->activeCallSession());
    }
}

// A call that rings for an executive comes diverted from that executive,
// unless the world names another diversion.
void TestKelvoServerCalls::executiveCallIsDivertedFromTheExecutive()
{
    const QJsonObject ring{{QStringLiteral("kind"), QStringLiteral("incomingCall")},
                           {QStringLiteral("from"), QStringLiteral("lars")},
                           {QStringLiteral("executive"), QStringLiteral("ben")},
                           {QStringLiteral("after"), QStringLiteral("signIn")},
                           {QStringLiteral("delayMs"), 200}};
    Fixture test(m_Dir.path(), testWorld({ring}));
    QVERIFY(test.ready());
    QVERIFY(test.signIn(QStringLiteral("ann@test.example"), QStringLiteral("ann-pw")));
    // The event is due 200 ms after sign-in, so the catcher is attached before anything else runs
    // the event loop.
    SessionCatcher catcher(test.sessions());
    QTRY_COMPARE(catcher.sessions.size(), 1);
    const CallBasePtr *call = catcher.sessions.first()->getCall();
    QVERIFY(call && call->isExecutiveCall());
    QCOMPARE(call->getDiversionUri(), QStringLiteral("ben@test.example"));
}

// The first row leaves the timing to the world, which ties the event to the sign-in; in the second
// the test sends the event itself after signing in.
void TestKelvoServerCalls::dialShortcutReachesTheControllers_data()
{
    QTest::addColumn<bool>("fromWorld");
    QTest::newRow("scheduled after sign-in") << true;
    QTest::newRow("scenario") << false;
}

// The desktop's dial shortcut is the signed-in user's: it waits for a session
// and reaches every controller of the user's client.
void TestKelvoServerCalls::dialShortcutReachesTheControllers()
{
    QFETCH(bool, fromWorld);
    const QString address = QStringLiteral("+1 (555) 123-4567");
    const QJsonArray events{QJsonObject{{QStringLiteral("kind"), QStringLiteral("callToAddress")},
                                        {QStringLiteral("after"), QStringLiteral("signIn")},
                                        {QStringLiteral("address"), address},
                                        {QStringLiteral("confirmationRequired"), true}}};
    Fixture test(m_Dir.path(), testWorld(fromWorld ? events : QJsonArray()));
    QVERIFY(test.ready());
    // Both controllers are created on the client before anyone signs in, so they have to work with
    // a session that starts later.
    Services::ShortcutDialController first(&test.client);
    Services::ShortcutDialController second(&test.client);
    QStringList calls;
    // Each delivery adds one entry to the shared list, with " ?" appended if confirmation is
    // required, so address and flag are compared in one string. The accepted argument is a
    // reference through which the receiver answers the sender.
    for (Services::ShortcutDialController *controller : {&first, &second})
        connect(controller, &Services::ShortcutDialController::callToAddress, this,
                [&calls](const QString &to, bool &accepted, bool confirmationRequired) {
                    calls << to + (confirmationRequired ? QStringLiteral(" ?") : QString());
                    accepted = true;
                });
    LogCapture capture;
    // Sent while nobody is signed in: the event is dropped with a log line, and neither controller
    // may report it. Waiting for that line makes sure the sign-in below doesn't overtake the
    // event.
    test.scenario.callToAddress(address, true);
    QTRY_VERIFY(capture.contains(
        QStringLiteral("Server event callToAddress dropped: nobody is signed in")));
    QVERIFY(test.signIn(QStringLiteral("ann@test.example"), QStringLiteral("ann-pw")));
    if (!fromWorld)
        test.scenario.callToAddress(address, true);
    const QString asked = address + QStringLiteral(" ?");
    // One event and two controllers give two equal entries, each "+1 (555) 123-4567 ?".
    QTRY_COMPARE(calls, (QStringList{asked, asked}));
}

QTEST_MAIN(TestKelvoServerCalls)
#include "tst_kelvo_server_calls.moc"
