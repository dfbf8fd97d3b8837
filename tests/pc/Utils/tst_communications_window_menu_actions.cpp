// The actions of a communication's window and menus on a signed-in session
// of the simulated server: which exist for an account's configuration, which
// are enabled as the call moves on, their recording texts, and the transfer
// and conference menus with what the server does when one is chosen.
#include "../Providers/session_fixture.h"
#include "Utils/Actions/communications_window_menu_actions.h"
#include "Utils/Communications/communication_session_ui_data.h"
#include "Utils/Windows/shared_qml_engine_helper.h"
#include "event_settle.h"
#include "libqml/window/window.h"

#include <kelvo/configuration/config_item.h>
#include <kelvo/contacts/contacts.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/controllers/comms_session_controller.h>
#include <kelvo/controllers/communication_session.h>
#include <kelvo/media_engine/call_base_ptr.h>
#include <kelvo/models/comms_session_participants.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/utils/url_utilities.h>

#include <QtCore/QJsonArray>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>

#include <memory>

using Kelvo::Configuration::ConfigItem;
using Kelvo::Controllers::CommunicationSession;
using Kelvo::MediaEngine::CallBasePtr;
using Utils::CommunicationSessionUiData;
using Utils::Actions::CommunicationsWindowMenuActions;
using Type = Utils::Actions::CommunicationsWindowMenuActions::ActionType;

// The expected action types travel through the test table as a QList<int>, and addColumn() and
// QFETCH need a type known to the meta-object system.
Q_DECLARE_METATYPE(QList<int>)

namespace {

using Items = QMap<int, QVariant>;

// Peers who answer at once.
QJsonObject peer(const QString &id, const QString &first)
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("firstName"), first},
            {QStringLiteral("lastName"), QStringLiteral("Berg")},
            {QStringLiteral("email"), id + QStringLiteral("@test.example")},
            {QStringLiteral("presence"), QStringLiteral("Available")},
            {QStringLiteral("behaviour"), QJsonObject{{QStringLiteral("answerAfterMs"), 0}}}};
}

// Asks for every value from ActionInvalid up to ActionWebPop and keeps those for which getAction()
// gives an action. The result is therefore in ascending order, which the comparison with the
// expected list relies on. A type numbered above ActionWebPop would go unnoticed until the end of
// the loop is moved.
QList<int> existing(const CommunicationsWindowMenuActions &actions)
{
    QList<int> found;
    for (int type = Type::ActionInvalid; type <= Type::ActionWebPop; ++type)
        if (actions.getAction(static_cast<Type>(type)))
            found.append(type);
    return found;
}

// The arguments of each journal entry with this request name, in journal order. Nothing is removed
// from the journal, so counts add up over a test unless the test clears it. The list can be empty,
// so a test that calls first() on it must know that the request has arrived.
QList<QJsonObject> requests(const Kelvo::Sim::Scenario &scenario, const QString &name)
{
    QList<QJsonObject> found;
    for (const QJsonObject &entry : scenario.journal())
        if (entry.value(QStringLiteral("request")).toString() == name)
            found.append(entry.value(QStringLiteral("args")).toObject());
    return found;
}

// A signed-in account with two answering peers; calls reach the UI data the
// manager would make for them.
class Account
{
public:
    Account(const Items &items, int recordingMode)
        : m_Fixture(m_Folder.path(), items,
                    {peer(QStringLiteral("lars"), QStringLiteral("Lars")),
                     peer(QStringLiteral("ola"), QStringLiteral("Ola"))},
                    QStringLiteral("Team"), QJsonObject(),
                    {{QStringLiteral("callRecordingMode"), recordingMode}})
    {
        // Each step runs only when the one before it succeeded, so the contacts are waited for
        // only on a session that has signed in. A failure leaves m_Ready false instead of stopping
        // the test here.
        m_Ready = m_Fixture.ready() && m_Fixture.signIn() && QTest::qWaitFor([this] {
                      return m_Fixture.session()->contactsManager()->isLoaded();
                  });
    }

    // A QVERIFY in the constructor could not end the test function, so the outcome is kept and
    // each test checks it before it places a call.
    bool ready() const { return m_Ready; }
    Kelvo::Sim::Scenario &scenario() { return m_Fixture.scenario; }
    Kelvo::Controllers::CommsSessionController *controller() const
    {
        return m_Fixture.session()->commsSessionController();
    }

    // The session of a call to the peer id, answered; null when it did not come.
    CommunicationSession *call(const QString &id)
    {
        // The spy must exist before createCall(), and wait() counts only signals emitted while it
        // waits. The helper thus relies on sessionCreated coming after createCall() has returned.
        const QString address = id + QStringLiteral("@test.example");
        QSignalSpy created(controller(),
                           &Kelvo::Controllers::CommsSessionController::sessionCreated);
        if (!controller()->createCall(address, false) || !created.wait())
            return nullptr;
        auto *session = created.first().first().value<CommunicationSession *>();
        // The call is checked for null at each poll, before its state is read. Tests get the
        // session only in state InACall, so they can hold, mute or record straight away.
        const bool answered = QTest::qWaitFor([session] {
            return session->getCall() && session->getCall()->getCallState() == CallBasePtr::InACall;
        });
        return answered ? session : nullptr;
    }

    // Lars's call held, then Ola's answered; Lars's session, null when a
    // step did not come.
    CommunicationSession *callTwice()
    {
        // Leaves the controller with two sessions, the held one first and Ola's last. The transfer
        // and conference tests pick Ola's with commsList().last(), so the order of the two calls
        // matters.
        CommunicationSession *lars = call(QStringLiteral("lars"));
        if (!lars)
            return nullptr;
        lars->getCall()->toggleHold();
        const bool held = QTest::qWaitFor(
            [lars] { return lars->getCall()->getCallState() == CallBasePtr::OnHold; });
        // The && binds tighter than the conditional, so Ola is called only once the first call is
        // on hold, and the result is Lars's session only if both steps worked.
        return held && call(QStringLiteral("ola")) ? lars : nullptr;
    }

    // The UI data is created under m_Parent, so tests use the pointer without deleting it.
    // activateCall() has run by the time the caller sees it, and the tests go on to
    // getMenuActions() without any further set-up.
    CommunicationSessionUiData *uiData(CommunicationSession *session)
    {
        auto *data = new CommunicationSessionUiData(session, nullptr, m_Fixture.session(), nullptr,
                                                    &m_Parent);
        data->activateCall();
        return data;
    }

private:
    // The order of these members matters. The folder is built before the fixture that takes its
    // path, and destruction runs backwards: m_Parent goes first with the UI data under it, then
    // the fixture with the session that data points to, and the folder last.
    QTemporaryDir m_Folder;
    SessionFixture m_Fixture;
    QObject m_Parent;
    bool m_Ready = false;
};

} // namespace

// Qt Test runs the private slots as test functions. A slot ending in _data fills the table for the
// slot of the same name, which then runs once for each row.
class tst_CommunicationsWindowMenuActions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void actionsFollowTheConfiguration_data();
    void actionsFollowTheConfiguration();
    void callStateEnablesTheCallActions_data();
    void callStateEnablesTheCallActions();
    void recordingTexts_data();
    void recordingTexts();
    void recordingFollowsTheServer();
    void holdAndMuteGoThroughTheServer();
    void populateMenu_data();
    void populateMenu();
    void transferEntryJoinsThePeers();
    void conferenceEntryJoinsTheOtherCall();
    void alwaysOnTopFollowsTheWindowAndGoesWithIt();
    void textsFollowWhereTheUiIsShown();
    void actionTypesPrintTheirNames();
    void infoPagesAreWebPagesOnly_data();
    void infoPagesAreWebPagesOnly();
    void incomingCallBringsItsInfoPage();
};

void tst_CommunicationsWindowMenuActions::initTestCase()
{
    // Qt Test calls initTestCase() once before the other slots, so the helper is in place before
    // the first UI data is made. The test object is handed over as its parent, which is why no
    // pointer is kept.
    new Utils::SharedQmlEngineHelper(this);
}

void tst_CommunicationsWindowMenuActions::actionsFollowTheConfiguration_data()
{
    // Each row gives the configuration items, the recording mode and the complete list of action
    // types that must exist. An action too many fails the row just as a missing one does.
    QTest::addColumn<Items>("items");
    QTest::addColumn<int>("recordingMode");
    QTest::addColumn<QList<int>>("expected");

    // Always: end, mute, conference "New", show, close and hide.
    const QList<int> base{Type::ActionEndCommunications,  Type::ActionMuteMic,
                          Type::ActionAddParticipantsNew, Type::ActionOpenTabOrWindow,
                          Type::ActionCloseTabOrWindow,   Type::ActionHideAudioOnlyWindow};
    // The extra types come in by value, get the base list appended and are sorted, because
    // existing() returns ascending values and QCOMPARE compares lists position by position. For
    // example, with({ActionHoldCall}) gives seven types: the six of the base and hold, in enum
    // order.
    auto with = [&base](QList<int> more) {
        more.append(base);
        std::sort(more.begin(), more.end());
        return more;
    };
    QTest::newRow("nothing configured") << Items() << 0 << with({});
    QTest::newRow("audio calls: hold and conference")
        << Items{{ConfigItem::AudioCalls, true}} << 0
        << with({Type::ActionHoldCall, Type::ActionAddParticipants});
    // Video calls alone bring hold but no conference action, unlike audio calls in the row above
    // and desk-phone calls in the row below.
    QTest::newRow("video calls: hold")
        << Items{{ConfigItem::VideoCalls, true}} << 0 << with({Type::ActionHoldCall});
    QTest::newRow("desk-phone calls: hold and conference")
        << Items{{ConfigItem::JaskCalls, true}} << 0
        << with({Type::ActionHoldCall, Type::ActionAddParticipants});
    QTest::newRow("transfer") << Items{{ConfigItem::CallTransfer, true}} << 0
                              << with({Type::ActionTransferCall, Type::ActionTransferCallNew});
    QTest::newRow("chat") << Items{{ConfigItem::Chat, true}} << 0
                          << with({Type::ActionDeleteChatHistory});
    // Mode 5 splits recording into start and stop under a sub-menu. Modes 3 and 4 in the next rows
    // give a single start action, with neither stop nor sub-menu.
    QTest::newRow("recording, start and stop")
        << Items{{ConfigItem::CallRecording, true}} << 5
        << with({Type::ActionCallRecordSubmenu, Type::ActionCallRecordStart,
                 Type::ActionCallRecordStop});
    QTest::newRow("recording, one button (3)")
        << Items{{ConfigItem::CallRecording, true}} << 3 << with({Type::ActionCallRecordStart});
    QTest::newRow("recording, one button (4)")
        << Items{{ConfigItem::CallRecording, true}} << 4 << with({Type::ActionCallRecordStart});
    // Recording actions need both the configuration item and a mode that offers them. This row has
    // only the mode and the next one only the item, and both end up with the bare base list.
    QTest::newRow("recording mode without the item") << Items() << 5 << with({});
    QTest::newRow("recording item without a mode")
        << Items{{ConfigItem::CallRecording, true}} << 0 << with({});
}

void tst_CommunicationsWindowMenuActions::actionsFollowTheConfiguration()
{
    QFETCH(Items, items);
    QFETCH(int, recordingMode);
    QFETCH(QList<int>, expected);
    Account account(items, recordingMode);
    QVERIFY(account.ready());
    CommunicationSession *session = account.call(QStringLiteral("lars"));
    QVERIFY(session);
    CommunicationsWindowMenuActions *actions = account.uiData(session)->getMenuActions();
    // A call is up at this point, so the list shows what the configuration brings, whether or not
    // an action is enabled in this state.
    QCOMPARE(existing(*actions), expected);
    // The record sub-menu lists start, then stop.
    if (QAction *submenu = actions->getAction(Type::ActionCallRecordSubmenu))
        QCOMPARE(submenu->menu()->actions(),
                 (QList<QAction *>{actions->getAction(Type::ActionCallRecordStart),
                                   actions->getAction(Type::ActionCallRecordStop)}));
}

void tst_CommunicationsWindowMenuActions::callStateEnablesTheCallActions_data()
{
    // A row sets a call state and the lost flag, then tells which actions must be enabled and how
    // the hold action reads.
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("lost");
    QTest::addColumn<bool>("mute");
    QTest::addColumn<bool>("hold");
    QTest::addColumn<bool>("transfer");
    QTest::addColumn<bool>("record");
    QTest::addColumn<QString>("holdText");

    QTest::newRow("connected") << int(CallBasePtr::InACall) << false << true << true << true << true
                               << QStringLiteral("&Hold Call");
    // On hold, mute and recording are switched off while hold and transfer stay available. Both
    // hold texts place the ampersand before the letter h, so the menu key remains H when the text
    // changes.
    QTest::newRow("on hold") << int(CallBasePtr::OnHold) << false << false << true << true << false
                             << QStringLiteral("Un&hold Call");
    QTest::newRow("ringing") << int(CallBasePtr::Ringing) << false << false << false << false
                             << false << QStringLiteral("&Hold Call");
    // Mute keeps the state it had.
    QTest::newRow("session lost") << int(CallBasePtr::InACall) << true << true << false << false
                                  << false << QStringLiteral("&Hold Call");
}

void tst_CommunicationsWindowMenuActions::callStateEnablesTheCallActions()
{
    QFETCH(int, state);
    QFETCH(bool, lost);
    QFETCH(bool, mute);
    QFETCH(bool, hold);
    QFETCH(bool, transfer);
    QFETCH(bool, record);
    QFETCH(QString, holdText);
    // All three items and mode 5 are needed here: getAction() gives null for an action that the
    // account does not have, and the checks below use the result without testing it.
    Account account({{ConfigItem::AudioCalls, true},
                     {ConfigItem::CallTransfer, true},
                     {ConfigItem::CallRecording, true}},
                    5);
    QVERIFY(account.ready());
    CommunicationSession *session = account.call(QStringLiteral("lars"));
    QVERIFY(session);
    CommunicationsWindowMenuActions *actions = account.uiData(session)->getMenuActions();
    // The library reports the call's state as the server changes it.
    session->getCall()->setCallState(static_cast<CallBasePtr::CallState>(state));
    // The order gives the "session lost" row its meaning. The call is put in InACall first, which
    // enables mute, and only then is the session lost. Mute is still enabled afterwards, while
    // hold, transfer and recording are switched off.
    session->getCall()->setSessionLost(lost);
    // The checks from here on run without waiting, so the actions have to follow the two setters
    // directly and not on a later turn of the event loop.
    QCOMPARE(actions->getAction(Type::ActionMuteMic)->isEnabled(), mute);
    QCOMPARE(actions->getAction(Type::ActionHoldCall)->isEnabled(), hold);
    QCOMPARE(actions->getAction(Type::ActionHoldCall)->text(), holdText);
    QCOMPARE(actions->getAction(Type::ActionTransferCall)->isEnabled(), transfer);
    QCOMPARE(actions->getAction(Type::ActionTransferCallNew)->isEnabled(), transfer);
    QCOMPARE(actions->getAction(Type::ActionCallRecordStart)->isEnabled(), record);
    // Stop needs a recording under way.
    QVERIFY(!actions->getAction(Type::ActionCallRecordStop)->isEnabled());
    // Ending the call has no column in the table: its text and its enabled state are the same in
    // every row, ringing and lost session included.
    QCOMPARE(actions->getAction(Type::ActionEndCommunications)->text(), QStringLiteral("End Call"));
    QVERIFY(actions->getAction(Type::ActionEndCommunications)->isEnabled());
}

void tst_CommunicationsWindowMenuActions::recordingTexts_data()
{
    // The text depends on the mode as well as on the recording state. The ampersand marks the menu
    // key, so "R&esume Recording" answers to E and "&Pause Recording" to P.
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("recordingState");
    QTest::addColumn<QString>("text");

    QTest::newRow("start and stop, unknown")
        << 5 << int(CallBasePtr::CRS_UNKNOWN) << QStringLiteral("&Start Recording");
    QTest::newRow("start and stop, stopped")
        << 5 << int(CallBasePtr::CRS_STOPPED) << QStringLiteral("&Start Recording");
    QTest::newRow("recording") << 5 << int(CallBasePtr::CRS_RECORDING)
                               << QStringLiteral("&Pause Recording");
    QTest::newRow("paused") << 5 << int(CallBasePtr::CRS_PAUSED)
                            << QStringLiteral("R&esume Recording");
    // Modes 3 and 4 differ while nothing is being recorded: mode 3 offers pause already in the
    // unknown and stopped states, whereas mode 4 offers start when stopped, as mode 5 does.
    QTest::newRow("mode 3, nothing recorded yet")
        << 3 << int(CallBasePtr::CRS_UNKNOWN) << QStringLiteral("&Pause Recording");
    QTest::newRow("mode 3, stopped")
        << 3 << int(CallBasePtr::CRS_STOPPED) << QStringLiteral("&Pause Recording");
    QTest::newRow("mode 4, stopped")
        << 4 << int(CallBasePtr::CRS_STOPPED) << QStringLiteral("&Start Recording");
    // Once paused, mode 3 reads the same as mode 5. The special text of mode 3 thus covers only
    // the states without a recording.
    QTest::newRow("mode 3, paused")
        << 3 << int(CallBasePtr::CRS_PAUSED) << QStringLiteral("R&esume Recording");
}

void tst_CommunicationsWindowMenuActions::recordingTexts()
{
    QFETCH(int, mode);
    QFETCH(int, recordingState);
    QFETCH(QString, text);
    Account account({{ConfigItem::CallRecording, true}}, mode);
    QVERIFY(account.ready());
    CommunicationSession *session = account.call(QStringLiteral("lars"));
    QVERIFY(session);
    CommunicationsWindowMenuActions *actions = account.uiData(session)->getMenuActions();
    // The state is set on the call itself, with no request to the server, and the text is read on
    // the next line. The action must therefore change its text as part of this call.
    session->getCall()->setCallRecordingState(
        static_cast<CallBasePtr::CallRecordingState>(recordingState));
    QCOMPARE(actions->getAction(Type::ActionCallRecordStart)->text(), text);
    // A language change sets the texts again from the same rule.
    QEvent change(QEvent::LanguageChange);
    // sendEvent() delivers before it returns, so the second comparison already sees the text that
    // the event handler left. A handler that fell back to one fixed text would fail in the rows
    // for paused and recording.
    QCoreApplication::sendEvent(actions, &change);
    QCOMPARE(actions->getAction(Type::ActionCallRecordStart)->text(), text);
}

// What the server holds decides the state: start, pause, resume and stop.
void tst_CommunicationsWindowMenuActions::recordingFollowsTheServer()
{
    // Mode 5 is the one with a stop action. With another mode the stop pointer below would be
    // null.
    Account account({{ConfigItem::CallRecording, true}}, 5);
    QVERIFY(account.ready());
    CommunicationSession *session = account.call(QStringLiteral("lars"));
    QVERIFY(session);
    CommunicationsWindowMenuActions *actions = account.uiData(session)->getMenuActions();
    QAction *start = actions->getAction(Type::ActionCallRecordStart);
    QAction *stop = actions->getAction(Type::ActionCallRecordStop);
    QVERIFY(start->isEnabled());
    QVERIFY(!stop->isEnabled());

    // One click and what must follow from it: the operation sent to the server, the state the call
    // reaches, the new text of the start action and whether stop is available.
    struct Step
    {
        QAction *action;
        QString op;
        CallBasePtr::CallRecordingState state;
        QString startText;
        bool stopEnabled;
    };
    // The steps build on each other and cannot be reordered. The same start action sends "start",
    // then "pause", then "resume", depending on the state left by the step before, and stop ends
    // the recording from there.
    const QList<Step> steps{
        {start, QStringLiteral("start"), CallBasePtr::CRS_RECORDING,
         QStringLiteral("&Pause Recording"), true},
        {start, QStringLiteral("pause"), CallBasePtr::CRS_PAUSED,
         QStringLiteral("R&esume Recording"), true},
        {start, QStringLiteral("resume"), CallBasePtr::CRS_RECORDING,
         QStringLiteral("&Pause Recording"), true},
        {stop, QStringLiteral("stop"), CallBasePtr::CRS_STOPPED, QStringLiteral("&Start Recording"),
         false},
    };
    for (const Step &step : steps) {
        // With the journal emptied before each click, the count of one below proves that a click
        // sends exactly one recordCall request.
        account.scenario().clearJournal();
        step.action->trigger();
        // The state changes only after the server has answered, so it is polled. The request is in
        // the journal by then, and the journal, the text and the stop action can be read without
        // more waiting.
        QTRY_COMPARE(session->getCall()->getCallRecordingState(), step.state);
        const QList<QJsonObject> sent = requests(account.scenario(), QStringLiteral("recordCall"));
        // The size is checked before first() is used, since first() must not be called on an empty
        // list.
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().value(QStringLiteral("op")).toString(), step.op);
        QCOMPARE(sent.first().value(QStringLiteral("callId")).toString(),
                 session->getCall()->getCallId());
        QCOMPARE(start->text(), step.startText);
        QCOMPARE(stop->isEnabled(), step.stopEnabled);
    }
    // Outside an established call the server refuses; the state stays.
    session->getCall()->toggleHold();
    QTRY_COMPARE(session->getCall()->getCallState(), CallBasePtr::OnHold);
    // The session is asked directly because the start action is disabled on hold, and triggering a
    // disabled QAction does nothing.
    session->callRecordClicked();
    // Two is the right count: the journal was last cleared before the stop step, so it still holds
    // that "stop" request, and the refused one comes on top.
    QTRY_COMPARE(requests(account.scenario(), QStringLiteral("recordCall")).size(), 2);
    // A state that must not change gives nothing to poll for. The events are settled first so that
    // the check below does not simply run ahead of the server's answer.
    QVERIFY(settleEvents());
    QCOMPARE(session->getCall()->getCallRecordingState(), CallBasePtr::CRS_STOPPED);
}

void tst_CommunicationsWindowMenuActions::holdAndMuteGoThroughTheServer()
{
    Account account({{ConfigItem::AudioCalls, true}}, 0);
    QVERIFY(account.ready());
    CommunicationSession *session = account.call(QStringLiteral("lars"));
    QVERIFY(session);
    CommunicationsWindowMenuActions *actions = account.uiData(session)->getMenuActions();
    CallBasePtr *call = session->getCall();

    // The same action holds and resumes. What it sends depends on the state of the call: holdCall
    // from InACall, resumeCall from OnHold. That is why the test waits for each state before the
    // next click.
    actions->getAction(Type::ActionHoldCall)->trigger();
    QTRY_COMPARE(call->getCallState(), CallBasePtr::OnHold);
    // Whole objects are compared, so an additional argument in the request would fail the test
    // too.
    QCOMPARE(requests(account.scenario(), QStringLiteral("holdCall")).first(),
             (QJsonObject{{QStringLiteral("callId"), call->getCallId()}}));
    QCOMPARE(actions->getAction(Type::ActionHoldCall)->text(), QStringLiteral("Un&hold Call"));
    actions->getAction(Type::ActionHoldCall)->trigger();
    QTRY_COMPARE(call->getCallState(), CallBasePtr::InACall);
    QCOMPARE(requests(account.scenario(), QStringLiteral("resumeCall")).size(), 1);

    actions->getAction(Type::ActionMuteMic)->trigger();
    QTRY_VERIFY(call->isMicrophoneMuted());
    // Mute names the call under the key "call", whereas the hold and recording requests use
    // "callId".
    QCOMPARE(requests(account.scenario(), QStringLiteral("setMute")).first(),
             (QJsonObject{{QStringLiteral("call"), call->getCallId()},
                          {QStringLiteral("muted"), true}}));
    QCOMPARE(actions->getAction(Type::ActionMuteMic)->text(), QStringLiteral("Unmute Microphone"));
    // A refusal keeps the microphone as it was.
    account.scenario().failNext(QStringLiteral("setMute"), 500, QStringLiteral("No"));
    actions->getAction(Type::ActionMuteMic)->trigger();
    // The successful request from before is still in the journal, so the refused one makes the
    // count two. Waiting for it, and then for the events, keeps the last check from passing merely
    // because nothing has happened yet.
    QTRY_COMPARE(requests(account.scenario(), QStringLiteral("setMute")).size(), 2);
    QVERIFY(settleEvents());
    QVERIFY(call->isMicrophoneMuted());
}

void tst_CommunicationsWindowMenuActions::populateMenu_data()
{
    // The kind selects one menu's entries when sub-menus are off. The rows that ask for sub-menus
    // pass ActionInvalid and get both menus. The entries column lists the expected texts in menu
    // order.
    QTest::addColumn<bool>("transferItem");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("subMenus");
    QTest::addColumn<QStringList>("entries");

    const QString ola = QStringLiteral("Ola Berg");
    // A new transfer follows the calls to transfer to; a new conference's view is not built yet.
    QTest::newRow("transfer, entries") << true << int(Type::ActionTransferCall) << false
                                       << QStringList{ola, QStringLiteral("New")};
    // Asking for the transfer menu by its kind does not get round the configuration: without the
    // CallTransfer item the list is empty, even though there is another call to transfer to.
    QTest::newRow("transfer switched off, asked for all the same")
        << false << int(Type::ActionTransferCall) << false << QStringList();
    QTest::newRow("conference, entries")
        << true << int(Type::ActionAddParticipants) << false << QStringList{ola};
    // Each menu hangs under the action that carries it.
    QTest::newRow("both, as sub-menus")
        << true << int(Type::ActionInvalid) << true
        << QStringList{QStringLiteral("Transfer to"), QStringLiteral("Conference with")};
    // Only the transfer sub-menu disappears when its item is off. The conference one depends on
    // audio calls, which stay on in each row.
    QTest::newRow("both, transfer switched off") << false << int(Type::ActionInvalid) << true
                                                 << QStringList{QStringLiteral("Conference with")};
}

void tst_CommunicationsWindowMenuActions::populateMenu()
{
    QFETCH(bool, transferItem);
    QFETCH(int, kind);
    QFETCH(bool, subMenus);
    QFETCH(QStringList, entries);
    Account account({{ConfigItem::AudioCalls, true}, {ConfigItem::CallTransfer, transferItem}}, 0);
    QVERIFY(account.ready());
    // Two calls are needed because the entries name the other calls. Seen from Lars's held call
    // this is Ola's alone, hence a single name in the expected lists.
    CommunicationSession *lars = account.callTwice();
    QVERIFY(lars);
    CommunicationsWindowMenuActions *actions = account.uiData(lars)->getMenuActions();
    QWidget parent;
    QStringList texts;
    for (QAction *action :
         actions->populateMenu(&parent, lars, static_cast<Type>(kind), subMenus)) {
        texts.append(action->text());
        // A carrying action without a menu, or with an empty one, would still have the right text,
        // so the content is checked here as well.
        if (subMenus)
            QVERIFY(action->menu() && !action->menu()->actions().isEmpty());
    }
    QCOMPARE(texts, entries);
}

void tst_CommunicationsWindowMenuActions::transferEntryJoinsThePeers()
{
    Account account({{ConfigItem::AudioCalls, true}, {ConfigItem::CallTransfer, true}}, 0);
    QVERIFY(account.ready());
    CommunicationSession *lars = account.callTwice();
    QVERIFY(lars);
    // Ola was called second and therefore stands last in the list.
    CommunicationSession *ola = account.controller()->commsList().last();
    // Both ids are copied now because the transfer ends both calls and deletes their sessions,
    // after which the pointers can no longer be used to build the expected request.
    const QString larsCall = lars->getCall()->getCallId();
    const QString olaCall = ola->getCall()->getCallId();
    CommunicationsWindowMenuActions *actions = account.uiData(lars)->getMenuActions();
    QMenu menu;
    const QList<QAction *> entries
        = actions->createCallTransferOrConferenceActions(lars, Type::ActionTransferCall, &menu);
    // There is one entry here, while populateMenu() lists two for the same situation: the "New"
    // entry is not part of what this method returns.
    QCOMPARE(entries.size(), 1);
    // A QPointer turns null when its object is deleted, so the wait below can watch both sessions
    // go without touching freed memory.
    QPointer<CommunicationSession> first = lars;
    QPointer<CommunicationSession> second = ola;
    entries.first()->trigger();
    QTRY_VERIFY(!first && !second);
    // The call whose menu was used goes in "callId" and the chosen entry's call in "with".
    // Swapping them would turn the request round.
    QCOMPARE(
        requests(account.scenario(), QStringLiteral("transferCall")).first(),
        (QJsonObject{{QStringLiteral("callId"), larsCall}, {QStringLiteral("with"), olaCall}}));
    QVERIFY(account.controller()->commsList().isEmpty());
}

// The server joins the other call's peer to the call: that call ends, the
// call goes on off hold as a group call with the peer among its participants.
void tst_CommunicationsWindowMenuActions::conferenceEntryJoinsTheOtherCall()
{
    Account account({{ConfigItem::AudioCalls, true}}, 0);
    QVERIFY(account.ready());
    CommunicationSession *lars = account.callTwice();
    QVERIFY(lars);
    CommunicationSession *ola = account.controller()->commsList().last();
    QVERIFY(ola != lars);
    // The ids and Ola's address are read before the entry is triggered, since her session is
    // deleted on the way and the address is needed afterwards to find her among the participants.
    const QString larsCall = lars->getCall()->getCallId();
    const QString olaCall = ola->getCall()->getCallId();
    const QString olaAddress = ola->getContact()->jid();
    QPointer<CommunicationSession> second = ola;
    CommunicationsWindowMenuActions *actions = account.uiData(lars)->getMenuActions();
    QMenu menu;
    const QList<QAction *> entries
        = actions->createCallTransferOrConferenceActions(lars, Type::ActionAddParticipants, &menu);
    QCOMPARE(entries.size(), 1);
    entries.first()->trigger();
    // Only Ola's session has to go. Lars's is the one that carries the conference, so its plain
    // pointer stays in use below.
    QTRY_VERIFY(!second);
    QCOMPARE(
        requests(account.scenario(), QStringLiteral("addToConference")).first(),
        (QJsonObject{{QStringLiteral("callId"), larsCall}, {QStringLiteral("with"), olaCall}}));
    QCOMPARE(account.controller()->commsList().size(), 1);
    // callTwice() left this call on hold, so reaching InACall shows that joining has taken it off
    // hold without a separate resume.
    QTRY_COMPARE(lars->getCall()->getCallState(), CallBasePtr::InACall);
    // A group call of the user and both peers.
    QVERIFY(lars->isGroup());
    // Three participants: the user, Lars and Ola. The two lookups below make sure that Ola and the
    // user are among them, which the count alone would not show.
    QCOMPARE(lars->getParticipants()->count(), 3);
    QVERIFY(lars->getParticipants()->findByJid(olaAddress));
    QVERIFY(lars->getParticipants()->getOwnParticipant());
}

void tst_CommunicationsWindowMenuActions::alwaysOnTopFollowsTheWindowAndGoesWithIt()
{
    Account account({}, 0);
    QVERIFY(account.ready());
    CommunicationSession *session = account.call(QStringLiteral("lars"));
    QVERIFY(session);
    CommunicationsWindowMenuActions *actions = account.uiData(session)->getMenuActions();
    // The action does not come from the configuration. It exists only between
    // addAlwaysOnTopAction() and removeAlwaysOnTopAction(), as it needs a window to act on.
    QVERIFY(!actions->getAction(Type::ActionAlwaysOnTop));
    QML::Window window(false, false, false, nullptr);
    actions->addAlwaysOnTopAction(&window);
    // Held in a QPointer so that the end of the test can tell whether the action was deleted or
    // merely taken out of the list.
    QPointer<QAction> onTop = actions->getAction(Type::ActionAlwaysOnTop);
    QVERIFY(onTop && onTop->isCheckable() && !onTop->isChecked());
    QCOMPARE(onTop->text(), QStringLiteral("Always on Top"));
    // The link is tested in both directions: triggering the action changes the window, and
    // changing the window unchecks the action.
    onTop->trigger();
    QVERIFY(window.isAlwaysOnTop());
    window.setAlwaysOnTop(false);
    QVERIFY(!onTop->isChecked());
    actions->removeAlwaysOnTopAction();
    // Nothing runs the event loop in between, so the action has to be deleted during the removal
    // itself. A deferred deletion would leave the pointer set here.
    QVERIFY(!onTop);
    QVERIFY(!actions->getAction(Type::ActionAlwaysOnTop));
}

void tst_CommunicationsWindowMenuActions::textsFollowWhereTheUiIsShown()
{
    Account account({}, 0);
    QVERIFY(account.ready());
    CommunicationSession *session = account.call(QStringLiteral("lars"));
    QVERIFY(session);
    CommunicationSessionUiData *uiData = account.uiData(session);
    CommunicationsWindowMenuActions *actions = uiData->getMenuActions();
    // One row for each place the UI can be shown, with the texts of the show and close actions
    // that belong to it.
    const struct
    {
        Utils::CommsUIDefs::UiShowMode mode;
        QString show;
        QString close;
    } rows[] = {
        {Utils::CommsUIDefs::ShownInTab, QStringLiteral("Show Tab"), QStringLiteral("Close Tab")},
        {Utils::CommsUIDefs::ShownInWindow, QStringLiteral("Show Window"),
         QStringLiteral("Close Window")}};
    for (const auto &row : rows) {
        // Both rows run on the same UI data, so the second one also proves that the tab texts are
        // replaced when the UI moves to a window.
        uiData->setUiShowMode(row.mode);
        QCOMPARE(actions->getAction(Type::ActionOpenTabOrWindow)->text(), row.show);
        QCOMPARE(actions->getAction(Type::ActionCloseTabOrWindow)->text(), row.close);
    }
}

void tst_CommunicationsWindowMenuActions::actionTypesPrintTheirNames()
{
    // The result is the fully qualified enum name with the enumerator in brackets, so renaming the
    // namespace, class or enum changes the expected text.
    QCOMPARE(CommunicationsWindowMenuActions::actionTypeToString(Type::ActionHoldCall),
             QStringLiteral("Utils::Actions::CommunicationsWindowMenuActions::ActionType("
                            "ActionHoldCall)"));
    // A value without an enumerator is printed as its number instead of giving an empty name.
    QCOMPARE(CommunicationsWindowMenuActions::actionTypeToString(static_cast<Type>(42)),
             QStringLiteral("Utils::Actions::CommunicationsWindowMenuActions::ActionType(42)"));
}

void tst_CommunicationsWindowMenuActions::infoPagesAreWebPagesOnly_data()
{
    // Only http and https addresses with a host are accepted. The rejected rows each break one
    // condition: nothing at all, another scheme, or the right scheme without a host.
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("valid");
    QTest::newRow("https") << QStringLiteral("https://crm.test.example/caller/7") << true;
    QTest::newRow("http") << QStringLiteral("http://crm.test.example/") << true;
    // QUrl turns the scheme into lower case when it parses an address, so HTTPS reaches the check
    // as https.
    QTest::newRow("upper-case scheme") << QStringLiteral("HTTPS://crm.test.example/") << true;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("local file") << QStringLiteral("file:///etc/passwd") << false;
    QTest::newRow("script") << QStringLiteral("javascript:alert(1)") << false;
    // Three slashes leave the host empty and make "/path" the path, so a correct scheme alone is
    // not enough.
    QTest::newRow("no host") << QStringLiteral("https:///path") << false;
    QTest::newRow("other scheme") << QStringLiteral("ftp://files.test.example/") << false;
}

void tst_CommunicationsWindowMenuActions::infoPagesAreWebPagesOnly()
{
    QFETCH(QString, address);
    QFETCH(bool, valid);
    QCOMPARE(Kelvo::Utils::URLUtilities::validateURL(QUrl(address)), valid);
}

void tst_CommunicationsWindowMenuActions::incomingCallBringsItsInfoPage()
{
    Account account({}, 0);
    QVERIFY(account.ready());
    // The spy is in place before the event is dispatched, and the test polls its size instead of
    // calling wait(). A signal emitted during dispatch() is therefore counted as well.
    QSignalSpy created(account.controller(),
                       &Kelvo::Controllers::CommsSessionController::sessionCreated);
    const QString page = QStringLiteral("https://crm.test.example/caller/7");
    QVERIFY(account.scenario().dispatch({{QStringLiteral("kind"), QStringLiteral("incomingCall")},
                                         {QStringLiteral("from"), QStringLiteral("lars")},
                                         {QStringLiteral("infoUrl"), page}}));
    QTRY_COMPARE(created.size(), 1);
    const auto *session = created.first().first().value<CommunicationSession *>();
    QVERIFY(session->getCall());
    // The address is read without the call being answered, so it has to come with the incoming
    // call itself.
    QCOMPARE(session->getCall()->getRemotePartyInfoUrl(), page);
}

QTEST_MAIN(tst_CommunicationsWindowMenuActions)

#include "tst_communications_window_menu_actions.moc"
