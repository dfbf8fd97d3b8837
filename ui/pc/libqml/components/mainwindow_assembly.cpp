/*
 * Creates the objects behind the main window and then ties their signals to the window, to each
 * other and to the session's objects. build() fills the shared set of backend pointers in order of
 * dependency, and connectAll() reads those pointers without testing them, so build() has to finish
 * first. Most links run from a backend to the window, which passes the change on, while a few run
 * from the window back to a backend. Services that may be absent, such as the session, the factory
 * or the communications window manager, are tested for null and their links are left out.
 */
#include "mainwindow_assembly.h"

#include "Models/tabbed_communications_model.h"
#include "Providers/factory.h"
#include "Utils/Communications/call_settings_toolbar_helper.h"
#include "Utils/ContextMenus/menu_handler.h"
#include "Utils/Core/checked_connect.h"
#include "Utils/Core/functor.h"
#include "Utils/Menu/keyboard_shortcuts.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/Presence/presence_helper.h"
#include "Utils/Windows/communications_window_manager.h"
#include "Utils/Windows/window_manager_chat_helper.h"
#include "libqml/components/contact_mouse_over.h"
#include "mainwindow.h"
#include "mainwindow_active_comms.h"
#include "mainwindow_backends.h"
#include "mainwindow_commands.h"
#include "mainwindow_contacts.h"
#include "mainwindow_context.h"
#include "mainwindow_default_actions.h"
#include "mainwindow_dialpad.h"
#include "mainwindow_events.h"
#include "mainwindow_history.h"
#include "mainwindow_layout.h"
#include "mainwindow_menus.h"
#include "mainwindow_navigation.h"
#include "mainwindow_operations.h"
#include "mainwindow_portal.h"
#include "mainwindow_presence.h"
#include "mainwindow_rooms.h"
#include "mainwindow_search.h"
#include "mainwindow_selection.h"
#include "mainwindow_services.h"
#include "mainwindow_status.h"

#include <kelvo/actions/active_comms_source_composite.h>
#include <kelvo/actions/contact_source_composite.h>
#include <kelvo/client.h>
#include <kelvo/configuration/config_item.h>
#include <kelvo/contacts/contacts.h>
#include <kelvo/models/timeline.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/sessions/sip/utils/blf_holder.h>
#include <kelvo/sessions/sub_session.h>
#include <kelvo/sessions/xmpp_session.h>

#include <QtCore/QItemSelectionModel>
#include <QtWidgets/QMenu>

using Kelvo::Configuration::ConfigItem;

namespace QML {

// Only stores what it is given; the backends are created in build().
MainWindowAssembly::MainWindowAssembly(const MainWindowServices &services, MainWindow &window,
                                       MainWindowBackends &backends)
    : m_Services(services)
    , m_Window(window)
    , m_Backends(backends)
{ }

// The order of the lines is the order of dependency: a constructor that takes *b.something needs
// that pointer to be set already. The search, for example, takes the contacts, the navigation and
// the filter of the rooms, so it comes after all three. Moving a line up past one it depends on
// would dereference a pointer that is not yet assigned.
void MainWindowAssembly::build(bool alwaysOnTop,
                               const Providers::DefaultCallActionProvider *defaultCallProvider)
{
    const MainWindowServices &services = m_Services;
    MainWindow &window = m_Window;
    MainWindowBackends &b = m_Backends;
    // Without a factory the toolbar helper is still created, with a null audio helper; the session
    // is passed on as it is, null or not.
    b.callSettingsToolbar = new Utils::CallSettingsToolbarHelper(
        services.session, services.factory ? services.factory->getMediaAudioHelper() : nullptr,
        &window);
    b.layout = new MainWindowLayout(services, window);
    b.navigation = new MainWindowNavigation(services, window, &window);
    b.activeComms = new MainWindowActiveComms(services, &window);
    b.operations = new MainWindowOperations(services, defaultCallProvider, *b.activeComms, window);
    b.contacts = new MainWindowContacts(services, &window);
    b.history = new MainWindowHistory(services, *b.navigation, &window);
    // This runs before connectBackendSignals() links showOfflineContactsChanged to the window, so
    // a change signalled during the restore does not reach the window through that link.
    b.contacts->restoreShowOfflineContacts();
    // The status shares the timeline of the history, which therefore has to exist by now.
    b.status = new MainWindowStatus(services, b.history->timeline(), &window);
    b.rooms = new MainWindowRooms(services, *b.navigation, *b.status, &window);
    b.search
        = new MainWindowSearch(services, *b.contacts, *b.navigation, b.rooms->filter(), &window);
    // The selection brings contacts, active communications and history together; the default
    // actions, the dialpad, the menus and the context below all draw on it.
    b.selection
        = new MainWindowSelection(services, *b.contacts, *b.activeComms, *b.history, &window);
    b.defaultActions
        = new MainWindowDefaultActions(services, *b.selection, *b.search, *b.contacts, &window);
    b.dialpad = new MainWindowDialpad(services, *b.selection, window, &window);
    b.portal = new MainWindowPortal(services, *b.navigation, window, &window);
    b.contactMouseOver = new ContactMouseOver(services.factory, &window);
    // Activated first and hidden second, so that hide() has the last word on the state it starts
    // in.
    b.contactMouseOver->activate();
    b.contactMouseOver->hide();
    // The menus work on the action sources of the selection and on the actions of the rooms, so
    // both have to be built before them.
    b.menus = new MainWindowMenus(services, b.selection->activeCommsSource(),
                                  b.selection->contactSource(), b.rooms->actions(), alwaysOnTop,
                                  window);
    // The handler belongs to the menus, so the window can receive it only once they exist.
    window.setTextFieldActionsHandler(b.menus->handler()->getTextFieldActionsHandler());
    b.presence = new MainWindowPresence(services, b.menus->handler(), window, &window);
    b.commands = new MainWindowCommands(
        services, {*b.contacts, *b.search, *b.rooms, *b.presence, *b.menus}, &window);
    // Whether XMPP is enabled is read once, here, and handed over as a plain value.
    b.commands->connectMenuActions(services.isConfigOn(ConfigItem::XmppEnabled));
    b.context = new MainWindowContext(services,
                                      {*b.activeComms, *b.contacts, *b.selection, *b.history,
                                       *b.status, *b.rooms, *b.menus, *b.layout, *b.portal},
                                      &window);
    // The events object receives the whole set of backends instead of chosen ones, so it is built
    // last, when the pointers assigned above are all filled in.
    b.events = new MainWindowEvents(services, b, window);
}

// Needs a finished build(). The backend signals are linked before connectSession(), because that
// step may call a slot of the window at once, and whatever the slot sets off then finds those
// links in place.
void MainWindowAssembly::connectAll()
{
    connectBackendSignals();
    connectSelections();
    connectSession();
    connectCommsWindowManager();
    connectMenuHandler();
    connectPresence();
    addWindowShortcuts();
}

// The window's signals and properties follow its backends'.
void MainWindowAssembly::connectBackendSignals()
{
    MainWindow *window = &m_Window;
    const MainWindowBackends &b = m_Backends;
    CONNECT(b.callSettingsToolbar, &Utils::CallSettingsToolbarHelper::openCallSettings, window,
            &MainWindow::openSettingsPage);
    CONNECT(b.layout, &MainWindowLayout::leftAreaWidthChanged, window,
            &MainWindow::leftAreaWidthChanged);
    CONNECT(b.layout, &MainWindowLayout::communicationAreaWidthChanged, window,
            &MainWindow::communicationAreaWidthChanged);
    // The window is both sender and receiver here: changes signalled by its base class Window are
    // passed on to MainWindow's own members.
    CONNECT(window, &Window::alwaysOnTopChanged, window, &MainWindow::windowAlwaysOnTopChanged);
    CONNECT(window, &Window::isFullscreenChanged, window, &MainWindow::windowFullScreenChanged);
    CONNECT(b.activeComms, &MainWindowActiveComms::countChanged, window,
            &MainWindow::activeCallsCountChanged);
    // This link runs the other way: the window asks, and the active communications make the
    // current session's row current in both of their lists.
    CONNECT(window, &MainWindow::selectActiveSession, b.activeComms,
            &MainWindowActiveComms::selectActiveSession);
    CONNECT(b.contacts, &MainWindowContacts::hasGroupsChanged, window,
            &MainWindow::hasGroupsChanged);
    CONNECT(b.contacts, &MainWindowContacts::showOfflineContactsChanged, window,
            &MainWindow::showOfflineContactsChanged);
    CONNECT(b.contacts, &MainWindowContacts::executiveCallContactChanged, window,
            &MainWindow::executiveCallContactChanged);
    CONNECT(b.history, &MainWindowHistory::filterFlagChanged, window,
            &MainWindow::timelineFilterFlagChanged);
    CONNECT(b.history, &MainWindowHistory::fetchCallLogs, window, &MainWindow::fetchCallLogs);
    CONNECT(b.history, &MainWindowHistory::chatHistoryLastUpdatedChanged, window,
            &MainWindow::chatHistoryLastUpdatedChanged);
    CONNECT(b.status, &MainWindowStatus::xmppConnectStateChanged, window,
            &MainWindow::xmppConnectStateChanged);
    CONNECT(b.status, &MainWindowStatus::offlineModeChanged, window,
            &MainWindow::offlineModeChanged);
    // One of several routes to the settings page; the toolbar helper, the presence and the
    // commands lead to the same member of the window.
    CONNECT(b.status->errorInfo(), &Models::ErrorInfoModel::settingsActivated, window,
            &MainWindow::openSettingsPage);
    CONNECT(b.rooms, &MainWindowRooms::myRoomReadyChanged, window, &MainWindow::myRoomReadyChanged);
    CONNECT(window, &MainWindow::startMyRoom, b.rooms, &MainWindowRooms::startMyRoom);
    CONNECT(b.search, &MainWindowSearch::isSearchViewChanged, window,
            &MainWindow::isSearchViewChanged);
    CONNECT(b.search, &MainWindowSearch::isPresenceSearchChanged, window,
            &MainWindow::isPresenceSearchChanged);
    CONNECT(b.search, &MainWindowSearch::enterpriseSearchingChanged, window,
            &MainWindow::enterpriseSearchingChanged);
    // Goes from one backend straight to another, so the selection learns the number typed in the
    // search without the window taking part.
    CONNECT(b.search, &MainWindowSearch::dialNumberChanged, b.selection,
            &MainWindowSelection::setDialNumber);
    CONNECT(b.portal, &MainWindowPortal::enabledChanged, window, &MainWindow::plexaEnabledChanged);
    CONNECT(b.portal, &MainWindowPortal::nimbraLinkClicked, window, &MainWindow::nimbraLinkClicked);
    CONNECT(b.portal, &MainWindowPortal::openLinkInTab, window, &MainWindow::onOpenLinkInTab);
    CONNECT(b.presence, &MainWindowPresence::showAdvancedPresenceDialogChanged, window,
            &MainWindow::showNordicPresenceDialogChanged);
    CONNECT(b.presence, &MainWindowPresence::openSettingsPage, window,
            &MainWindow::openSettingsPage);
    CONNECT(b.commands, &MainWindowCommands::openSettingsPage, window,
            &MainWindow::openSettingsPage);
    CONNECT(b.commands, &MainWindowCommands::alwaysOnTopChosen, window,
            &MainWindow::setAlwaysOnTop);
    // First leg of a relay: connectCommsWindowManager() links the window's primarySortFieldChanged
    // on to the manager, so a new sort field travels from the commands through the window to the
    // manager.
    CONNECT(b.commands, &MainWindowCommands::primarySortFieldChanged, window,
            &MainWindow::primarySortFieldChanged);
    // The selection may have no action provider, and then this link is left out. Actions chosen
    // from a menu reach the same member of the window through connectMenuHandler().
    if (Kelvo::Actions::Provider *actions = b.selection->actions())
        CONNECT(actions, &Kelvo::Actions::Provider::actionTriggered, window,
                &MainWindow::commActionTriggered);
}

void MainWindowAssembly::connectSelections()
{
    MainWindow *window = &m_Window;
    const MainWindowBackends &b = m_Backends;
    // These links are bound to the selection models the lists have at this moment. A list that was
    // given another selection model later would no longer report its changes to the window.
    CONNECT(b.contacts->list()->selectionModel(), &QItemSelectionModel::selectionChanged, window,
            &MainWindow::contactSelectionChanged);
    CONNECT(b.activeComms->commsList()->selectionModel(), &QItemSelectionModel::selectionChanged,
            window, &MainWindow::activeCommsSelectionChanged);
    // Meetings have a selection model apart from the one of the communications list, so the window
    // is told separately which of the two lists changed.
    CONNECT(b.activeComms->meetingsList()->selectionModel(), &QItemSelectionModel::selectionChanged,
            window, &MainWindow::activeMeetingsSelectionChanged);
    CONNECT(b.history->list()->selectionModel(), &QItemSelectionModel::selectionChanged, window,
            &MainWindow::timelineSelectionChanged);
}

// The chat connection, the roster, the presence on demand, the presence
// rules and the busy lamp field reach the window from the session.
void MainWindowAssembly::connectSession()
{
    MainWindow *window = &m_Window;
    CONNECT(&m_Services.client, &Kelvo::Client::xmppRosterReceivedChanged, window,
            &MainWindow::xmppRosterReceivedChanged);
    // Linked first and then called directly with the current state, so the window gets its
    // starting value and also the changes that follow. This comes from the status backend and is
    // done even when there is no session.
    if (Kelvo::Sessions::SubSession *xmpp = m_Backends.status->xmpp()) {
        CONNECT(xmpp, &Kelvo::Sessions::SubSession::stateChanged, window,
                &MainWindow::onXmppConnectStateChanged);
        // The window may come after the chat connection: it starts from its state.
        window->onXmppConnectStateChanged(xmpp);
    }
    Kelvo::Sessions::SessionManagerBase *session = m_Services.session;
    // The links below need the session itself; without one the client and chat state links above
    // still stand.
    if (!session)
        return;
    CONNECT(session, &Kelvo::Sessions::SessionManagerBase::presenceOnDemandFeatureEnabled, window,
            &MainWindow::onPresenceOnDemandFeatureEnabled);
    if (Kelvo::Contacts::Contacts *contacts = m_Services.contacts())
        CONNECT(contacts, &Kelvo::Contacts::Contacts::furiganaSelectedChanged, window,
                &MainWindow::onFuriganaSelectedChanged);
    // The cast gives null both when there is no XMPP sub-session and when it is of another type,
    // so the one test below covers the two cases.
    auto *xmpp = qobject_cast<Kelvo::Sessions::XmppSession *>(
        session->getSubSession(Kelvo::Sessions::SubSession::XMPP));
    // Both settings have to be on: with XmppEnabled on and PresenceRules off, no link is made.
    // They are read once, so switching one on later does not add the link.
    if (xmpp && m_Services.isConfigOn(ConfigItem::XmppEnabled)
        && m_Services.isConfigOn(ConfigItem::PresenceRules))
        CONNECT(xmpp, &Kelvo::Sessions::XmppSession::presenceRulesEnabled, window,
                &MainWindow::presenceRulesEnabled);
    // A session without a busy lamp field holder returns null here, and the window is then not
    // asked to create the lamp field window.
    if (Kelvo::Sessions::Sip::Utils::BlfHolder *blf = session->getBlf())
        CONNECT(blf, &Kelvo::Sessions::Sip::Utils::BlfHolder::blfControllerAvailable, window,
                &MainWindow::createBlfWindow);
}

void MainWindowAssembly::connectCommsWindowManager()
{
    MainWindow *window = &m_Window;
    Utils::CommunicationsWindowManager *manager = m_Services.commsWindowManager;
    // The manager made its chat helper before this window existed: a room just
    // created brings the rooms list to the front from here.
    if (Utils::WindowManagerChatHelper *helper = m_Backends.rooms->chatHelper())
        UNIQUE_CONNECT(helper, &Utils::WindowManagerChatHelper::projectRoomCreated, window,
                       &MainWindow::showRoomsList);
    // The chat helper above comes from the rooms and not from the manager, so its link is made
    // before this return; what follows needs the manager.
    if (!manager)
        return;
    CONNECT(window, &MainWindow::checkVoiceMails, manager,
            &Utils::CommunicationsWindowManager::checkVoiceMails);
    // Second leg of the sort field relay that starts at the commands in connectBackendSignals().
    CONNECT(window, &MainWindow::primarySortFieldChanged, manager,
            &Utils::CommunicationsWindowManager::primarySortFieldChanged);
    CONNECT(manager, &Utils::CommunicationsWindowManager::handleCallAddedToDisableMinimize, window,
            &MainWindow::onHandleCallAddedToDisableMinimize);
    // The layout listens to the tab model directly, since whether there are any sessions in tabs
    // bears on the areas it lays out.
    CONNECT(manager->getTabbedCommunicationsModel(),
            &Models::TabbedCommunicationsModel::hasSessionsChanged, m_Backends.layout,
            &MainWindowLayout::tabsShownChanged);
}

void MainWindowAssembly::connectMenuHandler()
{
    using Utils::MenuHandler;
    MainWindow *window = &m_Window;
    MenuHandler *menus = m_Backends.menus->handler();
    // Opening a menu is handled by the base class Window, while the choices made in the menus
    // below go to MainWindow or to the timeline.
    CONNECT(menus, &MenuHandler::aboutToOpenMenu, window, &Window::aboutToOpenMenu);
    CONNECT(menus, &MenuHandler::openMenu, window, &Window::openMenu);
    CONNECT(menus, &MenuHandler::commActionTriggered, window, &MainWindow::commActionTriggered);
    CONNECT(menus, &MenuHandler::startMyRoom, window, &MainWindow::emitStartMyRoom);
    CONNECT(menus, &MenuHandler::changeAvatarTriggered, window, &MainWindow::changeAvatar);
    CONNECT(menus, &MenuHandler::clearAvatarTriggered, window, &MainWindow::clearAvatar);
    CONNECT(menus, &MenuHandler::newChatTriggered, window, &MainWindow::openNewTab);
    CONNECT(menus, &MenuHandler::newContactTriggered, window, &MainWindow::onNewContactTriggered);
    CONNECT(menus, &MenuHandler::addGroupTriggered, window, &MainWindow::onNewGroupTriggered);
    CONNECT(menus, &MenuHandler::addContactsToGroup, window,
            &MainWindow::addContactsToGroupTriggered);
    CONNECT(menus, &MenuHandler::removeContactsFromGroup, window,
            &MainWindow::removeContactsFromGroupTriggered);
    CONNECT(menus, &MenuHandler::removeContactsTriggered, window,
            &MainWindow::removeContactsTriggered);
    // This is the timeline the status was built with. The clearing commands go straight to it
    // without passing through the window, whereas deleting voice mails is left to the window.
    Kelvo::Models::Timeline *history = m_Backends.history->timeline();
    CONNECT(menus, &MenuHandler::clearMissedCallsAndVoiceMails, history,
            &Kelvo::Models::Timeline::clearMissedCallsAndVoiceMails);
    CONNECT(menus, &MenuHandler::clearMissedChats, history,
            &Kelvo::Models::Timeline::clearMissedChatItems);
    CONNECT(menus, &MenuHandler::clearMissedCalls, history,
            &Kelvo::Models::Timeline::clearMissedCalls);
    CONNECT(menus, &MenuHandler::clearUnreadVoiceMails, history,
            &Kelvo::Models::Timeline::clearUnreadVoiceMails);
    CONNECT(menus, &MenuHandler::deleteVoiceMails, window, &MainWindow::deleteVoiceMails);
}

// The advanced presence dialog the presence menu opens.
void MainWindowAssembly::connectPresence()
{
    // The pointer is null both without a factory and when the factory has no presence helper, so
    // one test covers both and the link is simply left out.
    if (Utils::PresenceHelper *presence
        = m_Services.factory ? m_Services.factory->getPresenceHelper() : nullptr)
        CONNECT(presence, &Utils::PresenceHelper::openAdvancedPresenceDialog, &m_Window,
                &MainWindow::onOpenAdvancedPresenceDialog);
}

void MainWindowAssembly::addWindowShortcuts()
{
    using Utils::KeyboardShortcuts;
    // One row for each shortcut, so a further one needs only a new row and no new code in the
    // loop. The signals are held as member pointers that take no arguments, which is the form the
    // loop can emit.
    const struct
    {
        KeyboardShortcuts::Shortcut shortcut;
        const char *logLine;
        void (MainWindow::*signal)();
    } shortcuts[] = {
        {KeyboardShortcuts::sShowCallDebugInfoWindow,
         "Show call debug window shortcut hit in main window.",
         &MainWindow::showCallDebugInfoWindow},
        {KeyboardShortcuts::sShowCallDebugInfoWindow2,
         "Show call debug window shortcut hit in main window 2.",
         &MainWindow::showCallDebugInfoWindow},
        {KeyboardShortcuts::sShowLMSessionDebugWindow, nullptr,
         &MainWindow::showLMSessionDebugWindow},
    };
    MainWindow *window = &m_Window;
    for (const auto &entry : shortcuts) {
        // The log line and the signal are copied out of the row and captured by value, because the
        // table is gone when this method returns while the shortcut fires later. The copied text
        // pointer stays valid, since it points to a string literal.
        const char *logLine = entry.logLine;
        const auto signal = entry.signal;
        window->addShortcut(KeyboardShortcuts::getShortcut(entry.shortcut),
                            new Utils::Functor(
                                [window, logLine, signal] {
                                    // The session debug row has a null log line, and streaming a
                                    // null character pointer is not allowed, so that shortcut
                                    // emits its signal without logging.
                                    if (logLine)
                                        LOG_INFO << logLine;
                                    // Calls the signal chosen by the row through its member
                                    // pointer; for the first two rows this is
                                    // showCallDebugInfoWindow, for the third
                                    // showLMSessionDebugWindow.
                                    emit(window->*signal)();
                                },
                                window));
    }
}

} // namespace QML
