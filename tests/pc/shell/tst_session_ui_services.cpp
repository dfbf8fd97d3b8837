// What the communications window manager answers and does for a call of the
// full client, on an X server of its own: the server showing or hiding the
// call's web-portal pane, and the queries about the call's user interface
// (is it shown, can its controls be brought up, its dial pad); what the
// application brings up when a call starts.
#include "Providers/factory.h"
#include "Utils/Communications/communication_session_ui_data.h"
#include "Utils/Windows/communications_window_manager.h"
#include "event_settle.h"
#include "full_client_session.h"
#include "libqml/components/mainwindow.h"
#include "process_entry.h"
#include "xvfb_server.h"

#include <kelvo/client.h>
#include <kelvo/controllers/comms_session_controller.h>
#include <kelvo/controllers/communication_session.h>
#include <kelvo/media_engine/call_base_ptr.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/setting/settings.h>

#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

using namespace FullClientSession;
using Kelvo::Setting::SettingKey;
using Utils::CommunicationSessionUiData;

namespace {

// Walks the item tree depth first and returns the first match. In Qt Quick an item reads as
// invisible when a parent is hidden, so a hit means that the item and its whole parent chain are
// switched on. A null root gives null, so callers can poll with it while the scene is still being
// built.
QQuickItem *findShown(QQuickItem *item, const QString &objectName)
{
    // A hidden item ends the search of its whole branch, so an item of the right name inside a
    // closed panel is not reported.
    if (!item || !item->isVisible())
        return nullptr;
    if (item->objectName() == objectName)
        return item;
    for (QQuickItem *child : item->childItems())
        if (QQuickItem *found = findShown(child, objectName))
            return found;
    return nullptr;
}

} // namespace

// One audio call, opened in initTestCase() and ended in cleanupTestCase(), serves all test
// functions, so a function that hides the call's UI or opens its dial pad puts it back before it
// ends. Input comes as simulated server events through m_Scenario, as signals emitted on the
// session objects, or as direct calls of the manager. Results are read from the call's UI data,
// the main window and the QML items. QtTest runs the slots in the order declared here; the last
// one leaves the shared call a group.
class tst_SessionUiServices : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void serverShowsAndHidesThePortalPane_data();
    void serverShowsAndHidesThePortalPane();
    void portalEventForNoCallChangesNothing();
    void queriesOnUnknownCallsAnswerNo_data();
    void queriesOnUnknownCallsAnswerNo();
    void shownCallControlsAndDialpad();
    void hiddenCallIsBroughtUpOnlyOnRequest_data();
    void hiddenCallIsBroughtUpOnlyOnRequest();
    void startedCallBringsUpItsControls_data();
    void startedCallBringsUpItsControls();
    void answeredCallRaisesTheMainWindowOnlyWhenItsUiStaysHidden_data();
    void answeredCallRaisesTheMainWindowOnlyWhenItsUiStaysHidden();
    void addParticipantPanelOfTheTabCallsAndMerges();

private:
    // Returns false both when the event is refused and when the event queue does not settle, so
    // one QVERIFY around it covers the two.
    bool configure(const QJsonObject &items);
    // The main window is hidden and shows the contacts; the call's UI is
    // shown or hidden as asked, its dial pad closed.
    void prepareWindows(bool callUiShown);
    Utils::CommunicationsWindowManager *manager() const
    {
        return application()->getProvidersFactory()->getCommunicationsWindowManager();
    }
    CommunicationSessionUiData *callUi() const;
    int callNumber() const;
    bool dispatch(const QJsonObject &event);
    bool portalShown() const;

    // Filled by startAndSignIn() and used up to cleanupTestCase(). It goes away with the test
    // object, which the entry point destroys before the application.
    std::unique_ptr<Kelvo::Sim::Scenario> m_Scenario;
};

void tst_SessionUiServices::initTestCase()
{
    startAndSignIn(m_Scenario);
    m_Scenario->activeCall(QStringLiteral("lars.berg"));
    // The call's UI data appears some time after the call does, so this waits up to 30 seconds
    // instead of QtTest's usual five. Later functions use callUi() without a null check; they rely
    // on this wait, because QtTest skips them all when initTestCase() fails.
    QTRY_VERIFY_WITH_TIMEOUT(callUi(), 30000);
    // A shown call UI is the starting state that the other functions expect and restore.
    QTRY_VERIFY(callUi()->isUiVisible());
}

void tst_SessionUiServices::cleanupTestCase()
{
    m_Scenario->callEnded();
}

// Looks the call up anew each time instead of keeping a pointer. Entries with no session, or whose
// session has no call yet, are passed over; with several calls the first in the manager's list
// wins.
CommunicationSessionUiData *tst_SessionUiServices::callUi() const
{
    for (CommunicationSessionUiData *uiData : manager()->getAllCommsUiData())
        if (uiData->getSession() && uiData->getSession()->getCall())
            return uiData;
    return nullptr;
}

// The number the media engine knows the call by: the last part of its id.
int tst_SessionUiServices::callNumber() const
{
    // An id such as "call-7" is cut at its last dash to "7" and gives 7. An id without a dash is
    // taken whole, and text that is no number gives 0.
    return callUi()->getSession()->getCall()->getCallId().section('-', -1).toInt();
}

bool tst_SessionUiServices::dispatch(const QJsonObject &event)
{
    QString error;
    const bool done = m_Scenario->dispatch(event, &error);
    // The scenario's reason goes to the test log here, since the QVERIFY in the caller can only
    // say that the result was false.
    if (!done)
        qWarning("%s", qPrintable(error));
    return done;
}

bool tst_SessionUiServices::portalShown() const
{
    // The pane is searched among shown items, so false can mean that the pane itself is hidden or
    // that its portalShown property is off.
    QQuickItem *pane
        = findShown(application()->getMainWindow()->contentItem(), QStringLiteral("rightPane"));
    return pane && pane->property("portalShown").toBool();
}

void tst_SessionUiServices::serverShowsAndHidesThePortalPane_data()
{
    QTest::addColumn<bool>("visible");
    // The rows run in this order on the same call, so "hide" starts from the pane that "show" has
    // opened.
    QTest::newRow("show") << true;
    QTest::newRow("hide") << false;
}

// The pane follows the server, the choice is kept as the user's, and the
// call's UI is brought up.
void tst_SessionUiServices::serverShowsAndHidesThePortalPane()
{
    QFETCH(bool, visible);
    // The spy is set up before the event is sent, so that no emission is missed. qOverload picks
    // the variant that carries a bool.
    QSignalSpy shown(callUi(), qOverload<bool>(&CommunicationSessionUiData::showAndActivateWindow));
    QVERIFY(dispatch({{"kind", "plexaVisibility"}, {"visible", visible}}));
    QTRY_COMPARE(callUi()->isPlexaVisible(), visible);
    QTRY_COMPARE(portalShown(), visible);
    // The default is the opposite of what is expected, so a value that was never stored fails the
    // test. In the "show" row, for example, a missing key would read false where true is wanted.
    QCOMPARE(Kelvo::Setting::Settings(SettingKey::UserType, kDemoUser)
                 .value(SettingKey::SessionPlexaPaneOpen, !visible)
                 .toBool(),
             visible);
    // The UI is brought up exactly once, and with false as its argument. A caller who asks for the
    // controls to come forward gets true instead, as shownCallControlsAndDialpad() checks.
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().first().toBool(), false);
    QVERIFY(callUi()->isUiVisible());
}

void tst_SessionUiServices::portalEventForNoCallChangesNothing()
{
    const bool before = callUi()->isPlexaVisible();
    // The event asks for the opposite of the present state, so that it would be noticed if it were
    // applied to the running call.
    QVERIFY(
        dispatch({{"kind", "plexaVisibility"}, {"call", "no-such-call"}, {"visible", !before}}));
    // No change is something that cannot be waited for: the queue has to run empty first, and only
    // then does the comparison say anything.
    QVERIFY(settleEvents());
    QCOMPARE(callUi()->isPlexaVisible(), before);
}

void tst_SessionUiServices::queriesOnUnknownCallsAnswerNo_data()
{
    // The real call number is known only at run time, so a row gives a distance from it. An offset
    // of 0 means that callId is used as it stands.
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("callId");
    QTest::newRow("another number") << 1000 << 0;
    QTest::newRow("negative") << 0 << -1;
}

void tst_SessionUiServices::queriesOnUnknownCallsAnswerNo()
{
    QFETCH(int, offset);
    QFETCH(int, callId);
    // With a running call numbered 7, the first row asks for 1007; the second asks for -1.
    const int id = offset ? callNumber() + offset : callId;
    QVERIFY(!manager()->getCommsUiDataForCallId(id));
    QVERIFY(!manager()->isCallUiVisible(id));
    QVERIFY(!manager()->ensureCommunicationControlsAreVisible(id, true));
    QVERIFY(!manager()->activateDialpad(id));
    // An unknown id must not fall back to the running call and open its dial pad.
    QVERIFY(!callUi()->isDialpadVisible());
}

// The call's tab shows: its controls are in view (and come forward when
// asked), its dial pad opens.
void tst_SessionUiServices::shownCallControlsAndDialpad()
{
    const int id = callNumber();
    QCOMPARE(manager()->getCommsUiDataForCallId(id), callUi());
    QVERIFY(manager()->isCallUiVisible(id));
    QSignalSpy shown(callUi(), qOverload<bool>(&CommunicationSessionUiData::showAndActivateWindow));
    // Without the activate flag the manager only answers: the UI is already in view, and the spy
    // stays at 0. With the flag, the next call emits the signal once, with true.
    QVERIFY(manager()->ensureCommunicationControlsAreVisible(id, false));
    QCOMPARE(shown.size(), 0);
    QVERIFY(manager()->ensureCommunicationControlsAreVisible(id, true));
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().first().toBool(), true);
    QVERIFY(manager()->activateDialpad(id));
    QVERIFY(callUi()->isDialpadVisible());
    // The dial pad flag changes at once, but the QML item that draws it may come later, hence the
    // retry.
    QTRY_VERIFY(
        findShown(application()->getMainWindow()->contentItem(), QStringLiteral("dialpadDisplay")));
    callUi()->setDialpadVisible(false);
}

void tst_SessionUiServices::hiddenCallIsBroughtUpOnlyOnRequest_data()
{
    QTest::addColumn<bool>("showOutgoing");
    QTest::addColumn<bool>("activate");
    QTest::addColumn<bool>("expected");
    // Sessions are shown at once in this row, so the missing request alone accounts for the
    // refusal. The last row turns that round: the request is made, but the configuration holds the
    // audio call back.
    QTest::newRow("not asked") << true << false << false;
    QTest::newRow("asked, sessions shown") << true << true << true;
    QTest::newRow("asked, audio call not shown") << false << true << false;
}

// An audio call whose UI is hidden: only a request brings it up, and only
// when the configuration shows sessions at once (item 109).
void tst_SessionUiServices::hiddenCallIsBroughtUpOnlyOnRequest()
{
    QFETCH(bool, showOutgoing);
    QFETCH(bool, activate);
    QFETCH(bool, expected);
    QVERIFY(dispatch(
        {{"kind", "configUpdated"}, {"configuration", QJsonObject{{"109", showOutgoing}}}}));
    // The new configuration has to be taken in before the manager is asked, or the answer would
    // rest on the previous row's value.
    QVERIFY(settleEvents());
    const int id = callNumber();
    // A precondition of the last row, whose refusal is expected for an audio call.
    QVERIFY(callUi()->getSession()->isOnlyAudioCall());
    callUi()->setUiVisible(false);
    QCOMPARE(manager()->ensureCommunicationControlsAreVisible(id, activate), expected);
    // Even where the manager has just answered true, the call still counts as hidden here: the
    // answer does not wait for the visible flag to change.
    QVERIFY(!manager()->isCallUiVisible(id));
    QVERIFY(!manager()->activateDialpad(id));
    callUi()->setUiVisible(true);
}

bool tst_SessionUiServices::configure(const QJsonObject &items)
{
    if (!dispatch({{"kind", "configUpdated"}, {"configuration", items}}))
        return false;
    return settleEvents();
}

void tst_SessionUiServices::prepareWindows(bool callUiShown)
{
    QML::MainWindow *window = application()->getMainWindow();
    // Going back to the contacts gives the active view a known value, against which
    // startedCallBringsUpItsControls() later detects a switch to the dial pad.
    window->showContactList();
    window->hide();
    QTRY_VERIFY(!window->isVisible());
    callUi()->setDialpadVisible(false);
    callUi()->setUiVisible(callUiShown);
}

void tst_SessionUiServices::startedCallBringsUpItsControls_data()
{
    QTest::addColumn<QString>("policy");
    // False stands for a start signal with a number that no call has. The dial pad then opens in
    // the main window instead of in the call's tab, as the rows "hidden call, always" and "call
    // without a UI, always" show side by side.
    QTest::addColumn<bool>("callKnown");
    QTest::addColumn<bool>("callUiShown");
    QTest::addColumn<bool>("callDialpad");
    QTest::addColumn<bool>("mainDialpad");
    QTest::addColumn<bool>("mainShown");
    QTest::newRow("shown call, no policy") << "" << true << true << false << false << false;
    QTest::newRow("shown call, always") << "always" << true << true << true << false << false;
    QTest::newRow("hidden call, no policy") << "" << true << false << false << false << true;
    // Its tab comes up with the main window, then its own dial pad.
    QTest::newRow("hidden call, always") << "always" << true << false << true << false << true;
    QTest::newRow("hidden call, api, placed by the user")
        << "api" << true << false << false << false << true;
    QTest::newRow("shown call, api, placed by the user")
        << "api" << true << true << false << false << false;
    QTest::newRow("call without a UI, always")
        << "always" << false << false << false << true << true;
    QTest::newRow("call without a UI, no policy") << "" << false << false << false << false << true;
}

// A call's start shows the client when its UI is hidden, and its dial pad
// (the call's own, else the main window's) as the policy (item 110) allows.
void tst_SessionUiServices::startedCallBringsUpItsControls()
{
    QFETCH(QString, policy);
    QFETCH(bool, callKnown);
    QFETCH(bool, callUiShown);
    QFETCH(bool, callDialpad);
    QFETCH(bool, mainDialpad);
    QFETCH(bool, mainShown);
    QVERIFY(configure({{"110", policy}}));
    prepareWindows(callUiShown);
    QML::MainWindow *window = application()->getMainWindow();
    // A pending minimise request is set up on purpose, since bringing up the window for a call
    // must not use it up.
    window->setNeedsToMinimize(true);
    const QString before = window->getActiveView();
    // The signal is emitted by hand on the controller, so no second call is needed. An unknown
    // call is made by adding 1000 to the real number.
    emit application()->getClient()->currentSession()->commsSessionController()->callStarting(
        callKnown ? callNumber() : callNumber() + 1000);
    QTRY_COMPARE(window->isVisible(), mainShown);
    QCOMPARE(callUi()->isDialpadVisible(), callDialpad);
    // The main window's dial pad is recognised by the active view having moved away from the
    // contacts that prepareWindows() left there.
    QCOMPARE(window->getActiveView() != before, mainDialpad);
    QVERIFY2(window->needsToMinimize(), "the minimise request is kept");
    // Undoes the minimise request and the hidden windows, so that the next row does not inherit
    // them.
    window->setNeedsToMinimize(false);
    window->show();
    callUi()->setUiVisible(true);
    callUi()->setDialpadVisible(false);
}

void tst_SessionUiServices::answeredCallRaisesTheMainWindowOnlyWhenItsUiStaysHidden_data()
{
    QTest::addColumn<bool>("showAtOnce");
    QTest::addColumn<bool>("callUiShown");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("callBroughtForward");
    // -1: the call's own UI comes forward, wherever it is shown.
    QTest::addColumn<int>("mainShown");
    QTest::newRow("shown call, answered") << false << true << true << 1 << -1;
    QTest::newRow("shown call, not answered") << false << true << false << 0 << 0;
    QTest::newRow("hidden audio call, answered") << false << false << true << 0 << 1;
    QTest::newRow("hidden audio call, not answered") << false << false << false << 0 << 0;
    QTest::newRow("hidden call shown at once, not answered") << true << false << false << 0 << 0;
    QTest::newRow("hidden call shown at once, answered") << true << false << true << 0 << 0;
}

// The session reports the call's start with whether the user answered it;
// a call that was not answered never raises the main window.
void tst_SessionUiServices::answeredCallRaisesTheMainWindowOnlyWhenItsUiStaysHidden()
{
    QFETCH(bool, showAtOnce);
    QFETCH(bool, callUiShown);
    QFETCH(bool, accepted);
    QFETCH(int, callBroughtForward);
    QFETCH(int, mainShown);
    // Item 110 is emptied so that no dial pad policy left by the previous function plays a part;
    // only item 109 varies between the rows.
    QVERIFY(configure({{"109", showAtOnce}, {"110", ""}}));
    prepareWindows(callUiShown);
    QSignalSpy forward(callUi(),
                       qOverload<bool>(&CommunicationSessionUiData::showAndActivateWindow));
    // This is the session's signal, which also carries whether the user answered; the one in
    // startedCallBringsUpItsControls() belongs to the controller and has the number alone.
    emit application()->getClient()->currentSession()->callStarting(callNumber(), accepted);
    QVERIFY(settleEvents());
    if (mainShown >= 0)
        QCOMPARE(application()->getMainWindow()->isVisible(), mainShown == 1);
    QCOMPARE(forward.size(), callBroughtForward);
    // Passes when nothing was emitted; if the call did come forward, the first emission must have
    // carried true.
    QCOMPARE(forward.isEmpty() || forward.first().first().toBool(), true);
    application()->getMainWindow()->show();
    callUi()->setUiVisible(true);
}

// The add-participant panel of the call's tab calls the typed number and
// closes with its tool tip; the merge makes one call of the user, Lars and
// Front Desk.
void tst_SessionUiServices::addParticipantPanelOfTheTabCallsAndMerges()
{
    CommunicationSessionUiData *uiData = callUi();
    // QPointer turns null when its session is deleted. The merge is expected to delete the added
    // session and keep this one.
    QPointer<Kelvo::Controllers::CommunicationSession> first = uiData->getSession();
    const QString firstCall = first->getCall()->getCallId();
    // Drops the requests of earlier functions, so that the count of dials at the end covers the
    // panel's call alone.
    m_Scenario->clearJournal();
    uiData->setAddParticipantsVisible(true);
    QQuickItem *panel = nullptr;
    // The assignment inside the macro is repeated on each try, so panel holds the item once the
    // wait succeeds.
    QTRY_VERIFY(panel = findShown(application()->getMainWindow()->contentItem(),
                                  QStringLiteral("addParticipantWidget")));
    panel->setProperty("searchText", QStringLiteral("+47 22 40 10 00"));
    // The pointer rests on "Call": its tool tip shows, and goes with the panel.
    QVERIFY(
        QMetaObject::invokeMethod(panel, "showTooltip", Q_ARG(QString, QStringLiteral("Call"))));
    QQuickItem *content = application()->getMainWindow()->contentItem();
    QTRY_VERIFY(findShown(content, QStringLiteral("mainWindowTooltip")));
    QVERIFY(QMetaObject::invokeMethod(panel, "doActionForButtonPress"));
    QVERIFY(!uiData->isAddParticipantsVisible());
    QTRY_VERIFY(!findShown(content, QStringLiteral("mainWindowTooltip")));
    Kelvo::Controllers::CommsSessionController *calls
        = application()->getClient()->currentSession()->commsSessionController();
    QTRY_COMPARE(calls->sessions().size(), 2);
    QPointer<Kelvo::Controllers::CommunicationSession> added = calls->sessions().last();
    // The added call has to be connected before the two can be merged.
    QTRY_VERIFY(added->getCall()
                && added->getCall()->getCallState() == Kelvo::MediaEngine::CallBasePtr::InACall);
    QVERIFY(first->isBeingAddedToConference());
    // The first session is both the receiver and the argument. Afterwards the added session is
    // gone, and the first call's id lists both parties.
    first->addToConference(first);
    QTRY_VERIFY(!added);
    QTRY_COMPARE(m_Scenario->callParties(firstCall),
                 (QStringList{QStringLiteral("lars.berg"), QStringLiteral("frontdesk")}));
    QVERIFY(first->isGroup());
    QVector<QJsonObject> dials;
    for (const QJsonObject &entry : m_Scenario->journal())
        if (entry.value(QStringLiteral("request")).toString() == QLatin1String("dial"))
            dials << entry.value(QStringLiteral("args")).toObject();
    QCOMPARE(dials.size(), 1);
    // The number typed as "+47 22 40 10 00" is dialled without its spaces, once, and the request
    // names the first call as the one it is to join.
    QCOMPARE(dials.first().value(QStringLiteral("to")).toString(), QStringLiteral("+4722401000"));
    QCOMPARE(dials.first().value(QStringLiteral("conferenceFor")).toString(), firstCall);
}

// The X server must run before the application object exists, because that object connects to the
// display when it is built; without a server the process ends with 1 and no test runs. Locals are
// destroyed in reverse order: the test with its scenario first, then the application, and the
// server last.
PELLAM_TEST_ENTRY(int argc, char *argv[])
{
    XvfbServer server;
    if (!server.startForThisProcess())
        return 1;
    // Keeps a value from the caller's environment from reaching the run.
    qunsetenv("KELVO_WORLD_FILE");
    // The renderer has to be chosen before the first Qt Quick window is created.
    ProcessEntry::configureRenderer(ProcessEntry::argumentList(argc, argv));
    ProcessEntry::applySceneGraphBackend();
    NimbraApplication application(argc, argv);
    tst_SessionUiServices test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_session_ui_services.moc"
