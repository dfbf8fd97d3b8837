// The main window's menu-bar rows over a signed-in simulated session: what
// each row triggers, the votes that the session's state casts, the rows
// whose objects are missing, and leaving the program through the menu.
#include "services_fixture.h"
#include "testlib_environment.h"
#include "window_frames.h"

#include "../shell/full_client_session.h"

#include "Providers/menu_action_provider.h"
#include "Utils/ContextMenus/menu_handler.h"
#include "Utils/Menu/menu_bar_handler.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/MenuBar/action_id.h"
#include "Utils/MenuBar/menu_id.h"
#include "libqml/components/login_window.h"
#include "libqml/components/mainwindow.h"

#include <kelvo/media_engine/call_controller_base.h>
#include <kelvo/media_engine/i_media_handler_audio.h>
#include <kelvo/my_room/controller.h>
#include <kelvo/sessions/sub_session.h>
#include <kelvo/setting/settings.h>
#include <kelvo/webcollab/webcollab_new.h>
#include <quor/log_capture.h>

#include <QtCore/QDir>
#include <QtCore/QRegularExpression>
#include <QtGui/QScreen>
#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>

using FullClientSession::loginWindows;
using FullClientSession::requestArguments;
using Quor::Core::Logging::LogCapture;
using Utils::Menu::MenuItem;
using Utils::MenuBar::ActionId;
using Utils::MenuBar::MenuId;

namespace {

// main() looks for this switch. exitEndsTheProcess() starts its own executable with it, and that
// second process then runs quitThroughTheMenu() instead of the tests.
const char *const kQuitThroughTheMenu = "--quit-through-the-menu";

// Server configuration: 11 presence, 87 My Room, 114 audio calls, 142 voice
// mail, 146 chat history, 175 directory, 177 team telephony, 209 and 212
// checking for updates, 251 call history, 372 chat and presence, 481 group
// messaging.
QMap<int, QVariant> configuration(const QMap<int, QVariant> &changes = {})
{
    // The twelve items start switched on. Item 213, which the update tests add, is not among them,
    // so a plain configuration() leaves it unset.
    QMap<int, QVariant> items{{11, true},  {87, true},  {114, true}, {142, true},
                              {146, true}, {175, true}, {177, true}, {209, true},
                              {212, true}, {251, true}, {372, true}, {481, true}};
    // Inserting replaces the value under an existing key and adds a new one: {212: false} turns a
    // base item off, {213: true} adds a thirteenth item.
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        items.insert(it.key(), it.value());
    return items;
}

// Asked of the application on each call and not kept, since the window is gone after signing out.
// init(), the sign-in wait and the sign-out test rely on getting null then.
QML::MainWindow *mainWindow()
{
    return ServicesFixture::application()->getMainWindow();
}

// Null when there is no main window, so tests check the result before they use it. Rows that are
// known by a MenuId, such as the My Room invitations, have to be fetched from the handler itself.
MenuItem *row(ActionId::Value id)
{
    QML::MainWindow *window = mainWindow();
    return window ? window->getMenuBarHandler()->getMenuItem(id) : nullptr;
}

// Needs a main window, which is not checked here. A missing root or view item gives an empty
// string, so a comparison with a view name fails instead of crashing.
QString activeView()
{
    QQuickItem *root = mainWindow()->rootObject();
    QQuickItem *view = root ? root->findChild<QQuickItem *>(QStringLiteral("activeView")) : nullptr;
    return view ? view->state() : QString();
}

QString withoutMnemonics(QString text)
{
    // Removes an ampersand unless another one follows it. "&My Room" becomes "My Room", while in
    // "A && B" the first ampersand stays and the second goes, which leaves "A & B".
    return text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
}

// Builds the JSON that dispatch() hands to the scenario. For example, "callEnded" with {call:
// "call"} gives {call: "call", kind: "callEnded"}.
QJsonObject serverEvent(const QString &kind, const QJsonObject &fields = {})
{
    QJsonObject json = fields;
    // Inserted last, so the kind passed as an argument wins over a "kind" among the fields.
    json.insert(QStringLiteral("kind"), kind);
    return json;
}

} // namespace

// The tests share one application and one scenario, and Qt Test runs the slots in the order of
// their declaration. What a test leaves behind, such as a call, a share or a lost chat session, is
// therefore still there for the next one unless it is undone or a new sign-in follows. init()
// restores a missing main window and empties the journal before each test function and each data
// row.
class tst_MenuBarWiring : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void showPairsRaiseTheWindowAndSwitchTheView_data();
    void showPairsRaiseTheWindowAndSwitchTheView();
    void recipes_data();
    void recipes();
    void newContactAndGroupFollowTheChatSession();
    void muteFollowsTheCallInProgress();
    void volumeUpStopsAtTheMaximum();
    void myRoomStartsTheOwnRoom();
    void crossLaunchRoomNamesTheMyRoomRows();
    void teamTelephonyFollowsTheBusyLampField();
    void checkForUpdatesFollowsConfigurationCallsAndShares_data();
    void checkForUpdatesFollowsConfigurationCallsAndShares();
    void ownShareDisablesCheckForUpdates();
    void rowsWithoutTheirObjectStayUnconnected();
    void windowMenuOpensInTheMainWindow();
    void signOutBringsBackTheLoginWindow();
    void exitEndsTheProcess();

private:
    // Signs in with the given configuration items; extra carries further fields for the fixture's
    // sign-in, such as the "system" object with the administrator flag. False when the sign-in
    // fails or the window does not appear in time.
    bool signIn(const QMap<int, QVariant> &items, const QJsonObject &extra = {});
    void dispatch(const QJsonObject &json);

    // Created in initTestCase(), because it needs the running application's client. It plays the
    // server for the whole run: it sends events, makes requests fail and keeps the journal that
    // requestArguments() reads.
    std::unique_ptr<Kelvo::Sim::Scenario> m_Scenario;
};

bool tst_MenuBarWiring::signIn(const QMap<int, QVariant> &items, const QJsonObject &extra)
{
    if (!ServicesFixture::signIn(*m_Scenario, items, {}, extra))
        return false;
    // A successful sign-in is not enough for tests that trigger rows and look at the window, so
    // this waits up to 30 seconds until it is exposed. The lambda checks for null because the
    // window may not exist at the first tries.
    return QTest::qWaitFor([] { return mainWindow() && mainWindow()->isExposed(); }, 30000);
}

void tst_MenuBarWiring::dispatch(const QJsonObject &json)
{
    QString error;
    // A failed check leaves only this helper, not the test that called it. The failure is
    // recorded, yet the caller goes on with its next line.
    QVERIFY2(m_Scenario->dispatch(json, &error), qPrintable(error));
}

void tst_MenuBarWiring::initTestCase()
{
    // Asked and answered before: no question over the window.
    Kelvo::Setting::Settings().setValue(Kelvo::Setting::SettingKey::DefaultCallingApplicationAnswer,
                                        true);
    // Has to come before signIn(), which dereferences the scenario.
    m_Scenario
        = std::make_unique<Kelvo::Sim::Scenario>(*ServicesFixture::application()->getClient());
    QVERIFY(signIn(configuration()));
}

void tst_MenuBarWiring::init()
{
    // True after signOutBringsBackTheLoginWindow(), which leaves no main window for the test that
    // follows. If signing in again fails, Qt Test does not run the test function.
    if (!mainWindow())
        QVERIFY(signIn(configuration()));
    // Done after the sign-in, so that requests journaled during it are dropped too. Tests that
    // compare whole request lists or count requests depend on this.
    m_Scenario->clearJournal();
}

// Each show pair raises the window and then shows its view; the call
// history takes its filter from the row.
void tst_MenuBarWiring::showPairsRaiseTheWindowAndSwitchTheView_data()
{
    // The action id travels as an int and is cast back in the test, so the enumeration needs no
    // registration as a meta type.
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("view");
    QTest::addColumn<QString>("screen");
    // A TimelineFilter value, or -1 for views where the filter is not checked.
    QTest::addColumn<int>("filter");
    QTest::newRow("Contacts") << int(ActionId::EOpenContacts) << "contactsView"
                              << "contacts" << -1;
    QTest::newRow("Enterprise Directory")
        << int(ActionId::EOpenEnterpriseDirectory) << "directoryView"
        << "directory" << -1;
    QTest::newRow("Show Chats") << int(ActionId::EShowChats) << "chatHistoryView"
                                << "chat-history" << -1;
    // Calls and voicemail open the same view and report the same screen name; the filter column is
    // what tells the two rows apart.
    QTest::newRow("Show Calls") << int(ActionId::EShowCalls) << "callHistoryView"
                                << "history" << int(Kelvo::Models::TimelineFilter::Call);
    QTest::newRow("Show Voicemail") << int(ActionId::EShowVoiceMails) << "callHistoryView"
                                    << "history" << int(Kelvo::Models::TimelineFilter::VoiceMail);
    QTest::newRow("Dialpad") << int(ActionId::EShowDialpad) << "dialpadView"
                             << "dialpad" << -1;
}

void tst_MenuBarWiring::showPairsRaiseTheWindowAndSwitchTheView()
{
    QFETCH(int, id);
    QFETCH(QString, view);
    QFETCH(QString, screen);
    QFETCH(int, filter);
    QML::MainWindow *window = mainWindow();
    // Start elsewhere, with the window hidden.
    view == QLatin1String("dialpadView") ? window->showContactList() : window->showDialpad();
    // The row has to show the window itself. Left visible, the window would pass the isVisible()
    // check below without the row doing anything.
    window->hide();
    // Cleared again after init(), because the preparation has just switched the view and its own
    // requests must not count for the row.
    m_Scenario->clearJournal();
    MenuItem *item = row(ActionId::Value(id));
    QVERIFY(item);
    QVERIFY(item->isEnabled());

    // Starts after the preparation, so the log line checked below comes from the row.
    LogCapture capture;
    item->trigger();
    QVERIFY(capture.contains(QStringLiteral("activating view: ") + view));
    // Compared without waiting: the view has to be switched by the time trigger() returns. The
    // request to the server further down is waited for.
    QCOMPARE(activeView(), view);
    QVERIFY(window->isVisible());
    if (filter >= 0)
        QCOMPARE(int(window->getTimelineFilterFlag()), filter);
    // Looks for the entry among the screenView requests instead of comparing the whole list, so
    // other reports of that kind do not disturb the check.
    QTRY_VERIFY(requestArguments(*m_Scenario, QStringLiteral("screenView"))
                    .contains(QJsonObject{{QStringLiteral("name"), screen}}));
}

// Rows whose receiver is the server (a journaled request) or one of the
// menu handler's signals; the delete row reaches it after the menu closed.
void tst_MenuBarWiring::recipes_data()
{
    QTest::addColumn<int>("id");
    // Name of the request expected in the server's journal. Rows that end in a signal leave it
    // empty, and the test then skips the journal.
    QTest::addColumn<QString>("request");
    QTest::addColumn<QJsonObject>("args");
    // Signature of the menu handler's signal, or empty for rows that send a request; without one
    // no spy is created.
    QTest::addColumn<QByteArray>("handlerSignal");
    QTest::addColumn<bool>("queued");
    // Arguments of a clearMissed request: seen("calls") gives {kind: "calls"}.
    auto seen = [](const char *kind) { return QJsonObject{{QStringLiteral("kind"), kind}}; };
    QTest::newRow("Mark Chat as Viewed") << int(ActionId::EMarkChatAsViewed) << "clearMissed"
                                         << seen("chats") << QByteArray() << false;
    QTest::newRow("Mark Call as Viewed") << int(ActionId::EMarkCallAsViewed) << "clearMissed"
                                         << seen("calls") << QByteArray() << false;
    QTest::newRow("Mark Voicemail as Viewed")
        << int(ActionId::EMarkVoiceMailAsViewed) << "clearMissed" << seen("voicemails")
        << QByteArray() << false;
    QTest::newRow("Mark All as Viewed") << int(ActionId::EMarkAllHistoryAsViewed) << "clearMissed"
                                        << seen("all") << QByteArray() << false;
    QTest::newRow("Check for Updates")
        << int(ActionId::ECheckForUpdates) << "fetchConfigTriggeredByMenu" << QJsonObject()
        << QByteArray() << false;
    // SIGNAL() puts a marker in front of the signature, and the string constructor of QSignalSpy
    // expects it. A bare "newContactTriggered()" would not give a valid spy.
    QTest::newRow("New Contact") << int(ActionId::ENewContact) << QString() << QJsonObject()
                                 << QByteArray(SIGNAL(newContactTriggered())) << false;
    QTest::newRow("New Group") << int(ActionId::ENewGroup) << QString() << QJsonObject()
                               << QByteArray(SIGNAL(addGroupTriggered())) << false;
    QTest::newRow("New Chat") << int(ActionId::ENewChat) << QString() << QJsonObject()
                              << QByteArray(SIGNAL(newChatTriggered())) << false;
    QTest::newRow("Change Profile Photo")
        << int(ActionId::EChangeProfilePhoto) << QString() << QJsonObject()
        << QByteArray(SIGNAL(changeAvatarTriggered())) << false;
    QTest::newRow("Clear Profile Photo")
        << int(ActionId::EClearProfilePhoto) << QString() << QJsonObject()
        << QByteArray(SIGNAL(clearAvatarTriggered())) << false;
}

void tst_MenuBarWiring::recipes()
{
    QFETCH(int, id);
    QFETCH(QString, request);
    QFETCH(QJsonObject, args);
    QFETCH(QByteArray, handlerSignal);
    QFETCH(bool, queued);
    MenuItem *item = row(ActionId::Value(id));
    QVERIFY(item);
    // Waits, because a row's state can depend on events that arrive after the window does. New
    // Contact and New Group, for instance, follow the chat sub-session.
    QTRY_VERIFY(item->isEnabled());
    // Created before the trigger, since a spy counts only what is emitted during its lifetime.
    std::unique_ptr<QSignalSpy> spy;
    if (!handlerSignal.isEmpty())
        spy = std::make_unique<QSignalSpy>(mainWindow()->getMenuBarHandler()->getMenuHandler(),
                                           handlerSignal.constData());

    {
        // What the window makes of the handler's signals (a file dialog for
        // the photo) is not this test's.
        const QSignalBlocker quietWindow(mainWindow());
        // The blocker silences what the main window emits, not the menu handler, so the spy still
        // sees the handler's signal. The block scope ends the silence before the waiting below
        // begins.
        item->trigger();
    }
    if (spy)
        QCOMPARE(spy->count(), queued ? 0 : 1);
    if (spy && queued)
        QTRY_COMPARE(spy->count(), 1);
    // Compares the whole list: exactly one request of this name with exactly these arguments. A
    // second one, or an extra argument, fails the test.
    if (!request.isEmpty())
        QTRY_COMPARE(requestArguments(*m_Scenario, request), QList<QJsonObject>() << args);
}

// Disabled while the chat sub-session is down, enabled while it is up.
void tst_MenuBarWiring::newContactAndGroupFollowTheChatSession()
{
    MenuItem *newContact = row(ActionId::ENewContact);
    MenuItem *newGroup = row(ActionId::ENewGroup);
    QVERIFY(newContact && newGroup);
    QTRY_VERIFY(newContact->isEnabled() && newGroup->isEnabled());
    m_Scenario->subSessionState(Kelvo::Sessions::SubSession::XMPP, false);
    QTRY_VERIFY(!newContact->isEnabled());
    // Not waited for: once New Contact is seen disabled, New Group has to be disabled as well.
    QVERIFY(!newGroup->isEnabled());
    // Besides checking the way back, this leaves the chat session up for the tests that follow on
    // the same sign-in.
    m_Scenario->subSessionState(Kelvo::Sessions::SubSession::XMPP, true);
    QTRY_VERIFY(newContact->isEnabled() && newGroup->isEnabled());
}

// Checkable, enabled while a call is in progress; checking mutes through the
// server, and a mute from elsewhere checks the row.
void tst_MenuBarWiring::muteFollowsTheCallInProgress()
{
    MenuItem *mute = row(ActionId::EMuteMicrophone);
    QVERIFY(mute);
    QVERIFY(mute->isCheckable());
    // No call has been reported to this session yet, so the row starts out disabled.
    QVERIFY(!mute->isEnabled());

    // The id given here is the one that callEnded has to name at the end of the test.
    dispatch(serverEvent(QStringLiteral("activeCall"),
                         {{QStringLiteral("id"), QStringLiteral("call")},
                          {QStringLiteral("with"), QStringLiteral("+4940123456")}}));
    QTRY_VERIFY(mute->isEnabled());
    QVERIFY(!mute->isChecked());
    mute->trigger();
    QTRY_COMPARE(requestArguments(*m_Scenario, QStringLiteral("setMute")).size(), 1);
    QCOMPARE(requestArguments(*m_Scenario, QStringLiteral("setMute"))
                 .first()
                 .value(QStringLiteral("muted")),
             QJsonValue(true));
    // Set by the trigger itself. The events below then move the check mark without a trigger:
    // false clears it, true sets it again.
    QVERIFY(mute->isChecked());

    dispatch(serverEvent(QStringLiteral("microphoneMuted"), {{QStringLiteral("muted"), false}}));
    QTRY_VERIFY(!mute->isChecked());
    dispatch(serverEvent(QStringLiteral("microphoneMuted"), {{QStringLiteral("muted"), true}}));
    QTRY_VERIFY(mute->isChecked());

    // A refused mute leaves the row as the call is.
    m_Scenario->failNext(QStringLiteral("setMute"), 500, QStringLiteral("No."));
    // The row is checked at this point. The trigger unchecks it at once, before the server has
    // answered; the refusal with status 500 then brings the check mark back. The check right after
    // the trigger sees the first step, the waiting one the second.
    mute->trigger();
    QVERIFY(!mute->isChecked());
    QTRY_VERIFY(mute->isChecked());

    // Ends the call, so that tests on the same session do not start with one in progress.
    dispatch(serverEvent(QStringLiteral("callEnded"),
                         {{QStringLiteral("call"), QStringLiteral("call")}}));
    QTRY_VERIFY(!mute->isEnabled());
}

void tst_MenuBarWiring::volumeUpStopsAtTheMaximum()
{
    MenuItem *volumeUp = row(ActionId::EVolumeUp);
    QVERIFY(volumeUp);
    Kelvo::MediaEngine::IMediaHandlerAudio *audio
        = ServicesFixture::session()->getMediaCallController()->GetMediaHandlerAudio();
    // One below the maximum, so a single trigger has to land on it exactly: s_MaxVolume - 1
    // becomes s_MaxVolume, and the row goes from enabled to disabled. One volumeDown() enables it
    // again. None of these checks wait, so the row has to follow the volume directly.
    audio->setOutputVolume(Kelvo::MediaEngine::IMediaHandlerAudio::s_MaxVolume - 1);
    QVERIFY(volumeUp->isEnabled());
    volumeUp->trigger();
    QCOMPARE(audio->getOutputVolume(), Kelvo::MediaEngine::IMediaHandlerAudio::s_MaxVolume);
    QVERIFY(!volumeUp->isEnabled());
    audio->volumeDown();
    QVERIFY(volumeUp->isEnabled());
}

void tst_MenuBarWiring::myRoomStartsTheOwnRoom()
{
    MenuItem *myRoom = row(ActionId::EOpenMyRoom);
    QVERIFY(myRoom);
    // The controller becomes ready some time after the sign-in, and the row is triggered only once
    // it is.
    QTRY_VERIFY(ServicesFixture::session()->myroomController()->isReady());
    myRoom->trigger();
    const QList<QJsonObject> ownRoom{QJsonObject{{QStringLiteral("room"), QString()}}};
    // The whole list is compared, so the row must start the room exactly once. For the session
    // request that follows, only the number is checked.
    QTRY_COMPARE(requestArguments(*m_Scenario, QStringLiteral("startMyRoom")), ownRoom);
    QTRY_COMPARE(requestArguments(*m_Scenario, QStringLiteral("createMyRoomSession")).size(), 1);
}

void tst_MenuBarWiring::crossLaunchRoomNamesTheMyRoomRows()
{
    Providers::MenuActionProvider *provider
        = ServicesFixture::application()->getMenuActionProvider();
    Utils::MenuBarHandler *handler = mainWindow()->getMenuBarHandler();
    // The test emits the provider's signal itself, so no other application has to run. The texts
    // are compared right after it, which means the rows must be renamed before emit returns.
    emit provider->crosslaunchActivationChanged(true);
    QCOMPARE(withoutMnemonics(row(ActionId::EOpenMyRoom)->getText()),
             QStringLiteral("Vyzio Personal Room"));
    QCOMPARE(withoutMnemonics(handler->getMenuItem(MenuId::EMyRoomInvitations)->getText()),
             QStringLiteral("Vyzio Personal Room Invitations"));
    // Checks the way back and also restores the usual names for the tests that follow.
    emit provider->crosslaunchActivationChanged(false);
    QCOMPARE(withoutMnemonics(row(ActionId::EOpenMyRoom)->getText()), QStringLiteral("My Room"));
}

// Enabled (no vote) until the service is first offered, then as the holder says.
void tst_MenuBarWiring::teamTelephonyFollowsTheBusyLampField()
{
    // Signs in again instead of using the session at hand, so that the first check sees the row
    // before this test has reported anything about the service.
    QVERIFY(signIn(configuration()));
    MenuItem *teamTelephony = row(ActionId::ETeamTelephony);
    QVERIFY(teamTelephony);
    QVERIFY(teamTelephony->isEnabled());
    dispatch(serverEvent(QStringLiteral("blfAvailable"), {{QStringLiteral("available"), false}}));
    QTRY_VERIFY(!teamTelephony->isEnabled());
    dispatch(serverEvent(QStringLiteral("blfAvailable"), {{QStringLiteral("available"), true}}));
    QTRY_VERIFY(teamTelephony->isEnabled());
}

// Steps of the events that the session reports and the row's state after
// each: "call" and "end call", "share" and "end share", "config 209 off" and
// "config 209 on". Visible needs items 209 and 212 and the install rule,
// enabled needs no call and no share, whatever came last.
void tst_MenuBarWiring::checkForUpdatesFollowsConfigurationCallsAndShares_data()
{
    // Configuration items laid over the base set. The keys are strings here, as QVariantMap
    // requires, and the test turns them back into numbers.
    QTest::addColumn<QVariantMap>("changes");
    QTest::addColumn<bool>("administrator");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("states");
    // states: one "visible,enabled" pair of letters per step, v/- and e/-.
    QTest::newRow("offered") << QVariantMap() << true << true << QStringList() << QString();
    // Rows without steps check just the state after the sign-in, so their list of states is empty
    // as well.
    QTest::newRow("212 off") << QVariantMap{{"212", false}} << true << false << QStringList()
                             << QString();
    // Here 213 is on and the user is no administrator. This pair hides the row even though 209 and
    // 212 are both on.
    QTest::newRow("not installable")
        << QVariantMap{{"213", true}} << false << false << QStringList() << QString();
    // Ending the share must not enable the row while the call goes on. It stays disabled for three
    // steps, and only the end of the call makes it "ve". The next row does the same with the two
    // swapped.
    QTest::newRow("share ends during a call")
        << QVariantMap() << true << true << QStringList{"call", "share", "end share", "end call"}
        << "v- v- v- ve";
    QTest::newRow("call ends during a share")
        << QVariantMap() << true << true << QStringList{"share", "call", "end call", "end share"}
        << "v- v- v- ve";
    // Switching 209 off hides the row but leaves it enabled, hence "-e": the two properties are
    // independent. The last step repeats "on" during a call and expects "v-", since a
    // configuration update must not cancel what the call has disabled.
    QTest::newRow("configuration update")
        << QVariantMap() << true << true
        << QStringList{"config 209 off", "config 209 on", "call", "config 209 on"} << "-e ve v- v-";
    // Switching 209 on must not show a row that 213 hides from a user without administrator
    // rights, so it stays "-e".
    QTest::newRow("configuration update keeps the install rule")
        << QVariantMap{{"213", true}} << false << false << QStringList{"config 209 on"} << "-e";
}

void tst_MenuBarWiring::checkForUpdatesFollowsConfigurationCallsAndShares()
{
    QFETCH(QVariantMap, changes);
    QFETCH(bool, administrator);
    QFETCH(bool, visible);
    QFETCH(QStringList, steps);
    QFETCH(QString, states);
    QMap<int, QVariant> items;
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        items.insert(it.key().toInt(), it.value());
    // Each data row signs in afresh, so it starts from its own configuration and not from the
    // calls and updates of the row before.
    QVERIFY(signIn(configuration(items),
                   {{QStringLiteral("system"),
                     QJsonObject{{QStringLiteral("userIsAdministrator"), administrator}}}}));
    MenuItem *check = row(ActionId::ECheckForUpdates);
    QVERIFY(check);
    QCOMPARE(check->isVisible(), visible);
    // Holds for hidden rows too: visibility comes from the configuration, the enabled state from
    // calls and shares.
    QVERIFY(check->isEnabled());

    // Skipping empty parts matters for rows without steps: an empty string then gives an empty
    // list. Otherwise it would give one empty entry, and the comparison of sizes below would fail
    // with 1 against 0.
    const QStringList expected = states.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Keeps expected.at(i) in range within the loop, and catches a data row whose steps and states
    // do not match in number.
    QCOMPARE(expected.size(), steps.size());
    for (int i = 0; i < steps.size(); ++i) {
        const QString &step = steps.at(i);
        // Names the same id as the activeCall event below, so that "end call" ends the call that
        // "call" began.
        const QJsonObject call{{QStringLiteral("call"), QStringLiteral("update-call")}};
        if (step == QLatin1String("call"))
            dispatch(serverEvent(QStringLiteral("activeCall"),
                                 {{QStringLiteral("id"), QStringLiteral("update-call")},
                                  {QStringLiteral("with"), QStringLiteral("+4940654321")}}));
        else if (step == QLatin1String("end call"))
            dispatch(serverEvent(QStringLiteral("callEnded"), call));
        else if (step.endsWith(QLatin1String("share")))
            dispatch(
                serverEvent(QStringLiteral("shareState"),
                            {{QStringLiteral("active"), !step.startsWith(QLatin1String("end"))}}));
        else
            dispatch(serverEvent(
                QStringLiteral("configUpdated"),
                {{QStringLiteral("configuration"),
                  QJsonObject{{QStringLiteral("209"), step.endsWith(QLatin1String("on"))}}}}));
        // For "v-" the first letter asks for a visible row, and the second, not being an "e", for
        // a disabled one.
        const bool wantVisible = expected.at(i).at(0) == QLatin1Char('v');
        const bool wantEnabled = expected.at(i).at(1) == QLatin1Char('e');
        // Both properties have to match at the same moment, so one that is right only for a while
        // before the other does not pass.
        QTRY_VERIFY2(check->isVisible() == wantVisible && check->isEnabled() == wantEnabled,
                     qPrintable(QStringLiteral("after %1: visible %2, enabled %3")
                                    .arg(step)
                                    .arg(check->isVisible())
                                    .arg(check->isEnabled())));
    }
}

// The user's own share counts as a share event does.
void tst_MenuBarWiring::ownShareDisablesCheckForUpdates()
{
    MenuItem *check = row(ActionId::ECheckForUpdates);
    QVERIFY(check);
    // Only the enabled state is looked at here. In a full run the session is that of the last data
    // row above, whose configuration hides the row.
    QTRY_VERIFY(check->isEnabled());
    // Made directly by the test with the application's client, with no shareState event from the
    // server involved. The row has to react to startShare() and stopShare() on this object.
    Kelvo::Webcollab::WebcollabNew share(QStringLiteral("own-share"), QString(), true,
                                         ServicesFixture::application()->getClient());
    share.setState(Kelvo::Webcollab::WebcollabNew::Ready);
    share.startShare();
    QTRY_VERIFY(!check->isEnabled());
    share.stopShare();
    QTRY_VERIFY(check->isEnabled());
}

// A store without a menu handler, with rows of every kind: the rows whose
// objects are missing log why and stay unconnected.
void tst_MenuBarWiring::rowsWithoutTheirObjectStayUnconnected()
{
    Utils::MenuBarLayout layout(Utils::MenuBar::WindowContext::EMainWindow);
    QObject owner;
    // Has to exist before the rows are connected, as the reasons are logged within
    // connectMenuItem(). It collects over the whole test, so each check looks for a text of its
    // own.
    LogCapture capture;
    auto *store = new Utils::MenuBarHandler(layout, nullptr, &owner);
    auto *model = new Utils::Menu::MenuModel(&owner, 0);
    auto *newChat = model->createMenuItem(QStringLiteral("New Chat"));
    store->connectMenuItem(ActionId::ENewChat, newChat);
    QVERIFY(capture.contains(QStringLiteral("m_MenuHandler failed. break with failed assertion")));
    // Watches the handler of the real main window: the row of the store without a handler must not
    // reach that one either.
    QSignalSpy handlerSpy(mainWindow()->getMenuBarHandler()->getMenuHandler(),
                          SIGNAL(newChatTriggered()));
    newChat->trigger();
    QCOMPARE(handlerSpy.count(), 0);

    store->connectMenuItem(ActionId::Value(193), model->createMenuItem(QStringLiteral("none")));
    // 193 is the vocabulary's own invalid id.
    QVERIFY(
        capture.contains(QStringLiteral("invalid id: Utils::MenuBar::ActionId::Value(EInvalid)")));
    // 95 is not a named action, so the log shows the bare number, where 193 above appears by its
    // name EInvalid.
    store->connectMenuItem(ActionId::Value(95), model->createMenuItem(QStringLiteral("none")));
    QVERIFY(capture.contains(QStringLiteral("invalid id: Utils::MenuBar::ActionId::Value(95)")));
    QVERIFY(capture.contains(QStringLiteral("false failed")));

    // These last two rows need other objects than the menu handler: muting needs the session
    // manager, signing in the login window. The log names whichever is missing.
    store->connectMenuItem(ActionId::EMuteMicrophone,
                           model->createMenuItem(QStringLiteral("Mute")));
    QVERIFY(capture.contains(QStringLiteral("m_SessionMgr failed. break with failed assertion")));
    store->connectMenuItem(ActionId::ESignIn, model->createMenuItem(QStringLiteral("Sign In")));
    QVERIFY(
        capture.contains(QStringLiteral("getLoginWindow() failed. break with failed assertion")));
}

// The Window menu of the main window, opened from the menu bar.
void tst_MenuBarWiring::windowMenuOpensInTheMainWindow()
{
    QML::MainWindow *window = mainWindow();
    window->showNormal();
    window->resize(480, 640);
    window->requestActivate();
    // Keys reach the bar through the focused item, which only an active window has.
    QVERIFY(QTest::qWaitForWindowActive(window));
    // The menu opens as a window of its own, so it is looked for among all top-level windows of
    // the application. The list is fetched anew on each call, which lets the waiting check below
    // notice a popup that appears later.
    auto popupShown = [window] {
        const QWindowList windows = QGuiApplication::topLevelWindows();
        return std::any_of(windows.cbegin(), windows.cend(), [window](QWindow *shown) {
            return shown != window && shown->isVisible() && shown->type() == Qt::Popup;
        });
    };
    // Its mnemonic, as a user opens it from the keyboard.
    QTest::keyClick(window, Qt::Key_W, Qt::AltModifier);
    // A loaded machine may take seconds to show the first popup.
    QTRY_VERIFY_WITH_TIMEOUT(popupShown(), 15000);
    // Rendered before the picture is taken.
    QVERIFY(waitForPopupDrawn(window));
    QVERIFY(waitUntilStill(window));
    // Window id 0 grabs the whole screen. A picture of the main window alone would lack the menu,
    // which is a separate window.
    const QImage shot = window->screen()->grabWindow(0).toImage();
    // The folder has to exist, since saving an image does not create it; mkpath() also succeeds
    // when it is already there.
    QDir().mkpath(QStringLiteral(PELLAM_SCREENSHOT_DIR));
    QVERIFY(shot.save(QStringLiteral(PELLAM_SCREENSHOT_DIR "/main_window_window_menu.png")));
    // The list is a copy taken before anything is closed, so closing popups does not disturb the
    // loop. An open popup would otherwise stay in front of the tests that follow.
    const QWindowList windows = QGuiApplication::topLevelWindows();
    for (QWindow *popup : windows)
        if (popup->type() == Qt::Popup && popup->isVisible())
            popup->close();
}

// Sign out runs after the menu closed: the login window comes back.
void tst_MenuBarWiring::signOutBringsBackTheLoginWindow()
{
    MenuItem *signOut = row(ActionId::ESignOut);
    QVERIFY(signOut);
    signOut->trigger();
    // The window still exists right after the trigger, which shows that signing out is deferred.
    // The next line then waits for it to go.
    QVERIFY(mainWindow());
    QTRY_VERIFY(!mainWindow());
    // The check for an empty list comes first, because first() on an empty list is not allowed.
    QTRY_VERIFY(!loginWindows().isEmpty() && loginWindows().first()->isVisible());
}

// The same program signs in and chooses "Exit" from the menu bar; it ends
// with exit code 0.
void tst_MenuBarWiring::exitEndsTheProcess()
{
    // A home of its own, so that the two programs share no settings.
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    // Gives XDG_DATA_HOME the folder "data" under the temporary home, and likewise "config" and
    // "cache". Setting HOME alone would not do: where these variables are set in the inherited
    // environment, they take precedence over the defaults below HOME.
    for (const char *folder : {"DATA", "CONFIG", "CACHE"})
        environment.insert(QStringLiteral("XDG_%1_HOME").arg(QLatin1String(folder)),
                           home.filePath(QString::fromLatin1(folder).toLower()));
    // The runtime folder is created here, because programs expect the one named by XDG_RUNTIME_DIR
    // to exist already.
    QVERIFY(QDir(home.path()).mkpath(QStringLiteral("run")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("run")));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QLatin1String(kQuitThroughTheMenu)});
    QVERIFY(child.waitForStarted());
    // Two minutes cover the child's start, its sign-in and its own wait of up to 30 seconds for
    // the window.
    QVERIFY2(child.waitForFinished(120000), child.readAll().constData());
    // Checked apart from the exit code, which means nothing after a crash.
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QVERIFY2(child.exitCode() == 0, child.readAll().constData());
}

namespace {

// The child of exitEndsTheProcess: signs in, triggers "Exit" once the main
// window shows, and runs until the program ends.
int quitThroughTheMenu(ServicesFixture::Application &application)
{
    // Lives on this function's stack until exec() returns, so the simulated server stays there
    // while the program shuts down.
    Kelvo::Sim::Scenario scenario(*application.getClient());
    // Each failure returns a code of its own, so the parent's check for 0 fails and the code tells
    // the step: 2 for the sign-in, 3 for the window, 4 for the missing row.
    if (!ServicesFixture::signIn(scenario, configuration()))
        return 2;
    if (!QTest::qWaitFor([] { return mainWindow() && mainWindow()->isExposed(); }, 30000))
        return 3;
    MenuItem *quit = row(ActionId::EQuit);
    if (!quit)
        return 4;
    // Runs the trigger from the event loop that exec() starts. Quitting before the loop runs would
    // have no effect, and the program would then go on running. With the row as context object,
    // the call is dropped if the row is destroyed first.
    QTimer::singleShot(0, quit, &MenuItem::trigger);
    // The loop's result becomes the exit code of the child, where the parent expects 0.
    return application.exec();
}

} // namespace

// Runs either the tests or, with the quit switch, the child of exitEndsTheProcess(). Both get
// their application from runClient(), so the child signs in and quits in the same setup as the
// tests.
int main(int argc, char *argv[])
{
    setTestlibEnvironmentEarly();
    return ServicesFixture::runClient(
        argc, argv,
        [argc, argv](ServicesFixture::Application &application, const QStringList &arguments) {
            // Decided before qExec() sees the command line, since Qt Test does not know this
            // switch and would refuse it.
            if (arguments.contains(QLatin1String(kQuitThroughTheMenu)))
                return quitThroughTheMenu(application);
            tst_MenuBarWiring test;
            return QTest::qExec(&test, argc, argv);
        });
}

#include "tst_menu_bar_wiring.moc"
