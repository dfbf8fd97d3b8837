// Calls leaving the user through the simulated server: transferred to a
// number or to a second call made to talk first, parked on an extension,
// merged into a conference after calling the person to add; tones typed as
// a sequence; calls whose control panel the caller's API switched off; the
// start of each call reported. Checked by what the server journals and
// holds and what the sessions do.
#include "event_settle.h"
#include "kelvo_fixture.h"

#include <kelvo/actions/action.h>
#include <kelvo/controllers/comms_session_controller.h>
#include <kelvo/controllers/communication_session.h>
#include <kelvo/media_engine/call_base_ptr.h>
#include <kelvo/models/comms_session_participants.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/setting/setting_key.h>
#include <kelvo/setting/settings.h>

#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>

using namespace Kelvo;
using Controllers::CommunicationSession;
using MediaEngine::CallBasePtr;

namespace {

const QString s_User = QStringLiteral("ann@test.example");
const QString s_Password = QStringLiteral("ann-pw");

// Ann signs in; Lars and Ben answer at once, Tomas never does.
QJsonObject transferWorld()
{
    // Passed to person() as extra fields. Tomas is made without them, so a call to him keeps
    // ringing, which the tests of a call not yet in progress rely on.
    const QJsonObject answers{{QStringLiteral("answerAfterMs"), 5}};
    return {
        {QStringLiteral("name"), QStringLiteral("Transfer Company")},
        {QStringLiteral("accounts"),
         QJsonArray{account(s_User, s_Password, QStringLiteral("ann"))}},
        {QStringLiteral("directory"),
         QJsonArray{
             person(QStringLiteral("ann"), QStringLiteral("Ann"), QStringLiteral("Lind")),
             person(QStringLiteral("lars"), QStringLiteral("Lars"), QStringLiteral("Berg"),
                    answers),
             person(QStringLiteral("ben"), QStringLiteral("Ben"), QStringLiteral("Holm"), answers),
             person(QStringLiteral("tomas"), QStringLiteral("Tomas"), QStringLiteral("Nyberg"))}}};
}

// Returns the arguments of the requests with this name in journal order, so last() is the newest.
// The journal also holds requests the server refused. The list is empty when there was none; check
// that before using first() or last() on it.
QVector<QJsonObject> requests(const Sim::Scenario &scenario, const QString &name)
{
    QVector<QJsonObject> found;
    for (const QJsonObject &entry : scenario.journal()) {
        if (entry.value(QLatin1String("request")).toString() == name)
            found.append(entry.value(QLatin1String("args")).toObject());
    }
    return found;
}

// Signs nobody in by itself: a test checks ready() and calls signIn() before it uses the two
// helpers, which work on the session controller.
class Fixture : public KelvoFixture
{
public:
    explicit Fixture(const QString &folder)
        : KelvoFixture(folder, transferWorld())
    { }

    // The session made by the next call, once its peer rings; null when none came.
    CommunicationSession *nextSession(const std::function<void()> &start)
    {
        // Guarded, since the session can be destroyed while the event loop runs in the wait; the
        // helper then returns null instead of a dangling pointer.
        QPointer<CommunicationSession> created;
        // Connected before start() runs, because the session may be created inside that call. If
        // several were created, the last one would be returned.
        QMetaObject::Connection connection
            = QObject::connect(sessions(), &Controllers::CommsSessionController::sessionCreated,
                               [&created](CommunicationSession *session) { created = session; });
        start();
        QTest::qWaitFor([&created] { return !created.isNull(); }, 5000);
        // The lambda refers to a local variable, so the connection must end before the function
        // returns; a later session would otherwise write to a dead stack frame.
        QObject::disconnect(connection);
        return created;
    }

    // A call with peer that is in progress, or null.
    CommunicationSession *callInProgress(const QString &peer)
    {
        // Waits in two steps, first for the session and then for the call to be answered, and
        // returns null when either fails. It suits Lars and Ben; with Tomas the second wait runs
        // out.
        QPointer<CommunicationSession> created;
        QMetaObject::Connection connection
            = QObject::connect(sessions(), &Controllers::CommsSessionController::sessionCreated,
                               [&created](CommunicationSession *session) { created = session; });
        // A call refused at once is not waited for, since the second operand is then skipped.
        const bool asked = sessions()->createCall(peer, false)
            && QTest::qWaitFor([&created] { return !created.isNull(); }, 5000);
        // Disconnected before the second wait, so that a session created meanwhile cannot take the
        // place of the one being watched.
        QObject::disconnect(connection);
        const bool connected
            = asked && QTest::qWaitFor([&created] {
                  // The session may go away or have no call while events are processed, so both
                  // are tested again at each poll.
                  return created && created->getCall()
                      && created->getCall()->getCallState() == CallBasePtr::InACall;
              });
        return connected ? created.data() : nullptr;
    }
};

} // namespace

class TestKelvoCallTransfer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void transferToANumberEndsTheCallOrFailsKeepingIt_data();
    void transferToANumberEndsTheCallOrFailsKeepingIt();
    void secondCallTalksFirstThenTakesTheTransfer();
    void secondCallCompletesTheTransferToItself();
    void secondCallFromTheDeskPhoneIsNotServed();
    void parkedCallEndsAndHoldsItsExtension();
    void toneSequenceSendsOneToneAKey();
    void controlPanelSwitchedOffByTheCallerReachesTheSession_data();
    void controlPanelSwitchedOffByTheCallerReachesTheSession();
    void personCalledFirstThenMergedIntoTheCall_data();
    void personCalledFirstThenMergedIntoTheCall();
    void mergeEndsWithEitherCall_data();
    void mergeEndsWithEitherCall();
    void withoutACallInProgressContactsAreInvited();
    void callToAddNeedsTheCallInProgress();
    void eachCallReportsItsStartOnce_data();
    void eachCallReportsItsStartOnce();

private:
    // One folder for all tests of the class. What a sign-in leaves there would be found by the
    // next test, which is why init() removes the credential files.
    QTemporaryDir m_Dir;
};

void TestKelvoCallTransfer::initTestCase()
{
    Setting::Settings::setPath(Setting::SettingKey::ApplicationType,
                               m_Dir.filePath(QStringLiteral("settings")));
}

// Qt Test calls this before each test function and each of its data rows. It removes a world or
// journal file set in the environment, and the stored credentials, so that each test starts from
// its own world and its own sign-in.
void TestKelvoCallTransfer::init()
{
    qunsetenv("KELVO_WORLD_FILE");
    qunsetenv("KELVO_JOURNAL_FILE");
    for (const QString &name :
         {QStringLiteral("credentials_encrypted.db"), QStringLiteral("credentials.dat"),
          QStringLiteral("credentials.key")})
        QFile::remove(m_Dir.filePath(name));
}

// A failCode other than 0 is a refusal the test arranges on the server; an expectedCode of 0 means
// the transfer succeeds. In the last row nothing is arranged: the blank number itself leads to
// 400.
void TestKelvoCallTransfer::transferToANumberEndsTheCallOrFailsKeepingIt_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("failCode");
    QTest::addColumn<int>("expectedCode");
    QTest::newRow("blind to a number") << "+4722401009" << 0 << 0;
    QTest::newRow("busy target") << "+4722401009" << 486 << 486;
    QTest::newRow("no number") << "  " << 0 << 400;
}

void TestKelvoCallTransfer::transferToANumberEndsTheCallOrFailsKeepingIt()
{
    QFETCH(QString, number);
    QFETCH(int, failCode);
    QFETCH(int, expectedCode);
    Fixture test(m_Dir.path());
    QVERIFY(test.ready());
    QVERIFY(test.signIn(s_User, s_Password));
    QPointer<CommunicationSession> session = test.callInProgress(QStringLiteral("lars"));
    QVERIFY(session);
    const QString callId = session->getCall()->getCallId();
    // Has to be set before the transfer is asked for, as it applies to the next request of that
    // name.
    if (failCode)
        test.scenario.failNext(QStringLiteral("transferCall"), failCode, QStringLiteral("Busy"));
    QSignalSpy done(session.data(), &CommunicationSession::transferDone);
    QSignalSpy failed(session.data(), &CommunicationSession::transferFailed);
    session->transferCall(number);
    // Checked without waiting, so the request must be sent within transferCall(). The number
    // arrives as typed: the row with two blanks expects those two blanks in the journal.
    QCOMPARE(requests(test.scenario, QStringLiteral("transferCall")),
             QVector<QJsonObject>(
                 {{{QStringLiteral("callId"), callId}, {QStringLiteral("to"), number}}}));
    if (expectedCode == 0) {
        QTRY_COMPARE(done.size(), 1);
        QVERIFY(failed.isEmpty());
        // After a completed transfer the session object is deleted, which the guarded pointer
        // shows. The return below is needed because the remaining checks use the session.
        QTRY_VERIFY(!session);
        return;
    }
    QTRY_COMPARE(failed.size(), 1);
    QCOMPARE(failed.first().at(1).toInt(), expectedCode);
    QVERIFY(done.isEmpty());
    // Lets pending events run first, so that a session closing late after the failure would be
    // noticed. The call must still be in progress.
    QVERIFY(settleEvents());
    QVERIFY(session);
    QCOMPARE(session->getCall()->getCallState(), CallBasePtr::InACall);
}

void TestKelvoCallTransfer::secondCallTalksFirstThenTakesTheTransfer()
{
    Fixture test(m_Dir.path());
    QVERIFY(test.ready());
    QVERIFY(test.signIn(s_User, s_Password));
    QPointer<CommunicationSession> first = test.callInProgress(QStringLiteral("lars"));
    QVERIFY(first);
    const QString firstCall = first->getCall()->getCallId();
    QVERIFY(!first->hasAssociatedSecondCall());

    QPointer<CommunicationSession> second;
    QObject::connect(test.sessions(), &Controllers::CommsSessionController::sessionCreated,
                     [&second](CommunicationSession *session) { second = session; });
    // The number has to be set first, because createSecondCall() takes none and calls the one
    // stored here.
    first->setAttendedCallNumber(QStringLiteral("ben"));
    first->createSecondCall(true);
    QTRY_VERIFY(second);
    const QJsonObject dial = requests(test.scenario, QStringLiteral("dial")).last();
    QCOMPARE(dial.value(QLatin1String("to")).toString(), QStringLiteral("ben"));
    QCOMPARE(dial.value(QLatin1String("video")).toBool(), false);
    // The dial names the first call, which ties the two together on the server. Without this field
    // it would be an ordinary new call.
    QCOMPARE(dial.value(QLatin1String("attendedFor")).toString(), firstCall);
    // The sessions know each other both ways, but only the first one reports a second call. The
    // role is not symmetric.
    QVERIFY(first->hasAssociatedSecondCall());
    QCOMPARE(first->getCallTransferAssociatedSession(), second.data());
    QCOMPARE(second->getCallTransferAssociatedSession(), first.data());
    QVERIFY(!second->hasAssociatedSecondCall());
    // Only one second call at a time.
    first->createSecondCall(true);
    QVERIFY(settleEvents());
    // The two dials are the ones to Lars and to Ben; the repeated request must not add a third.
    QCOMPARE(requests(test.scenario, QStringLiteral("dial")).size(), 2);

    const QString secondCall = second->getCall()->getCallId();
    // Ben has to answer before the transfer, since this test is about talking to him first.
    QTRY_COMPARE(second->getCall()->getCallState(), CallBasePtr::InACall);
    QSignalSpy done(first.data(), &CommunicationSession::transferDone);
    // An empty number means the transfer goes to the second call. The request then has an empty
    // "to" and the second call's id in "with", a field that is absent when a number is given.
    first->transferCall(QString());
    QCOMPARE(requests(test.scenario, QStringLiteral("transferCall")).last(),
             (QJsonObject{{QStringLiteral("callId"), firstCall},
                          {QStringLiteral("to"), QString()},
                          {QStringLiteral("with"), secondCall}}));
    QTRY_COMPARE(done.size(), 1);
    // Both sessions end, because Lars and Ben are now connected to each other and the user has
    // left both calls.
    QTRY_VERIFY(!first && !second);
    QVERIFY(test.sessions()->commsList().isEmpty());
}

// The second call made to talk first knows its first call while both are
// there; completing the transfer from it hands the first call over "with" it.
void TestKelvoCallTransfer::secondCallCompletesTheTransferToItself()
{
    Fixture test(m_Dir.path());
    QVERIFY(test.ready());
    QVERIFY(test.signIn(s_User, s_Password));
    QPointer<CommunicationSession> first = test.callInProgress(QStringLiteral("lars"));
    QVERIFY(first);
    const QString firstCall = first->getCall()->getCallId();
    // Without a first call nothing is sent.
    first->transferCallToThis();
    QVERIFY(requests(test.scenario, QStringLiteral("transferCall")).isEmpty());

    first->setAttendedCallNumber(QStringLiteral("ben"));
    QPointer<CommunicationSession> second
        = test.nextSession([&first] { first->createSecondCall(true); });
    QVERIFY(second);
    // Asked with a wait, as the helper returns on the session's creation and the link to the first
    // call may be set after that.
    QTRY_VERIFY(second->getHasAssociatedFirstCall());
    QVERIFY(!first->getHasAssociatedFirstCall());
    QTRY_COMPARE(second->getCall()->getCallState(), CallBasePtr::InACall);
    const QString secondCall = second->getCall()->getCallId();
    // Watches the first session although the transfer is started from the second: the call handed
    // over is the first one, and it reports the result.
    QSignalSpy done(first.data(), &CommunicationSession::transferDone);
    // Sends the same request as an empty transferCall() on the first session: "callId" is the
    // first call and "with" is the second, whichever session was asked.
    second->transferCallToThis();
    QCOMPARE(requests(test.scenario, QStringLiteral("transferCall")),
             QVector<QJsonObject>({{{QStringLiteral("callId"), firstCall},
                                    {QStringLiteral("to"), QString()},
                                    {QStringLiteral("with"), secondCall}}}));
    QTRY_COMPARE(done.size(), 1);
    QTRY_VERIFY(!first && !second);
    QVERIFY(test.sessions()->commsList().isEmpty());
}

void TestKelvoCallTransfer::secondCallFromTheDeskPhoneIsNotServed()
{
    Fixture test(m_Dir.path());
    QVERIFY(test.ready());
    QVERIFY(test.signIn(s_User, s_Password));
    QPointer<CommunicationSession> first = test.callInProgress(QStringLiteral("lars"));
    QVERIFY(first);
    QSignalSpy failed(test.sessions(), &Controllers::CommsSessionController::callFailed);
    // Returns true because the request was accepted for sending. The refusal arrives later through
    // callFailed, with the code as its second argument.
    QVERIFY(test.sessions()->createAttendedCall(first, QStringLiteral("ben"), false, 6));
    QTRY_COMPARE(failed.size(), 1);
    QCOMPARE(failed.first().at(1).toInt(), 501);
    // The refused call leaves no trace: the first session is not linked to anything and remains
    // the only one in the list.
    QVERIFY(!first->hasAssociatedSecondCall());
    QCOMPARE(test.sessions()->commsList().size(), 1);
}

void TestKelvoCallTransfer::parkedCallEndsAndHoldsItsExtension()
{
    Fixture test(m_Dir.path());
    QVERIFY(test.ready());
    QVERIFY(test.signIn(s_User, s_Password));
    struct Step
    {
        QString peer;
        QString extension;
        bool parks;
    };
    // The order counts. Lars is parked without an extension; Ben cannot be parked the same way
    // while that call holds the place, but can on 123. The last extension, "1a", is refused
    // because it is not made of digits.
    const QVector<Step> steps{{QStringLiteral("lars"), QString(), true},
                              {QStringLiteral("ben"), QString(), false},
                              {QStringLiteral("ben"), QStringLiteral("123"), true},
                              {QStringLiteral("lars"), QStringLiteral("1a"), false}};
    for (const Step &step : steps) {
        QPointer<CommunicationSession> session = test.callInProgress(step.peer);
        QVERIFY(session);
        const QString callId = session->getCall()->getCallId();
        session->parkCall(step.extension);
        // The request is journalled with the extension as given, also in the steps where the
        // server refuses it.
        QCOMPARE(requests(test.scenario, QStringLiteral("parkCall")).last(),
                 (QJsonObject{{QStringLiteral("callId"), callId},
                              {QStringLiteral("extension"), step.extension}}));
        if (step.parks) {
            // A parked call has left the user, so its session goes away and there is nothing to
            // close.
            QTRY_VERIFY(!session);
            continue;
        }
        QVERIFY(settleEvents());
        QVERIFY2(session, qPrintable(step.extension));
        QCOMPARE(session->getCall()->getCallState(), CallBasePtr::InACall);
        // A refused park keeps the call going. It is closed here so that the next step starts with
        // no call left over.
        session->getCall()->close();
        QTRY_VERIFY(!session);
    }
}

void TestKelvoCallTransfer::toneSequenceSendsOneToneAKey()
{
    Fixture test(m_Dir.path());
    QVERIFY(test.ready());
    QVERIFY(test.signIn(s_User, s_Password));
    CommunicationSession *session = test.callInProgress(QStringLiteral("lars"));
    QVERIFY(session);
    // Empties the journal after the call is set up, so what is read below comes from the tone
    // sequence.
    test.scenario.clearJournal();
    // Seven characters, five tones. The digits send their own value, # sends 11 and * sends 10.
    // The x is skipped, and so is U+0663, an Arabic digit three: a check with QChar::isDigit()
    // would let it through. The escape takes exactly four hex digits, so the final 0 is a key of
    // its own.
    session->getCall()->appendDTMFSequence(QStringLiteral("12#x*\u06630"));
    QVector<int> sent;
    for (const QJsonObject &tone : requests(test.scenario, QStringLiteral("sendDtmf")))
        sent.append(tone.value(QLatin1String("value")).toInt());
    QCOMPARE(sent, QVector<int>({1, 2, 11, 10, 0}));
}

// An incoming call names its peer in "from" and a call already in progress in "with", so the
// field's name is part of the row.
void TestKelvoCallTransfer::controlPanelSwitchedOffByTheCallerReachesTheSession_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("peerField");
    QTest::addColumn<bool>("disabled");
    QTest::newRow("incoming, off") << "incomingCall"
                                   << "from" << true;
    QTest::newRow("incoming, on") << "incomingCall"
                                  << "from" << false;
    QTest::newRow("in progress, off") << "activeCall"
                                      << "with" << true;
    QTest::newRow("in progress, on") << "activeCall"
                                     << "with" << false;
}

void TestKelvoCallTransfer::controlPanelSwitchedOffByTheCallerReachesTheSession()
{
    QFETCH(QString, kind);
    QFETCH(QString, peerField);
    QFETCH(bool, disabled);
    Fixture test(m_Dir.path());
    QVERIFY(test.ready());
    QVERIFY(test.signIn(s_User, s_Password));
    QPointer<CommunicationSession> created;
    QObject::connect(test.sessions(), &Controllers::CommsSessionController::sessionCreated,
                     [&created](CommunicationSession *session) { created = session; });
    QJsonObject event{{QStringLiteral("kind"), kind}, {peerField, QStringLiteral("tomas")}};
    // In the "on" rows the key is left out instead of being set to false, which also checks that a
    // missing key leaves the panel switched on.
    if (disabled)
        event.insert(QStringLiteral("controlPanelDisabled"), true);
    QString error;
    // A refused event returns false and fills in the error, which is printed on failure; without
    // this check a mistyped event would show up as a mere timeout.
    QVERIFY2(test.scenario.dispatch(event, &error), qPrintable(error));
    QTRY_VERIFY(created);
    QCOMPARE(created->hasApiDisabledControlPanel(), disabled);
    QVERIFY(journalNames(test.scenario, QStringLiteral("event")).contains(kind));
}

// The columns choose the session the merge is asked on and the way it is asked. The four
// combinations must all send the same request and end in the same state.
void TestKelvoCallTransfer::personCalledFirstThenMergedIntoTheCall_data()
{
    QTest::addColumn<bool>("onTheAddedCall");
    QTest::addColumn<bool>("byTheMenuAction");
    QTest::newRow("merge named by the call placed to add") << true << false;
    QTest::newRow("merge named by the call added to") << false << false;
    QTest::newRow("menu action on the call placed to add") << true << true;
    QTest::newRow("menu action on the call added to") << false << true;
}

// Ben is called to be added to the call with Lars; once he answers, the
// merge joins him to that call, which goes on with all three.
void TestKelvoCallTransfer::personCalledFirstThenMergedIntoTheCall()
{
    QFETCH(bool, onTheAddedCall);
    QFETCH(bool, byTheMenuAction);
    Fixture test(m_Dir.path());
    QVERIFY(test.ready());
    QVERIFY(test.signIn(s_User, s_Password));
    QPointer<CommunicationSession> first = test.callInProgress(QStringLiteral("lars"));
    QVERIFY(first);
    const QString firstCall = first->getCall()->getCallId();
    Controllers::CommsSessionController *controller = test.sessions();
    QSignalSpy adding(controller,
                      &Controllers::CommsSessionController::addingSessionsToConferenceChanged);
    QSignalSpy firstAdding(first.data(), &CommunicationSession::addingToConferenceChanged);

    // As the call with Lars is in progress, adding Ben calls him instead of inviting contact 12.
    // The checks below show a dial with "conferenceFor" and no addParticipants request.
    QPointer<CommunicationSession> added = test.nextSession(
        [&first] { first->addParticipants(QStringLiteral("12"), QStringLiteral("ben")); });
    QVERIFY(added);
    const QJsonObject dial = requests(test.scenario, QStringLiteral("dial")).last();
    QCOMPARE(dial.value(QLatin1String("to")).toString(), QStringLiteral("ben"));
    QCOMPARE(dial.value(QLatin1String("conferenceFor")).toString(), firstCall);
    QVERIFY(requests(test.scenario, QStringLiteral("addParticipants")).isEmpty());
    // Both sessions are marked as soon as the second call is placed, before Ben has answered.
    for (CommunicationSession *session : {first.data(), added.data()}) {
        QVERIFY(session->isBeingAddedToConference());
        QVERIFY(session->property("addingToConference").toBool());
        QVERIFY(controller->isSessionBeingAddedToConference(session));
    }
    QCOMPARE(first->getConferenceAssociatedSession(), added.data());
    QCOMPARE(added->getConferenceAssociatedSession(), first.data());
    QVERIFY(controller->isAddingSessionsToConference());
    // The controller signals once for the pair, not once for each session. The count reaches 2
    // when the merge is over.
    QCOMPARE(adding.size(), 1);
    QCOMPARE(firstAdding.size(), 1);

    QTRY_COMPARE(added->getCall()->getCallState(), CallBasePtr::InACall);
    const QString addedCall = added->getCall()->getCallId();
    // Answering alone does not merge: the first call's only other party is still Lars.
    QCOMPARE(test.scenario.callParties(firstCall), QStringList{QStringLiteral("lars")});
    // In the menu action the other session is passed along; in the direct call the session is
    // given only itself and has to find its partner through the link made above.
    CommunicationSession *named = onTheAddedCall ? added.data() : first.data();
    CommunicationSession *other = onTheAddedCall ? first.data() : added.data();
    if (byTheMenuAction)
        QVERIFY(controller->handleActionWithId(Actions::Action::AddToConference, named, other));
    else
        named->addToConference(named);
    // Whichever session was named, the call added to is "callId" and the one placed to add is
    // "with". Swapped, the wrong call would be the one that goes on.
    QCOMPARE(requests(test.scenario, QStringLiteral("addToConference")),
             QVector<QJsonObject>(
                 {{{QStringLiteral("callId"), firstCall}, {QStringLiteral("with"), addedCall}}}));
    QTRY_VERIFY(!added);
    // The session counts three participants, the user included, while the server's list for the
    // same call names the two others.
    QTRY_COMPARE(first->getParticipants()->count(), 3);
    QVERIFY(first->isGroup());
    QCOMPARE(first->getCall()->getCallState(), CallBasePtr::InACall);
    QCOMPARE(test.scenario.callParties(firstCall),
             (QStringList{QStringLiteral("lars"), QStringLiteral("ben")}));
    QVERIFY(!first->isBeingAddedToConference());
    QVERIFY(!controller->isAddingSessionsToConference());
    QCOMPARE(adding.size(), 2);
    QCOMPARE(controller->commsList(), QVector<CommunicationSession *>{first.data()});
}

void TestKelvoCallTransfer::mergeEndsWithEitherCall_data()
{
    QTest::addColumn<bool>("endTheAddedCall");
    QTest::newRow("the person to add hangs up") << true;
    QTest::newRow("the call added to ends") << false;
}

// Ends one of the two calls after Ben has answered but before the merge, and checks that the
// remaining one becomes an ordinary call again.
void TestKelvoCallTransfer::mergeEndsWithEitherCall()
{
    QFETCH(bool, endTheAddedCall);
    Fixture test(m_Dir.path());
    QVERIFY(test.ready());
    QVERIFY(test.signIn(s_User, s_Password));
    QPointer<CommunicationSession> first = test.callInProgress(QStringLiteral("lars"));
    QVERIFY(first);
    QPointer<CommunicationSession> added
        = test.nextSession([&first] { first->addParticipants(QString(), QStringLiteral("ben")); });
    QVERIFY(added);
    QTRY_COMPARE(added->getCall()->getCallState(), CallBasePtr::InACall);
    // Both are guarded copies, so the ending one turns null when its session is deleted, whichever
    // role it had.
    QPointer<CommunicationSession> ending = endTheAddedCall ? added : first;
    QPointer<CommunicationSession> staying = endTheAddedCall ? first : added;
    test.scenario.callEnded(ending->getCall()->getCallId());
    QTRY_VERIFY(!ending);
    QVERIFY(staying);
    QVERIFY(!staying->isBeingAddedToConference());
    QVERIFY(!test.sessions()->isAddingSessionsToConference());
    // With the partner gone this must do nothing. Events are settled before the journal is read,
    // so a request sent late would be seen too.
    staying->addToConference(staying);
    QVERIFY(settleEvents());
    QVERIFY(requests(test.scenario, QStringLiteral("addToConference")).isEmpty());
}

// Contacts dropped on a call that is not in progress are invited by id:
// nobody is called.
void TestKelvoCallTransfer::withoutACallInProgressContactsAreInvited()
{
    Fixture test(m_Dir.path());
    QVERIFY(test.ready());
    QVERIFY(test.signIn(s_User, s_Password));
    // Tomas never answers, so this call stays in the ringing state for the whole test.
    QPointer<CommunicationSession> ringing = test.nextSession(
        [&test] { test.sessions()->createCall(QStringLiteral("tomas"), false); });
    QVERIFY(ringing);
    // The ringing call has already dialled once; the later check compares with this number instead
    // of expecting zero.
    const int dials = requests(test.scenario, QStringLiteral("dial")).size();
    // Takes the same two arguments as in the merge tests, but here the contact id "7" is used and
    // the number "ben" is not. The state of the call decides between the two ways.
    ringing->addParticipants(QStringLiteral("7"), QStringLiteral("ben"));
    QTRY_COMPARE(requests(test.scenario, QStringLiteral("addParticipants")).size(), 1);
    QCOMPARE(requests(test.scenario, QStringLiteral("addParticipants"))
                 .first()
                 .value(QLatin1String("contacts"))
                 .toArray(),
             QJsonArray{QStringLiteral("7")});
    QCOMPARE(requests(test.scenario, QStringLiteral("dial")).size(), dials);
    QVERIFY(!ringing->isBeingAddedToConference());
}

// The server refuses a call to add someone to a call that is not in progress.
void TestKelvoCallTransfer::callToAddNeedsTheCallInProgress()
{
    Fixture test(m_Dir.path());
    QVERIFY(test.ready());
    QVERIFY(test.signIn(s_User, s_Password));
    QPointer<CommunicationSession> ringing = test.nextSession(
        [&test] { test.sessions()->createCall(QStringLiteral("tomas"), false); });
    QVERIFY(ringing);
    QSignalSpy failed(test.sessions(), &Controllers::CommsSessionController::callFailed);
    // Goes to the controller directly, because addParticipants() would invite instead of calling.
    // It returns true; the refusal follows through callFailed with code 481.
    QVERIFY(test.sessions()->createConferenceCall(ringing, QStringLiteral("ben")));
    QTRY_COMPARE(failed.size(), 1);
    QCOMPARE(failed.first().at(1).toInt(), 481);
    // The refusal must leave the ringing call unmarked and without a second session beside it.
    QVERIFY(!ringing->isBeingAddedToConference());
    QCOMPARE(test.sessions()->commsList().size(), 1);
}

void TestKelvoCallTransfer::eachCallReportsItsStartOnce_data()
{
    QTest::addColumn<bool>("incoming");
    QTest::newRow("placed by the user") << false;
    QTest::newRow("answered by the user") << true;
}

void TestKelvoCallTransfer::eachCallReportsItsStartOnce()
{
    QFETCH(bool, incoming);
    Fixture test(m_Dir.path());
    QVERIFY(test.ready());
    QVERIFY(test.signIn(s_User, s_Password));
    // Two signals report the same start: the controller's carries the call's number, the session
    // manager's the number and whether the call came in.
    QSignalSpy started(test.sessions(), &Controllers::CommsSessionController::callStarting);
    QSignalSpy sessionStarted(test.session(), &Sessions::SessionManagerBase::callStarting);
    QPointer<CommunicationSession> session;
    if (incoming) {
        session = test.nextSession([&test] { test.scenario.incomingCall(QStringLiteral("ben")); });
        QVERIFY(session);
        // Ringing is not yet a start; the report is due when the user accepts.
        QVERIFY(started.isEmpty());
        session->getCall()->acceptAudioOnly();
    } else {
        session = test.callInProgress(QStringLiteral("lars"));
    }
    QVERIFY(session);
    QTRY_COMPARE(started.size(), 1);
    // The signals carry a number while the call has a text id. Its last part after a hyphen is
    // that number, so an id ending in "-7" gives 7.
    const int number = session->getCall()->getCallId().section(QLatin1Char('-'), -1).toInt();
    QCOMPARE(started.first().first().toInt(), number);
    // Not waited for: when the controller has reported the start, the session manager must have
    // done so too.
    QCOMPARE(sessionStarted.size(), 1);
    QCOMPARE(sessionStarted.first().at(0).toInt(), number);
    QCOMPARE(sessionStarted.first().at(1).toBool(), incoming);
    // Resuming brings the call into InACall a second time. This must not be taken for another
    // start, so the count is still 1 at the end.
    session->getCall()->toggleHold();
    QTRY_COMPARE(session->getCall()->getCallState(), CallBasePtr::OnHold);
    session->getCall()->toggleHold();
    QTRY_COMPARE(session->getCall()->getCallState(), CallBasePtr::InACall);
    QCOMPARE(started.size(), 1);
}

QTEST_MAIN(TestKelvoCallTransfer)
#include "tst_kelvo_call_transfer.moc"
