/*
 * Connects menu rows to the objects that carry out their clicks. A row comes in by its layout item
 * type; menu-bar actions then pass a second dispatch on the recipe MenuRecipeTable gives for their
 * id, which leads to a method here or to a binder made for that one call. Targets are read from
 * the store at the moment of binding, so the store's fields have to be set first, and a later
 * change of a field does not move existing connections. Rows that need a chat session also share a
 * state watcher kept in the store.
 */
#include "menu_action_binder.h"

#include "Providers/menu_action_provider.h"
#include "Utils/Actions/communications_window_menu_actions.h"
#include "Utils/Communications/communication_session_ui_data.h"
#include "Utils/ContextMenus/menu_handler.h"
#include "Utils/Core/checked_connect.h"
#include "Utils/Menu/aggregation_enabler.h"
#include "Utils/Menu/communication_menu_wiring.h"
#include "Utils/Menu/menu_action_store.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_item_adapter.h"
#include "Utils/Menu/menu_recipe_table.h"
#include "Utils/Menu/menu_session_row_binder.h"
#include "Utils/Menu/menu_window_row_binder.h"
#include "Utils/TextEditing/textfield_actions_handler.h"
#include "libqml/components/login_window.h"
#include "libqml/components/mainwindow.h"

#include <kelvo/login_handler.h>
#include <kelvo/models/timeline.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/setting/settings.h>
#include <quor/checks.h>

#include <QtWidgets/QAction>

namespace Utils {

namespace {

using MenuBar::ActionId;
using MenuBar::ItemType;
using Recipe = MenuRecipeTable::Recipe;

} // namespace

// Holds a reference, so the store must outlive the binder; MenuActionStore makes a temporary one
// for each call.
MenuActionBinder::MenuActionBinder(MenuActionStore &store)
    : m_Store(store)
{ }

void MenuActionBinder::connect(Menu::MenuItem *menuItem)
{
    CHECK_RETURN(menuItem);
    switch (menuItem->getLayoutItemType()) {
    // Core-library rows get no connection here, but need this case so that the default does not
    // report them as invalid.
    case ItemType::EKelvoAction:
        break;
    case ItemType::EProviderAction:
        connectProviderRow(menuItem);
        break;
    case ItemType::EMenuBarAction:
        // The id is a bare number whose enumeration follows from the type, so this cast is right
        // only in this case.
        connect(static_cast<ActionId::Value>(menuItem->getLayoutItemId()), menuItem);
        break;
    case ItemType::ECommsWindowAction:
        connectCommsWindowRow(menuItem);
        break;
    default:
        LOG_ERROR << "invalid type: " << MenuActionStore::idToString(menuItem->getLayoutItemType());
        CHECK(false);
        break;
    }
}

void MenuActionBinder::connectProviderRow(Menu::MenuItem *menuItem)
{
    if (!MenuRecipeTable::check(m_Store.m_MenuActionProvider, "m_MenuActionProvider"))
        return;
    const auto id = static_cast<Providers::MenuActionId::Value>(menuItem->getLayoutItemId());
    QAction *action = m_Store.m_MenuActionProvider->getAction(id);
    // An id the provider has no action for leaves the row without an adapter and without a session
    // watcher.
    if (!action)
        return;
    new Menu::MenuItemAdapter(menuItem, action);
    if (MenuRecipeTable::needsChatSession(id))
        connectSessionStateWatcher(SessionStateWatcherEnabler::Xmpp, menuItem);
}

void MenuActionBinder::connectCommsWindowRow(Menu::MenuItem *menuItem)
{
    if (!MenuRecipeTable::check(m_Store.m_CommsWindowMenuActions, "m_CommsWindowMenuActions"))
        return;
    using Actions::CommunicationsWindowMenuActions;
    const auto type
        = static_cast<CommunicationsWindowMenuActions::ActionType>(menuItem->getLayoutItemId());
    QAction *action = m_Store.m_CommsWindowMenuActions->getAction(type);
    const bool paneMissing = CommunicationsWindowMenuActions::opensUnbuiltView(type);
    // A row is bound only if there is an action and opensUnbuiltView() answers false. If either
    // fails, the row is hidden, with the store named as the sender of that vote.
    if (action && !paneMissing)
        new Menu::MenuItemAdapter(menuItem, action);
    else
        menuItem->getAggregator()->setVisibleBySender(false, &m_Store);
}

// The switch has no default: a new recipe needs its own case here, or its rows stay unbound
// without a log entry.
void MenuActionBinder::connect(MenuBar::ActionId::Value id, Menu::MenuItem *menuItem)
{
    CHECK_RETURN(menuItem);
    switch (MenuRecipeTable::recipeOf(id)) {
    case Recipe::Unbound:
        break;
    case Recipe::Quit:
        connectQuit(menuItem);
        break;
    case Recipe::SignOut:
        // Queued, so the sign-out runs from the event loop after the click's own handling has
        // returned, not in the middle of it.
        connectProviderAction(menuItem, Providers::MenuActionId::ActionSignOut,
                              Qt::QueuedConnection);
        break;
    case Recipe::Login:
        // One recipe serves both login rows: ESignIn passes true, and another id with this recipe
        // signs out.
        connectLogin(menuItem, id == ActionId::ESignIn);
        break;
    case Recipe::EditRow:
        // Tested here because a menu-bar row demands a handler. Callers that reach
        // connectEditRow() through the store skip this test and get a disabled row instead.
        if (MenuRecipeTable::require(m_Store.m_TextFieldActionsHandler,
                                     "m_TextFieldActionsHandler"))
            connectEditRow(menuItem, id);
        break;
    case Recipe::MenuHandlerSignal:
        connectMenuHandlerSignal(menuItem, id);
        break;
    case Recipe::ShowView:
        connectShowView(menuItem, id);
        break;
    case Recipe::MarkAsViewed:
        connectMarkAsViewed(menuItem, id);
        break;
    case Recipe::MainWindowView:
        connectMainWindowView(menuItem, id);
        break;
    case Recipe::WindowRow:
        MenuWindowRowBinder(m_Store).connect(menuItem, id);
        break;
    case Recipe::MuteMicrophone:
        MenuSessionRowBinder(m_Store).connectMuteMicrophone(menuItem);
        break;
    case Recipe::Volume:
        MenuSessionRowBinder(m_Store).connectVolume(menuItem, id == ActionId::EVolumeUp);
        break;
    case Recipe::MyRoom:
        MenuSessionRowBinder(m_Store).connectMyRoom(menuItem);
        break;
    case Recipe::TeamTelephony:
        MenuSessionRowBinder(m_Store).connectTeamTelephony(menuItem);
        break;
    case Recipe::CheckForUpdates:
        MenuSessionRowBinder(m_Store).connectCheckForUpdates(menuItem);
        break;
    case Recipe::Communication:
        // Both ends of the range are accepted; an id outside it is logged and stays unbound.
        if (id < ActionId::EQuit || id > ActionId::ECheckForUpdates)
            MenuRecipeTable::logInvalidId(id);
        else
            CommunicationMenuWiring(m_Store, menuItem).connect(id);
        break;
    }
}

void MenuActionBinder::connectProviderAction(Menu::MenuItem *menuItem,
                                             Providers::MenuActionId::Value id,
                                             Qt::ConnectionType connectionType)
{
    if (!MenuRecipeTable::check(m_Store.m_MenuActionProvider, "m_MenuActionProvider"))
        return;
    QAction *pa = m_Store.m_MenuActionProvider->getAction(id);
    // This joins signal to signal: the click is emitted again as the action's own triggered(),
    // which reaches whatever is connected to the action. QAction::trigger() is not involved, so
    // the action's enabled state plays no part.
    CONNECT(menuItem, &Menu::MenuItem::triggered, (pa), &QAction::triggered, connectionType);
}

void MenuActionBinder::connectEditRow(Menu::MenuItem *menuItem, MenuBar::ActionId::Value id)
{
    CHECK_RETURN(menuItem);
    AggregationEnabler *aggregator = menuItem->getAggregator();
    // The first of two votes, cast by the store: is there a handler at all? Without one the row is
    // disabled and binding ends; with one, the handler's own vote follows below.
    aggregator->setEnabledBySender(!m_Store.m_TextFieldActionsHandler.isNull(), &m_Store);
    if (!m_Store.m_TextFieldActionsHandler)
        return;
    const MenuRecipeTable::EditRow *row = MenuRecipeTable::editRow(id);
    if (!row) {
        MenuRecipeTable::logInvalidId(id);
        return;
    }
    TextFieldActionsHandler *handler = m_Store.m_TextFieldActionsHandler;
    // The present state is asked for once, because the signal connected next tells only of later
    // changes.
    aggregator->setEnabledBySender((handler->*row->isEnabled)(), handler);
    // Unique connections let the same row be bound to the same handler again; otherwise one click
    // on a row bound twice would paste twice.
    UNIQUE_CONNECT(handler, row->enabledSignal, aggregator, &AggregationEnabler::setEnabled);
    UNIQUE_CONNECT(menuItem, &Menu::MenuItem::triggered, handler, row->slot);
}

void MenuActionBinder::connectSessionStateWatcher(SessionStateWatcherEnabler::Type type,
                                                  Menu::MenuItem *menuItem)
{
    if (!MenuRecipeTable::check(m_Store.m_SessionMgr, "m_SessionMgr"))
        return;
    CHECK_RETURN(menuItem);
    // value() gives null for a type not met before, so the first row of a type makes the watcher
    // and later ones reuse it: five chat rows lead to one watcher.
    SessionStateWatcherEnabler *watcher = m_Store.m_SessionStateWatchers.value(type);
    if (!watcher) {
        watcher = new SessionStateWatcherEnabler(m_Store.m_SessionMgr, type, &m_Store);
        m_Store.m_SessionStateWatchers.insert(type, watcher);
    }
    AggregationEnabler *aggregator = menuItem->getAggregator();
    if (aggregator)
        aggregator->setEnabledBySender(watcher->isEnabled(), watcher);
    CONNECT(watcher, &SessionStateWatcherEnabler::sessionEnabled, (aggregator),
            &AggregationEnabler::setEnabled);
}

void MenuActionBinder::connectQuit(Menu::MenuItem *menuItem)
{
    CommunicationSessionUiData *uiData = m_Store.getCommsUiData();
    // Both tests are needed: even in the live meeting variant, a store whose parent is not the
    // session data has no uiData and uses the application's quit action.
    if (Kelvo::Setting::Settings::isLiveMeetingVariant() && uiData) {
        CONNECT(menuItem, &Menu::MenuItem::triggered, uiData, &CommunicationSessionUiData::quit,
                Qt::QueuedConnection);
        return;
    }
    connectProviderAction(menuItem, Providers::MenuActionId::ActionQuit, Qt::QueuedConnection);
}

void MenuActionBinder::connectLogin(Menu::MenuItem *menuItem, bool signIn)
{
    QML::LoginWindow *loginWindow = m_Store.getLoginWindow();
    if (!MenuRecipeTable::require(loginWindow, "getLoginWindow()"))
        return;
    // The login handler is fetched once, at binding. Both slots must have the same signature, or
    // the conditional expression has no common type.
    CONNECT(menuItem, &Menu::MenuItem::triggered, (loginWindow->getLoginHandler()),
            signIn ? &Kelvo::LoginHandler::beginSignin : &Kelvo::LoginHandler::signout);
}

void MenuActionBinder::connectMenuHandlerSignal(Menu::MenuItem *menuItem,
                                                MenuBar::ActionId::Value id)
{
    const MenuRecipeTable::MenuHandlerRow *found = MenuRecipeTable::menuHandlerRow(id);
    // The recipe and the table must agree: an id with this recipe but no table row stops here.
    CHECK_RETURN(found);
    const MenuRecipeTable::MenuHandlerRow &row = *found;
    MenuHandler *menuHandler = m_Store.m_MenuHandler;
    if (row.required && !MenuRecipeTable::require(menuHandler, "m_MenuHandler"))
        return;
    CONNECT(menuItem, &Menu::MenuItem::triggered, (menuHandler), row.signal,
            row.queued ? Qt::QueuedConnection : Qt::AutoConnection);
    if (row.needsChatSession)
        connectSessionStateWatcher(SessionStateWatcherEnabler::Xmpp, menuItem);
}

// The window is raised before its view changes.
void MenuActionBinder::connectShowView(Menu::MenuItem *menuItem, MenuBar::ActionId::Value id)
{
    QML::MainWindow *mainWindow = m_Store.getMainWindow();
    // Must stay the first connection: Qt runs the slots of a signal in the order they were
    // connected.
    CONNECT(menuItem, &Menu::MenuItem::triggered, (mainWindow), &QML::Window::showAndActivate);
    const int webLink = MenuRecipeTable::webLinkIndex(id);
    // Zero is a valid link index; only a negative one means that the id is no web link.
    if (webLink >= 0) {
        // The index is captured by value, as the lambda runs long after this method has returned.
        CONNECT(menuItem, &Menu::MenuItem::triggered, (mainWindow),
                [mainWindow, webLink] { mainWindow->showWebLinks(webLink); });
        return;
    }
    const MenuRecipeTable::ShowViewRow *row = MenuRecipeTable::showViewRow(id);
    CHECK_RETURN(row);
    CONNECT(menuItem, &Menu::MenuItem::triggered, (mainWindow), row->slot);
    // The filter travels as a property of the row, so whoever reads it must use this same name.
    // Rows without a filter do not get it set here.
    if (row->timelineFilterType)
        menuItem->setProperty("timelineFilterType", row->timelineFilterType);
}

void MenuActionBinder::connectMarkAsViewed(Menu::MenuItem *menuItem, MenuBar::ActionId::Value id)
{
    const MenuRecipeTable::MarkAsViewedRow *row = MenuRecipeTable::markAsViewedRow(id);
    CHECK_RETURN(row);
    QML::MainWindow *mainWindow = m_Store.getMainWindow();
    if (!MenuRecipeTable::require(mainWindow, "mainWindow"))
        return;
    // The row is tied to the timeline object the window has now, and the window is not raised.
    CONNECT(menuItem, &Menu::MenuItem::triggered, (mainWindow->getTimeline()), row->slot);
}

// Unlike connectShowView(), this adds no connection that raises the window; the click runs just
// the table's slot.
void MenuActionBinder::connectMainWindowView(Menu::MenuItem *menuItem, MenuBar::ActionId::Value id)
{
    const MenuRecipeTable::MainWindowViewRow *row = MenuRecipeTable::mainWindowViewRow(id);
    CHECK_RETURN(row);
    QML::MainWindow *mainWindow = m_Store.getMainWindow();
    CONNECT(menuItem, &Menu::MenuItem::triggered, (mainWindow), row->slot);
}

} // namespace Utils
