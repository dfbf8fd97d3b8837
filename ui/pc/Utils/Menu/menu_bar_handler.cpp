/*
 * Builds the rows of a window's menus from a layout and ties some of them to that window. The
 * constructors hand their sources to the MenuActionStore base; no row of the layout is built until
 * createActions() is called. That fills either a model of the handler's own, with one top menu per
 * layout item, or a model given to it. Later setWindow() moves the window rows to another window
 * through changeWindow(), which also runs when a window set that way is destroyed.
 */
#include "menu_bar_handler.h"

#include "Providers/menu_action_provider.h"
#include "Utils/Communications/communication_session_ui_data.h"
#include "Utils/ContextMenus/menu_handler.h"
#include "Utils/Core/checked_connect.h"
#include "Utils/Menu/aggregation_enabler.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "libqml/window/window.h"

#include <kelvo/actions/provider.h>
#include <kelvo/controllers/communication_session.h>
#include <quor/checks.h>

#include <QtWidgets/QWidget>

namespace Utils {

namespace {

using MenuBar::ActionId;

// The rows that act on the window and follow it when it changes.
const ActionId::Value s_WindowRows[]
    = {ActionId::EMinimize,   ActionId::EZoom,          ActionId::EClose,
       ActionId::ECloseTab,   ActionId::ESelectNextTab, ActionId::ESelectPreviousTab,
       ActionId::EAlwaysOnTop};

// The window the rows act on: the parent when it is a window.
QObject *windowOf(QObject *parent)
{
    // A parent of another kind gives null, so the rows then have no window to act on.
    return qobject_cast<QML::Window *>(parent) || qobject_cast<QWidget *>(parent) ? parent
                                                                                  : nullptr;
}

MenuActionStore::Sources loginSources(Providers::MenuActionProvider *menuActionProvider)
{
    MenuActionStore::Sources sources;
    sources.menuActionProvider = menuActionProvider;
    return sources;
}

// Runs before the base class is constructed, so it works from its argument alone; a null handler
// leaves the sources at their defaults.
MenuActionStore::Sources menuHandlerSources(const MenuHandler *menuHandler)
{
    MenuActionStore::Sources sources;
    if (menuHandler) {
        sources.menuActionProvider = menuHandler->getMenuActionProvider();
        sources.sessionMgr = menuHandler->getSessionManager();
        sources.providersFactory = menuHandler->getProvidersFactory();
    }
    return sources;
}

} // namespace

MenuBarHandler::MenuBarHandler(const MenuBarLayout &layout, MenuHandler *menuHandler,
                               QObject *window)
    : MenuActionStore(menuHandlerSources(menuHandler), windowOf(window), window)
    , CTraceScope("MenuBarHandler", __FILE__, __LINE__)
    , m_Layout(layout)
{
    m_MenuHandler = menuHandler;
    setTextFieldActionsHandler(menuHandler ? menuHandler->getTextFieldActionsHandler() : nullptr,
                               true);
    if (m_MenuActionProvider)
        CONNECT(m_MenuActionProvider.data(),
                &Providers::MenuActionProvider::crosslaunchActivationChanged, this,
                &MenuBarHandler::crossLaunchActivationChanged);
}

MenuBarHandler::MenuBarHandler(const MenuBarLayout &layout,
                               Kelvo::Sessions::SessionManagerBase *sessionMgr,
                               Providers::MenuActionProvider *menuActionProvider,
                               Providers::Factory *providersFactory,
                               Actions::CommunicationsWindowMenuActions *commsWindowMenuActions,
                               Actions::ParticipantMenuActions *participantMenuActions,
                               TextFieldActionsHandler *textFieldActionsHandler, QObject *window,
                               QObject *parent)
    : MenuActionStore(Sources{menuActionProvider, sessionMgr, providersFactory,
                              commsWindowMenuActions, participantMenuActions},
                      window, parent)
    , CTraceScope("MenuBarHandler", __FILE__, __LINE__)
    , m_Layout(layout)
{
    setTextFieldActionsHandler(textFieldActionsHandler, true);
    CommunicationSessionUiData *commsUiData = getCommsUiData();
    // Without session data the constructor ends here and sets neither m_Session nor
    // m_ActionsProvider; a provider of the wrong type is just logged.
    CHECK_RETURN(commsUiData);
    m_Session = commsUiData->getSession();
    m_ActionsProvider = qobject_cast<Kelvo::Actions::Provider *>(commsUiData->getActionsProvider());
    if (!m_ActionsProvider)
        LOG_ERROR << "m_ActionsProvider"
                  << " "
                  << "failed. Returning from failed assertion";
}

MenuBarHandler::MenuBarHandler(const MenuBarLayout &layout,
                               Providers::MenuActionProvider *menuActionProvider,
                               TextFieldActionsHandler *textFieldActionsHandler, QObject *window)
    : MenuActionStore(loginSources(menuActionProvider), windowOf(window), window)
    , CTraceScope("MenuBarHandler", __FILE__, __LINE__)
    , m_Layout(layout)
{
    setTextFieldActionsHandler(textFieldActionsHandler, true);
}

void MenuBarHandler::createActions(Menu::MenuModel *target)
{
    CHECK(!m_Layout.getSubItems().isEmpty());
    // A second call would build the whole layout again next to the existing rows, so it is refused
    // with or without a target.
    if (hasMenuItems()) {
        LOG_ERROR << "m_MenuItems.isEmpty()"
                  << " "
                  << "failed. Returning from failed assertion";
        return;
    }
    // The layout's items go into the given model directly, without top menus, and m_MenuModel
    // stays null.
    if (target) {
        for (const Menu::LayoutItem &item : m_Layout.getSubItems())
            populateMenu(target, item);
        return;
    }
    CHECK_RETURN(!m_MenuModel);
    m_MenuModel = new Menu::MenuModel(this, m_Layout.getWindowContext());
    for (const Menu::LayoutItem &item : m_Layout.getSubItems())
        appendTopMenu(item);
}

// A top menu without ordinary rows is hidden; the Conversations menu only
// when it has no row at all. The vote is cast once, here.
void MenuBarHandler::appendTopMenu(const Menu::LayoutItem &layoutItem)
{
    LOG_DEBUG << " Item id: " << idToString(layoutItem.getId())
              << " count: " << layoutItem.getSubItems().size();
    if (layoutItem.getType() != MenuBar::ItemType::EMenu) {
        LOG_ERROR << "layoutItem.getType() == MenuBar::ItemType::EMenu"
                  << " failed. continue with failed assertion";
        return;
    }
    Menu::MenuItem *menuItem = createMenuItem(layoutItem, m_MenuModel);
    // The menu is filled and its visibility settled before it joins the model, so whoever listens
    // to the model gets it finished. A menu holding a single separator, for example, counts as
    // empty and is hidden, but as the Conversations menu it counts as filled and stays.
    populateMenu(menuItem, layoutItem);
    const bool countSeparators = layoutItem.getId() == MenuBar::MenuId::EConversations;
    if (menuItem->getMenuModel()->isEmpty(countSeparators))
        menuItem->getAggregator()->setVisibleBySender(false, this);
    m_MenuModel->addMenuItem(menuItem, -1);
}

// Setting the same window again does nothing: no row is reconnected and windowChanged isn't
// emitted.
void MenuBarHandler::setWindow(QObject *window)
{
    if (window != m_Window)
        changeWindow(window);
}

// Also reached while the window is destroyed, when the guarded pointer to it
// already reads null.
void MenuBarHandler::changeWindow(QObject *window)
{
    // Rows are released before the window field changes and bound again after it, because both
    // helpers get just the item and the id, not the window.
    for (const ActionId::Value id : s_WindowRows)
        for (Menu::MenuItem *menuItem : getMenuItems(id))
            disconnectWindowMenuItem(menuItem, id);
    // Drops the old window's destroyed connection too. Otherwise, after a change from A to B, the
    // end of A would call changeWindow(nullptr) and take the rows away from B.
    if (m_Window)
        disconnect(m_Window, nullptr, this, nullptr);
    setWindowField(window);
    // Calls changeWindow() and not setWindow(): m_Window already reads null by then, so
    // setWindow(nullptr) would see no change and skip the release of the rows.
    if (window)
        CONNECT(window, &QObject::destroyed, this, [this] { changeWindow(nullptr); });
    for (const ActionId::Value id : s_WindowRows)
        for (Menu::MenuItem *menuItem : getMenuItems(id))
            connectWindowMenuItem(menuItem, id);
    emit windowChanged(m_Window);
}

Menu::MenuModel *MenuBarHandler::getMenuModel() const
{
    // Null until createActions() has run without a target. The menuModel property is CONSTANT, so
    // QML gets no signal when this changes, and the model must exist before the bar reads it.
    return m_MenuModel;
}

unsigned MenuBarHandler::getWindowContext() const
{
    return m_Layout.getWindowContext();
}

} // namespace Utils
