/*
 * Connects the rows of a menu to the objects that carry them out, and casts the first votes on
 * whether each bound row is enabled or visible. A row enters through connectMenuItem, which reads
 * its layout type; menu-bar rows go on to the overload that switches on the action id and picks a
 * recipe. Votes go to the row's AggregationEnabler under a sender: the store, a handler, a session
 * watcher or the tab model. The window recipes work on the current m_Window, so
 * disconnectWindowMenuItem has to run while m_Window still holds the old window, before the rows
 * are bound to another.
 */
#include "menu_action_store.h"

#include "Models/tabbed_communications_model.h"
#include "Providers/factory.h"
#include "Providers/menu_action_provider.h"
#include "Utils/Actions/communications_window_menu_actions.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_item_adapter.h"
#include "Utils/MenuBar/enum_to_string.h"
#include "Utils/aggregation_enabler.h"
#include "Utils/checked_connect.h"
#include "Utils/communication_session_ui_data.h"
#include "Utils/communications_window_manager.h"
#include "Utils/functor.h"
#include "Utils/tab_data.h"
#include "Utils/textfield_actions_handler.h"
#include "libqml/components/mainwindow.h"

#include <kelvo/configuration/config.h>
#include <kelvo/media_engine/call_controller_base.h>
#include <kelvo/media_engine/i_media_handler_audio.h>
#include <kelvo/sessions/session_manager_base.h>
#include <quor/checks.h>

#include <QtGui/QWindow>
#include <QtWidgets/QAction>
#include <QtWidgets/QWidget>

namespace Utils {

namespace {

using MenuBar::ActionId;
using MenuBar::ItemType;

// The handler's availability signal and slot of one edit row.
struct TextFieldAction
{
    ActionId::Value id;
    // The bool goes straight into AggregationEnabler::setEnabled, so a signal used here has to
    // carry true for "available".
    void (TextFieldActionsHandler::*enabledSignal)(bool);
    void (TextFieldActionsHandler::*slot)();
    // Read once while binding, because enabledSignal only tells of later changes.
    bool (TextFieldActionsHandler::*isEnabled)() const;
};

// The ids here match the edit cases in connectMenuItem. An id added only to that switch ends in
// logInvalidId; one added only here goes to the switch's default branch.
const TextFieldAction s_TextFieldActions[] = {
    {ActionId::ECut, &TextFieldActionsHandler::cutEnabled, &TextFieldActionsHandler::cut,
     &TextFieldActionsHandler::isCutEnabled},
    {ActionId::ECopy, &TextFieldActionsHandler::copyEnabled, &TextFieldActionsHandler::copy,
     &TextFieldActionsHandler::isCopyEnabled},
    {ActionId::EPaste, &TextFieldActionsHandler::pasteEnabled, &TextFieldActionsHandler::paste,
     &TextFieldActionsHandler::isPasteEnabled},
    {ActionId::ESelectAll, &TextFieldActionsHandler::selectAllEnabled,
     &TextFieldActionsHandler::selectAll, &TextFieldActionsHandler::isSelectAllEnabled},
};

// Returns a pointer into the static table, so the caller neither owns nor frees it; nullptr means
// that the id has no edit recipe.
const TextFieldAction *findTextFieldAction(ActionId::Value id)
{
    for (const TextFieldAction &action : s_TextFieldActions)
        if (action.id == id)
            return &action;
    return nullptr;
}

// The provider actions whose rows need the chat sub-session.
bool needsChatSession(Providers::MenuActionId::Value id)
{
    // For these ids connectProviderAction adds the Xmpp watcher as a voter, on top of the adapter
    // that ties the row to its QAction.
    return id == Providers::MenuActionId::ActionNewMyRoomInvitation
        || id == Providers::MenuActionId::ActionCopyGuestInvitation
        || id == Providers::MenuActionId::ActionEmailGuestInvitation
        || id == Providers::MenuActionId::ActionResetGuestLink;
}

void logInvalidId(ActionId::Value id)
{
    // The name is logged before the check fails, so the log shows which id had no recipe.
    LOG_ERROR << "invalid id: " << MenuBar::enumToString(id);
    CHECK(false);
}

} // namespace

void MenuActionStore::connectMenuItem(Menu::MenuItem *menuItem)
{
    CHECK_RETURN(menuItem);
    switch (menuItem->getLayoutItemType()) {
    // Nothing is bound for this type. The case is listed so that such rows do not reach the
    // default branch and get reported as invalid.
    case ItemType::EKelvoAction:
        break;
    case ItemType::EProviderAction:
        connectProviderAction(menuItem);
        break;
    case ItemType::EMenuBarAction:
        // The layout item id is a plain number whose meaning depends on the layout type: here an
        // ActionId, in the provider and communications window branches a value of another enum. It
        // may be cast only after the type is known.
        connectMenuItem(static_cast<ActionId::Value>(menuItem->getLayoutItemId()), menuItem);
        break;
    case ItemType::ECommsWindowAction:
        connectCommsWindowAction(menuItem);
        break;
    default:
        LOG_ERROR << "invalid type: " << idToString(menuItem->getLayoutItemType());
        CHECK(false);
        break;
    }
}

void MenuActionStore::connectProviderAction(Menu::MenuItem *menuItem)
{
    CHECK_RETURN(m_MenuActionProvider);
    const auto id = static_cast<Providers::MenuActionId::Value>(menuItem->getLayoutItemId());
    QAction *action = m_MenuActionProvider->getAction(id);
    // A provider without an action for this id is accepted silently: the row gets neither an
    // adapter nor a session watcher.
    if (!action)
        return;
    new Menu::MenuItemAdapter(menuItem, action);
    if (needsChatSession(id))
        connectSessionStateWatcher(SessionStateWatcherEnabler::Xmpp, menuItem);
}

void MenuActionStore::connectCommsWindowAction(Menu::MenuItem *menuItem)
{
    CHECK_RETURN(m_CommsWindowMenuActions);
    using Actions::CommunicationsWindowMenuActions;
    const auto type
        = static_cast<CommunicationsWindowMenuActions::ActionType>(menuItem->getLayoutItemId());
    QAction *action = m_CommsWindowMenuActions->getAction(type);
    // An action can exist although the view it would open is not built. Such a row is hidden just
    // like one with no action at all, and it gets no adapter.
    const bool paneMissing = CommunicationsWindowMenuActions::opensUnbuiltView(type);
    if (action && !paneMissing)
        new Menu::MenuItemAdapter(menuItem, action);
    else
        menuItem->getAggregator()->setVisibleBySender(false, this);
}

// Binds each menu-bar row to what it does; the recipes of the rows that act
// on the session, the windows and the menu handler are in
// menu_action_store_recipes.cpp.
void MenuActionStore::connectMenuItem(MenuBar::ActionId::Value id, Menu::MenuItem *menuItem)
{
    CHECK_RETURN(menuItem);
    switch (id) {
    case ActionId::EQuit:
        connectQuitMenuItem(menuItem);
        break;
    case ActionId::ESignOut:
        // Queued, so signing out starts when control is back in the event loop and not inside the
        // row's own triggered signal.
        connectMenuItem(menuItem, Providers::MenuActionId::ActionSignOut, Qt::QueuedConnection);
        break;
    case ActionId::ESignIn:
    case ActionId::ECancelSignIn:
        // Both rows share one recipe and differ in the flag: ESignIn passes true and gets
        // beginSignin, ECancelSignIn passes false and gets signout.
        connectLoginMenuItem(menuItem, id == ActionId::ESignIn);
        break;
    case ActionId::EEditServerAddress:
        // The login window's QML binds it.
        break;
    case ActionId::ECut:
    case ActionId::ECopy:
    case ActionId::EPaste:
    case ActionId::ESelectAll:
        // Without the handler the row is left as it is, with no connection and no vote.
        if (!m_TextFieldActionsHandler) {
            LOG_ERROR << "m_TextFieldActionsHandler"
                      << " "
                      << "failed. break with failed assertion";
            break;
        }
        connectTextFieldAction(menuItem, id);
        break;
    case ActionId::ENewContact:
    case ActionId::ENewGroup:
    case ActionId::ENewChat:
    case ActionId::EChangeProfilePhoto:
    case ActionId::EClearProfilePhoto:
    case ActionId::EDeleteContacts:
        connectMenuHandlerMenuItem(menuItem, id);
        break;
    case ActionId::ESearchContacts:
    case ActionId::EOpenContacts:
    case ActionId::EOpenEnterpriseDirectory:
    case ActionId::EShowChats:
    case ActionId::EShowCalls:
    case ActionId::EShowVoiceMails:
    case ActionId::EShowDialpad:
    case ActionId::EShowWebLinks1:
    case ActionId::EShowWebLinks2:
    case ActionId::EShowWebLinks3:
    case ActionId::EShowWebLinks4:
    case ActionId::EShowPlexa:
        // An id in this group also needs an entry in s_ShowPairRows or s_WebLinkRows, since
        // connectShowPair looks up there what to show.
        connectShowPair(menuItem, id);
        break;
    case ActionId::EMarkChatAsViewed:
    case ActionId::EMarkCallAsViewed:
    case ActionId::EMarkVoiceMailAsViewed:
    case ActionId::EMarkAllHistoryAsViewed:
        connectMarkAsViewedMenuItem(menuItem, id);
        break;
    case ActionId::EShowMainWindow:
    case ActionId::EOwnProfile:
    case ActionId::EEmoji:
        connectMainWindowMenuItem(menuItem, id);
        break;
    case ActionId::EMinimize:
    case ActionId::EZoom:
    case ActionId::EShowLMCommsWindow:
    case ActionId::EClose:
    case ActionId::ECloseTab:
    case ActionId::ESelectNextTab:
    case ActionId::ESelectPreviousTab:
    case ActionId::EAlwaysOnTop:
        connectWindowMenuItem(menuItem, id);
        break;
    case ActionId::EMuteMicrophone:
        connectMuteMicrophoneMenuItem(menuItem);
        break;
    case ActionId::EVolumeUp:
    case ActionId::EVolumeDown:
        // The result is dropped here; false means that the row was not connected.
        handleVolumeLevelMenuItem(menuItem, id == ActionId::EVolumeUp);
        break;
    case ActionId::EOpenMyRoom:
        connectMyRoomMenuItem(menuItem);
        break;
    case ActionId::ETeamTelephony:
        connectTeamTelephonyMenuItem(menuItem);
        break;
    case ActionId::ECheckForUpdates:
        connectCheckForUpdatesMenuItem(menuItem);
        break;
    default:
        // Ids without a case above are taken for rows of a communication, so a new menu-bar id
        // that lacks its case ends up there and is not reported here.
        connectCommunicationMenuItem(id, menuItem);
        break;
    }
}

void MenuActionStore::connectMenuItem(Menu::MenuItem *menuItem, Providers::MenuActionId::Value id,
                                      Qt::ConnectionType connectionType)
{
    CHECK_RETURN(m_MenuActionProvider);
    QAction *pa = m_MenuActionProvider->getAction(id);
    // Signal to signal: the row makes the action emit its own triggered, which runs whatever is
    // connected to the action without a call to QAction::trigger().
    CONNECT(menuItem, &Menu::MenuItem::triggered, (pa), &QAction::triggered, connectionType);
}

void MenuActionStore::connectTextFieldAction(Menu::MenuItem *menuItem, MenuBar::ActionId::Value id)
{
    CHECK_RETURN(menuItem);
    AggregationEnabler *aggregator = menuItem->getAggregator();
    // The store votes on whether a handler exists; the handler votes separately below on whether
    // the operation is possible at the moment.
    aggregator->setEnabledBySender(!m_TextFieldActionsHandler.isNull(), this);
    if (!m_TextFieldActionsHandler)
        return;
    const TextFieldAction *action = findTextFieldAction(id);
    if (!action) {
        logInvalidId(id);
        return;
    }
    // A raw pointer is needed because the member pointers of the table are applied with ->*.
    TextFieldActionsHandler *handler = m_TextFieldActionsHandler;
    // Cast under the handler, which also emits enabledSignal, so the starting value and the later
    // changes belong to the same voter.
    aggregator->setEnabledBySender((handler->*action->isEnabled)(), handler);
    UNIQUE_CONNECT(handler, action->enabledSignal, aggregator, &AggregationEnabler::setEnabled);
    UNIQUE_CONNECT(menuItem, &Menu::MenuItem::triggered, handler, action->slot);
}

void MenuActionStore::connectSessionStateWatcher(SessionStateWatcherEnabler::Type type,
                                                 Menu::MenuItem *menuItem)
{
    CHECK_RETURN(m_SessionMgr);
    CHECK_RETURN(menuItem);
    // One watcher per session type serves all rows that ask for it. It is created on the first
    // request and found in the map afterwards; value() gives nullptr for a type not yet stored.
    SessionStateWatcherEnabler *watcher = m_SessionStateWatchers.value(type);
    if (!watcher) {
        watcher = new SessionStateWatcherEnabler(m_SessionMgr, type, this);
        m_SessionStateWatchers.insert(type, watcher);
    }
    AggregationEnabler *aggregator = menuItem->getAggregator();
    if (aggregator)
        aggregator->setEnabledBySender(watcher->isEnabled(), watcher);
    CONNECT(watcher, &SessionStateWatcherEnabler::sessionEnabled, (aggregator),
            &AggregationEnabler::setEnabled);
}

void MenuActionStore::connectWindowMenuItem(Menu::MenuItem *menuItem, MenuBar::ActionId::Value id)
{
    CHECK_RETURN(menuItem);
    menuItem->getAggregator()->setEnabledBySender(!m_Window.isNull(), this);
    // Always On Top goes on without a window because its recipe still has to make the row
    // checkable and hide it. The other rows stop here, disabled by the vote above.
    if (!m_Window && id != ActionId::EAlwaysOnTop)
        return;
    switch (id) {
    case ActionId::EMinimize:
        connectMinimizeMenuItem(menuItem);
        break;
    case ActionId::EZoom:
        connectZoomMenuItem(menuItem);
        break;
    case ActionId::EShowLMCommsWindow: {
        // showAndActivate belongs to QML::Window, so a plain QWidget or QWindow cannot serve this
        // row; it is logged and left unconnected.
        auto *qmlWnd = qobject_cast<QML::Window *>(m_Window);
        if (!qmlWnd) {
            LOG_ERROR << "condition: ( qobject_cast< QML::Window * >( m_Window ) ) failed";
            break;
        }
        CONNECT(menuItem, &Menu::MenuItem::triggered, qmlWnd, &QML::Window::showAndActivate);
        break;
    }
    case ActionId::EClose:
        connectCloseMenuItem(menuItem);
        break;
    case ActionId::ECloseTab:
    case ActionId::ESelectNextTab:
    case ActionId::ESelectPreviousTab:
        connectTabMenuItem(menuItem, id);
        break;
    case ActionId::EAlwaysOnTop:
        connectAlwaysOnTopMenuItem(menuItem);
        break;
    default:
        // Reached when connectMenuItem sends an id to this method that has no case here; the two
        // lists have to be kept in step.
        logInvalidId(id);
        break;
    }
}

// A widget window offers minimizing only with its minimize button.
void MenuActionStore::connectMinimizeMenuItem(Menu::MenuItem *menuItem)
{
    // m_Window may hold a widget or a QWindow, which share no minimize slot, so each kind is tried
    // in turn. The vote replaces the store's earlier one: a dialog without the minimize button
    // goes from true, cast in connectWindowMenuItem, to false.
    if (auto *widget = qobject_cast<QWidget *>(m_Window)) {
        menuItem->getAggregator()->setEnabledBySender(
            widget->windowFlags().testFlag(Qt::WindowMinimizeButtonHint), this);
        CONNECT(menuItem, &Menu::MenuItem::triggered, widget, &QWidget::showMinimized);
    } else if (auto *wnd = qobject_cast<QWindow *>(m_Window)) {
        menuItem->getAggregator()->setEnabledBySender(true, this);
        CONNECT(menuItem, &Menu::MenuItem::triggered, wnd, &QWindow::showMinimized);
    }
}

// One functor for the row's life: it reads the window when the row triggers.
void MenuActionStore::connectZoomMenuItem(Menu::MenuItem *menuItem)
{
    // disconnectWindowMenuItem cuts only connections to the window, so the functor outlives a
    // window change. A second functor would undo the first: one click would maximize a normal
    // window and restore it at once.
    if (menuItem->property("functorSet").toBool())
        return;
    auto *functor = new Functor(
        [this] {
            // The window may have gone between binding and click, so it is tested again here.
            CHECK_RETURN(m_Window);
            if (auto *widget = qobject_cast<QWidget *>(m_Window)) {
                widget->isMaximized() ? widget->showNormal() : widget->showMaximized();
            } else if (auto *wnd = qobject_cast<QWindow *>(m_Window)) {
                // Only the maximized state leads back to normal; a full-screen window, for
                // example, becomes maximized.
                wnd->windowState() == Qt::WindowMaximized ? wnd->showNormal()
                                                          : wnd->showMaximized();
            }
        },
        menuItem);
    CONNECT(menuItem, &Menu::MenuItem::triggered, (functor), &Functor::exec);
    menuItem->setProperty("functorSet", true);
}

// The Close row of a communications window asks its session data, which
// stays the same across window changes, so it is bound only once.
void MenuActionStore::connectCloseMenuItem(Menu::MenuItem *menuItem)
{
    // The opposite of the tab rows' visibility vote: the main window offers closing a tab, other
    // windows offer closing themselves.
    menuItem->getAggregator()->setVisibleBySender(!qobject_cast<QML::MainWindow *>(m_Window), this);
    if (CommunicationSessionUiData *commsUiData = getCommsUiData()) {
        if (auto *uiData = qobject_cast<TabData *>(commsUiData))
            UNIQUE_CONNECT(menuItem, &Menu::MenuItem::triggered, uiData, &TabData::closeWindow);
        // Returns even when the session data is not a TabData; the row then has no close
        // connection, and the window's own close is not used instead.
        return;
    }
    // The receiver is the window itself, so disconnectWindowMenuItem removes this connection when
    // the window changes.
    CONNECT(menuItem, &Menu::MenuItem::triggered, qobject_cast<QWindow *>(m_Window),
            &QWindow::close);
}

// Tab rows need the tabbed communications model of the communications
// window manager, which the communications windows bring; without it the
// rows are only placed.
// The tab rows vote with the main window's tabs: closing needs one tab,
// moving between tabs two.
void MenuActionStore::connectTabMenuItem(Menu::MenuItem *menuItem, MenuBar::ActionId::Value id)
{
    AggregationEnabler *aggregator = menuItem->getAggregator();
    aggregator->setVisibleBySender(qobject_cast<QML::MainWindow *>(m_Window) != nullptr, this);
    Utils::CommunicationsWindowManager *manager
        = m_ProvidersFactory ? m_ProvidersFactory->getCommunicationsWindowManager() : nullptr;
    Models::TabbedCommunicationsModel *tabs
        = manager ? manager->getTabbedCommunicationsModel() : nullptr;
    if (!tabs)
        return;
    const bool close = id == ActionId::ECloseTab;
    // With one open tab, Close Tab votes 1 >= 1, true, while the next and previous rows vote 1 >=
    // 2, false. The signals connected below keep these votes current.
    aggregator->setEnabledBySender(tabs->rowCount() >= (close ? 1 : 2), tabs);
    if (close) {
        // The tab model is not the window, so disconnectWindowMenuItem leaves this connection in
        // place. The unique form keeps a rebinding after a window change from closing two tabs
        // with one click.
        UNIQUE_CONNECT(menuItem, &Menu::MenuItem::triggered, tabs,
                       &Models::TabbedCommunicationsModel::closeActiveTab);
        UNIQUE_CONNECT(tabs, &Models::TabbedCommunicationsModel::hasSessionsChanged, aggregator,
                       &AggregationEnabler::setEnabled);
        return;
    }
    UNIQUE_CONNECT(menuItem, &Menu::MenuItem::triggered, tabs,
                   id == ActionId::ESelectNextTab
                       ? &Models::TabbedCommunicationsModel::selectNextTab
                       : &Models::TabbedCommunicationsModel::selectPreviousTab);
    UNIQUE_CONNECT(tabs, &Models::TabbedCommunicationsModel::hasTwoOrMoreTabs, aggregator,
                   &AggregationEnabler::setEnabled);
}

void MenuActionStore::connectAlwaysOnTopMenuItem(Menu::MenuItem *menuItem)
{
    // Set before the window is tested, so the row is checkable even while it is hidden.
    menuItem->setIsCheckable(true);
    auto *qmlWnd = qobject_cast<QML::MainWindow *>(m_Window);
    menuItem->getAggregator()->setVisibleBySender(qmlWnd != nullptr, this);
    if (!qmlWnd)
        return;
    menuItem->setIsChecked(qmlWnd->isAlwaysOnTop());
    CONNECT(menuItem, &Menu::MenuItem::triggered, qmlWnd, &QML::Window::setAlwaysOnTop);
    // The way back from window to row keeps the check mark right when the setting changes
    // elsewhere. It is also why disconnectWindowMenuItem has to cut both directions for this row.
    CONNECT(qmlWnd, &QML::Window::alwaysOnTopChanged, menuItem, &Menu::MenuItem::setIsChecked);
}

void MenuActionStore::disconnectWindowMenuItem(Menu::MenuItem *menuItem,
                                               MenuBar::ActionId::Value id)
{
    // With no window there is nothing to cut: Qt drops an object's connections when it is
    // destroyed.
    if (!m_Window)
        return;
    CHECK_RETURN(menuItem);
    // Removes whatever leads from the row to this window. Connections to the zoom functor, the tab
    // model or the session data stay, and so do the votes, which the next binding casts anew.
    disconnect(menuItem, nullptr, m_Window, nullptr);
    if (id == ActionId::EAlwaysOnTop)
        disconnect(m_Window, nullptr, menuItem, nullptr);
}

bool MenuActionStore::handleVolumeLevelMenuItem(Menu::MenuItem *menuItem, bool up)
{
    if (!m_SessionMgr || !m_SessionMgr->getMediaCallController()) {
        LOG_ERROR << "m_SessionMgr && m_SessionMgr->callController()"
                  << " "
                  << "failed. Returning from failed assertion with return value";
        return false;
    }
    using Kelvo::MediaEngine::IMediaHandlerAudio;
    IMediaHandlerAudio *audioHandler
        = m_SessionMgr->getMediaCallController()->GetMediaHandlerAudio();
    CHECK_RETURN_VAL(audioHandler, false);
    CHECK_RETURN_VAL(menuItem, false);
    AggregationEnabler *enabler = menuItem->getAggregator();
    // Each row looks only at the limit in its own direction: at s_MaxVolume the up row votes
    // false, while the down row compares with s_MinVolume and stays usable.
    const int limit = up ? IMediaHandlerAudio::s_MaxVolume : IMediaHandlerAudio::s_MinVolume;
    if (enabler)
        enabler->setEnabledBySender(audioHandler->getOutputVolume() != limit, audioHandler);
    if (up) {
        CONNECT(menuItem, &Menu::MenuItem::triggered, audioHandler, &IMediaHandlerAudio::volumeUp);
        // The signal tells that the limit is reached, the reverse of "enabled", hence setDisabled.
        // The audio handler is the sender here as in the first vote.
        CONNECT(audioHandler, &IMediaHandlerAudio::volumeAtMaximum, (enabler),
                &AggregationEnabler::setDisabled);
    } else {
        CONNECT(menuItem, &Menu::MenuItem::triggered, audioHandler,
                &IMediaHandlerAudio::volumeDown);
        CONNECT(audioHandler, &IMediaHandlerAudio::volumeAtMinimum, (enabler),
                &AggregationEnabler::setDisabled);
    }
    return true;
}

} // namespace Utils
