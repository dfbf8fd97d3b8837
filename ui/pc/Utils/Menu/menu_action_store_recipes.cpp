// The recipes of the menu-bar rows that act on the session, the main window,
// the login window and the menu handler: what each row triggers and which
// state votes on it.
#include "menu_action_store.h"

#include "Utils/Menu/menu_item.h"
#include "Utils/VersionUpdate/version_update_ui_helper.h"
#include "Utils/aggregation_enabler.h"
#include "Utils/checked_connect.h"
#include "Utils/communication_session_ui_data.h"
#include "Utils/functor.h"
#include "Utils/menu_handler.h"
#include "libqml/components/login_window.h"
#include "libqml/components/mainwindow.h"

#include <kelvo/configuration/config.h>
#include <kelvo/contacts/blf_controller.h>
#include <kelvo/login_handler.h>
#include <kelvo/media_engine/call_controller_base.h>
#include <kelvo/models/timeline.h>
#include <kelvo/my_room/controller.h>
#include <kelvo/my_room/cross_launch_room_handler.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/sessions/sip/utils/blf_holder.h>
#include <kelvo/setting/settings.h>
#include <kelvo/utils/property_notifier.h>
#include <quor/checks.h>

using Kelvo::Configuration::ConfigItem;

// A recipe stops when an object it requires is missing; the row stays
// unconnected.
#define REQUIRE_OR_BREAK(object, text)                                                             \
    if (!(object)) {                                                                               \
        LOG_ERROR << text << " "                                                                   \
                  << "failed. break with failed assertion";                                        \
        return;                                                                                    \
    }

namespace Utils {

namespace {

using Kelvo::Utils::PropertyNotifier;
using MenuBar::ActionId;

// Server configuration items of checking for updates: offered, allowed, and
// installing without administrator rights refused.

// Values of "timelineFilterType" that the call history reads from its sender.
const int KCallsFilter = 1;
const int KVoiceMailsFilter = 2;

// Rows that the main window's menu handler answers with one of its signals.
struct MenuHandlerRow
{
    ActionId::Value id;
    void (MenuHandler::*signal)();
    // Without a menu handler the recipe stops (logged) rather than skipping
    // the one connection.
    bool required;
    // Runs on a later pass of the event loop, after the menu closed.
    bool queued;
    // Disabled while the chat sub-session is down.
    bool needsChatSession;
};

const MenuHandlerRow s_MenuHandlerRows[] = {
    {ActionId::ENewContact, &MenuHandler::newContactTriggered, true, false, true},
    {ActionId::ENewGroup, &MenuHandler::addGroupTriggered, true, false, true},
    {ActionId::ENewChat, &MenuHandler::newChatTriggered, true, false, false},
    {ActionId::EChangeProfilePhoto, &MenuHandler::changeAvatarTriggered, false, false, false},
    {ActionId::EClearProfilePhoto, &MenuHandler::clearAvatarTriggered, false, false, false},
    {ActionId::EDeleteContacts, &MenuHandler::removeContactsTriggered, false, true, false},
};

// Rows that raise the main window and then switch its view.
struct ShowPairRow
{
    ActionId::Value id;
    void (QML::MainWindow::*slot)();
    // The call history's filter, 0 for none.
    int timelineFilterType;
};

const ShowPairRow s_ShowPairRows[] = {
    {ActionId::ESearchContacts, &QML::MainWindow::setSearchFieldFocused, 0},
    {ActionId::EOpenContacts, &QML::MainWindow::showContactList, 0},
    {ActionId::EOpenEnterpriseDirectory, &QML::MainWindow::showEnterpriseDirectory, 0},
    {ActionId::EShowChats, &QML::MainWindow::showChatHistory, 0},
    {ActionId::EShowCalls, &QML::MainWindow::showCallHistory, KCallsFilter},
    {ActionId::EShowVoiceMails, &QML::MainWindow::showCallHistory, KVoiceMailsFilter},
    {ActionId::EShowDialpad, &QML::MainWindow::showDialpad, 0},
    {ActionId::EShowPlexa, &QML::MainWindow::showPlexa, 0},
};

// Rows that raise the main window and show one of its web-link views.
const ActionId::Value s_WebLinkRows[] = {ActionId::EShowWebLinks1, ActionId::EShowWebLinks2,
                                         ActionId::EShowWebLinks3, ActionId::EShowWebLinks4};

// Rows that mark a kind of history as seen.
struct MarkAsViewedRow
{
    ActionId::Value id;
    void (Kelvo::Models::Timeline::*slot)();
};

const MarkAsViewedRow s_MarkAsViewedRows[] = {
    {ActionId::EMarkChatAsViewed, &Kelvo::Models::Timeline::clearMissedChatItems},
    {ActionId::EMarkCallAsViewed, &Kelvo::Models::Timeline::clearMissedCalls},
    {ActionId::EMarkVoiceMailAsViewed, &Kelvo::Models::Timeline::clearUnreadVoiceMails},
    {ActionId::EMarkAllHistoryAsViewed, &Kelvo::Models::Timeline::clearMissedHistory},
};

template<typename Row, size_t N>
const Row *findRecipeRow(const Row (&rows)[N], ActionId::Value id)
{
    for (const Row &row : rows)
        if (row.id == id)
            return &row;
    return nullptr;
}

// The notifier's value is the row's enabled vote, now and on every change.
void voteEnabledByNotifier(Menu::MenuItem *menuItem, PropertyNotifier *notifier)
{
    AggregationEnabler *enabler = menuItem->getAggregator();
    enabler->setEnabledBySender(notifier->getAsBool(), notifier);
    CONNECT(notifier, qOverload<bool>(&PropertyNotifier::changed), enabler,
            &AggregationEnabler::setEnabled);
}

} // namespace

// Quit runs after the menu closed: the live meeting's window leaves its
// meeting, every other window reaches the application's action.
void MenuActionStore::connectQuitMenuItem(Menu::MenuItem *menuItem)
{
    CommunicationSessionUiData *uiData = getCommsUiData();
    if (Kelvo::Setting::Settings::isLiveMeetingVariant() && uiData) {
        CONNECT(menuItem, &Menu::MenuItem::triggered, uiData, &CommunicationSessionUiData::quit,
                Qt::QueuedConnection);
        return;
    }
    connectMenuItem(menuItem, Providers::MenuActionId::ActionQuit, Qt::QueuedConnection);
}

void MenuActionStore::connectLoginMenuItem(Menu::MenuItem *menuItem, bool signIn)
{
    QML::LoginWindow *loginWindow = getLoginWindow();
    REQUIRE_OR_BREAK(loginWindow, "getLoginWindow()");
    CONNECT(menuItem, &Menu::MenuItem::triggered, (loginWindow->getLoginHandler()),
            signIn ? &Kelvo::LoginHandler::beginSignin : &Kelvo::LoginHandler::signout);
}

void MenuActionStore::connectMenuHandlerMenuItem(Menu::MenuItem *menuItem,
                                                 MenuBar::ActionId::Value id)
{
    const MenuHandlerRow *found = findRecipeRow(s_MenuHandlerRows, id);
    CHECK_RETURN(found);
    const MenuHandlerRow &row = *found;
    MenuHandler *menuHandler = m_MenuHandler;
    if (row.required) {
        REQUIRE_OR_BREAK(menuHandler, "m_MenuHandler");
    }
    CONNECT(menuItem, &Menu::MenuItem::triggered, (menuHandler), row.signal,
            row.queued ? Qt::QueuedConnection : Qt::AutoConnection);
    if (row.needsChatSession)
        connectSessionStateWatcher(SessionStateWatcherEnabler::Xmpp, menuItem);
}

// The window is raised before its view changes.
void MenuActionStore::connectShowPair(Menu::MenuItem *menuItem, MenuBar::ActionId::Value id)
{
    QML::MainWindow *mainWindow = getMainWindow();
    CONNECT(menuItem, &Menu::MenuItem::triggered, (mainWindow), &QML::Window::showAndActivate);
    const auto webLink = std::find(std::begin(s_WebLinkRows), std::end(s_WebLinkRows), id);
    if (webLink != std::end(s_WebLinkRows)) {
        const int index = int(webLink - std::begin(s_WebLinkRows));
        CONNECT(menuItem, &Menu::MenuItem::triggered, (mainWindow),
                [mainWindow, index] { mainWindow->showWebLinks(index); });
        return;
    }
    const ShowPairRow *row = findRecipeRow(s_ShowPairRows, id);
    CHECK_RETURN(row);
    CONNECT(menuItem, &Menu::MenuItem::triggered, (mainWindow), row->slot);
    if (row->timelineFilterType)
        menuItem->setProperty("timelineFilterType", row->timelineFilterType);
}

void MenuActionStore::connectMarkAsViewedMenuItem(Menu::MenuItem *menuItem,
                                                  MenuBar::ActionId::Value id)
{
    const MarkAsViewedRow *row = findRecipeRow(s_MarkAsViewedRows, id);
    CHECK_RETURN(row);
    QML::MainWindow *mainWindow = getMainWindow();
    REQUIRE_OR_BREAK(mainWindow, "mainWindow");
    CONNECT(menuItem, &Menu::MenuItem::triggered, (mainWindow->getTimeline()), row->slot);
}

void MenuActionStore::connectMainWindowMenuItem(Menu::MenuItem *menuItem,
                                                MenuBar::ActionId::Value id)
{
    QML::MainWindow *mainWindow = getMainWindow();
    void (QML::MainWindow::*slot)() = &QML::MainWindow::showEmojiPicker;
    if (id == ActionId::EShowMainWindow)
        slot = &QML::Window::showAndActivate;
    else if (id == ActionId::EOwnProfile)
        slot = &QML::MainWindow::showOwnContactCard;
    CONNECT(menuItem, &Menu::MenuItem::triggered, (mainWindow), slot);
}

// Checkable; enabled while a call is in progress, checked while its
// microphone is muted, wherever the mute was changed.
void MenuActionStore::connectMuteMicrophoneMenuItem(Menu::MenuItem *menuItem)
{
    menuItem->setIsCheckable(true);
    REQUIRE_OR_BREAK(m_SessionMgr, "m_SessionMgr");
    Kelvo::MediaEngine::CallControllerBase *ctrl = m_SessionMgr->getMediaCallController();
    REQUIRE_OR_BREAK(ctrl, "ctrl");
    auto *call = new PropertyNotifier(ctrl, "inCallCallObject", QMetaType::QObjectStar, menuItem);
    voteEnabledByNotifier(menuItem, call);
    auto *muted = new PropertyNotifier(call, "microphoneMuted", QMetaType::Bool);
    CONNECT(muted, qOverload<bool>(&PropertyNotifier::changed), menuItem,
            &Menu::MenuItem::setIsChecked);
    menuItem->setIsChecked(muted->getAsBool());
    CONNECT(menuItem, &Menu::MenuItem::triggered, ctrl,
            &Kelvo::MediaEngine::CallControllerBase::setInCallCallMute);
}

// The own room, else the external platform's room; its enabled state comes
// from the window's QML.
void MenuActionStore::connectMyRoomMenuItem(Menu::MenuItem *menuItem)
{
    REQUIRE_OR_BREAK(m_SessionMgr, "m_SessionMgr");
    if (Kelvo::MyRoom::Controller *controller = m_SessionMgr->myroomController()) {
        CONNECT(menuItem, &Menu::MenuItem::triggered, controller,
                [controller] { controller->startMyRoom(QString()); });
    } else if (Kelvo::MyRoom::CrossLaunchRoomHandler *handler
               = m_SessionMgr->crossLaunchRoomHandler()) {
        CONNECT(menuItem, &Menu::MenuItem::triggered, handler,
                &Kelvo::MyRoom::CrossLaunchRoomHandler::onCrossLaunchRoomSession);
    } else {
        CHECK(false);
    }
}

// The busy-lamp-field holder is the one voter: ready or not once it has a
// controller, and after every change of its availability.
void MenuActionStore::connectTeamTelephonyMenuItem(Menu::MenuItem *menuItem)
{
    REQUIRE_OR_BREAK(m_SessionMgr, "m_SessionMgr");
    QPointer<Kelvo::Sessions::Sip::Utils::BlfHolder> blf = m_SessionMgr->getBlf();
    REQUIRE_OR_BREAK(blf, "blf");
    AggregationEnabler *enabler = menuItem->getAggregator();
    if (Kelvo::Contacts::BlfController *controller = blf->blfController())
        enabler->setEnabledBySender(controller->isControllerReady(), blf);
    CONNECT(blf.data(), &Kelvo::Sessions::Sip::Utils::BlfHolder::blfControllerAvailable, enabler,
            &AggregationEnabler::setEnabled);
    CONNECT(menuItem, &Menu::MenuItem::triggered, (getMainWindow()),
            &QML::MainWindow::showBlfWindow);
}

// Visible by configuration and the install rule, enabled while no call and
// no share runs; the store is the voter of both and renews them from the
// state on every change.
void MenuActionStore::connectCheckForUpdatesMenuItem(Menu::MenuItem *menuItem)
{
    REQUIRE_OR_BREAK(m_SessionMgr, "m_SessionMgr");
    REQUIRE_OR_BREAK(m_SessionMgr->getVersionUpdateHandler(),
                     "m_SessionMgr->getVersionUpdateHandler()");
    Kelvo::Sessions::SessionManagerBase *sessionMgr = m_SessionMgr;
    m_HasActiveCall = sessionMgr->hasActiveCalls();
    m_IsShareActive = sessionMgr->isShareActive();
    AggregationEnabler *enabler = menuItem->getAggregator();
    enabler->setVisibleBySender(isCheckForUpdatesVisible(), this);
    enabler->setEnabledBySender(isCheckForUpdatesEnabled(), this);
    using Kelvo::Sessions::SessionManagerBase;
    UNIQUE_CONNECT(sessionMgr, &SessionManagerBase::configUpdated, this,
                   &MenuActionStore::onConfigUpdated);
    UNIQUE_CONNECT(sessionMgr, &SessionManagerBase::activeCallsChanged, this,
                   &MenuActionStore::onActiveCallsChanged);
    UNIQUE_CONNECT(sessionMgr, &SessionManagerBase::shareStateChanged, this,
                   &MenuActionStore::onShareStateChanged);
    CONNECT(this, &MenuActionStore::enableCheckForUpdatesMenu, enabler,
            &AggregationEnabler::setEnabled);
    CONNECT(this, &MenuActionStore::changeVisibilityOfCheckForUpdatesMenu, enabler,
            &AggregationEnabler::setVisible);
    CONNECT(menuItem, &Menu::MenuItem::triggered, sessionMgr,
            &SessionManagerBase::fetchConfigTriggeredByMenu);
}

bool MenuActionStore::isCheckForUpdatesVisible() const
{
    const Kelvo::Configuration::Config *config = m_SessionMgr ? m_SessionMgr->getConfig() : nullptr;
    auto item = [config](int number) { return config && config->value(number).toBool(); };
    const bool offered
        = (item(ConfigItem::CheckForUpdates) && item(ConfigItem::CheckForUpdatesAllowed))
        || Kelvo::Setting::Settings::isLiveMeetingVariant();
    return offered && VersionUpdateUIHelper::canInstallUpdate(!item(ConfigItem::InstallNeedsAdmin));
}

bool MenuActionStore::isCheckForUpdatesEnabled() const
{
    return !m_HasActiveCall && !m_IsShareActive;
}

void MenuActionStore::updateCheckForUpdatesVotes()
{
    emit changeVisibilityOfCheckForUpdatesMenu(isCheckForUpdatesVisible());
    emit enableCheckForUpdatesMenu(isCheckForUpdatesEnabled());
}

void MenuActionStore::onConfigUpdated()
{
    CHECK_RETURN(m_SessionMgr);
    updateCheckForUpdatesVotes();
}

void MenuActionStore::onActiveCallsChanged(bool hasActiveCall)
{
    CHECK_RETURN(m_SessionMgr);
    m_HasActiveCall = hasActiveCall;
    updateCheckForUpdatesVotes();
}

void MenuActionStore::onShareStateChanged(bool isActive)
{
    CHECK_RETURN(m_SessionMgr);
    m_IsShareActive = isActive;
    updateCheckForUpdatesVotes();
}

} // namespace Utils

#undef REQUIRE_OR_BREAK
