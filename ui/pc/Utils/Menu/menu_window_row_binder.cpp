/*
 * Binds window rows to whatever window the store holds at the time. The public connect casts the
 * enabled vote from the window's presence and then picks the private method for the row's id. A
 * row can be bound again after the window changes: disconnect cuts the links between row and
 * window, and it has to run while the store still holds the old window. Links to other objects,
 * such as the zoom functor, the tab data and the tabs model, survive that cut, so they are guarded
 * against being made twice.
 */
#include "menu_window_row_binder.h"

#include "Models/tabbed_communications_model.h"
#include "Providers/factory.h"
#include "Utils/Communications/communication_session_ui_data.h"
#include "Utils/Communications/tab_data.h"
#include "Utils/Core/checked_connect.h"
#include "Utils/Core/functor.h"
#include "Utils/Menu/aggregation_enabler.h"
#include "Utils/Menu/menu_action_store.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_recipe_table.h"
#include "Utils/Windows/communications_window_manager.h"
#include "libqml/components/mainwindow.h"

#include <quor/checks.h>

#include <QtGui/QWindow>
#include <QtWidgets/QWidget>

namespace Utils {

namespace {

using MenuBar::ActionId;

} // namespace

MenuWindowRowBinder::MenuWindowRowBinder(MenuActionStore &store)
    : m_Store(store)
{ }

void MenuWindowRowBinder::connect(Menu::MenuItem *menuItem, MenuBar::ActionId::Value id)
{
    CHECK_RETURN(menuItem);
    // Cast for each id before anything else, so a row without a window is disabled even though the
    // method returns just below.
    menuItem->getAggregator()->setEnabledBySender(!m_Store.m_Window.isNull(), &m_Store);
    // Always on top goes on without a window, because its method still has to make the row
    // checkable and hide it.
    if (!m_Store.m_Window && id != ActionId::EAlwaysOnTop)
        return;
    switch (id) {
    case ActionId::EMinimize:
        connectMinimize(menuItem);
        break;
    case ActionId::EZoom:
        connectZoom(menuItem);
        break;
    case ActionId::EShowLMCommsWindow:
        connectShowLiveMeetingWindow(menuItem);
        break;
    case ActionId::EClose:
        connectClose(menuItem);
        break;
    case ActionId::ECloseTab:
    case ActionId::ESelectNextTab:
    case ActionId::ESelectPreviousTab:
        connectTab(menuItem, id);
        break;
    case ActionId::EAlwaysOnTop:
        connectAlwaysOnTop(menuItem);
        break;
    default:
        MenuRecipeTable::logInvalidId(id);
        break;
    }
}

void MenuWindowRowBinder::connectShowLiveMeetingWindow(Menu::MenuItem *menuItem)
{
    // Only a QML window has showAndActivate; for another kind of window the row is left without a
    // trigger.
    auto *qmlWnd = qobject_cast<QML::Window *>(m_Store.m_Window);
    if (!qmlWnd) {
        LOG_ERROR << "condition: ( qobject_cast< QML::Window * >( m_Window ) ) failed";
        return;
    }
    CONNECT(menuItem, &Menu::MenuItem::triggered, qmlWnd, &QML::Window::showAndActivate);
}

// A widget window offers minimizing only with its minimize button.
void MenuWindowRowBinder::connectMinimize(Menu::MenuItem *menuItem)
{
    // QWidget and QWindow are unrelated classes, so each needs its own cast and its own
    // showMinimized.
    if (auto *widget = qobject_cast<QWidget *>(m_Store.m_Window)) {
        // Goes out under the same voter as the vote in connect, narrowing "there is a window" to
        // "the window can be minimized".
        menuItem->getAggregator()->setEnabledBySender(
            widget->windowFlags().testFlag(Qt::WindowMinimizeButtonHint), &m_Store);
        CONNECT(menuItem, &Menu::MenuItem::triggered, widget, &QWidget::showMinimized);
    } else if (auto *wnd = qobject_cast<QWindow *>(m_Store.m_Window)) {
        menuItem->getAggregator()->setEnabledBySender(true, &m_Store);
        CONNECT(menuItem, &Menu::MenuItem::triggered, wnd, &QWindow::showMinimized);
    }
}

// One functor for the row's life: it reads the store's window when the row
// triggers.
void MenuWindowRowBinder::connectZoom(Menu::MenuItem *menuItem)
{
    // disconnect does not reach the functor, as it is not the window. A second one on the same row
    // would maximize the window and restore it again at once, so the property marks the row as
    // done.
    if (menuItem->property("functorSet").toBool())
        return;
    MenuActionStore *store = &m_Store;
    auto *functor = new Functor(
        [store] {
            // Looked up at each trigger, so a window set after the binding is the one that gets
            // zoomed, and a window that is gone is caught by the check.
            QObject *window = store->m_Window;
            if (!MenuRecipeTable::check(window, "m_Window"))
                return;
            if (auto *widget = qobject_cast<QWidget *>(window)) {
                widget->isMaximized() ? widget->showNormal() : widget->showMaximized();
            } else if (auto *wnd = qobject_cast<QWindow *>(window)) {
                // Only the maximized state leads back to normal; a full-screen window, for
                // instance, is maximized.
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
void MenuWindowRowBinder::connectClose(Menu::MenuItem *menuItem)
{
    // The row is hidden in the main window and shown for other windows.
    menuItem->getAggregator()->setVisibleBySender(
        !qobject_cast<QML::MainWindow *>(m_Store.m_Window), &m_Store);
    // With session data present the window itself is not connected: closing goes through
    // TabData::closeWindow, and the return keeps the line below from adding a second way to close.
    if (CommunicationSessionUiData *commsUiData = m_Store.getCommsUiData()) {
        if (auto *uiData = qobject_cast<TabData *>(commsUiData))
            UNIQUE_CONNECT(menuItem, &Menu::MenuItem::triggered, uiData, &TabData::closeWindow);
        return;
    }
    CONNECT(menuItem, &Menu::MenuItem::triggered, qobject_cast<QWindow *>(m_Store.m_Window),
            &QWindow::close);
}

// Tab rows need the tabbed communications model of the communications
// window manager, which the communications windows bring; without it the
// rows are only placed. They vote with the main window's tabs: closing
// needs one tab, moving between tabs two.
void MenuWindowRowBinder::connectTab(Menu::MenuItem *menuItem, MenuBar::ActionId::Value id)
{
    AggregationEnabler *aggregator = menuItem->getAggregator();
    // Tab rows show only while the store's window is the main window, which is the opposite of the
    // Close row.
    aggregator->setVisibleBySender(qobject_cast<QML::MainWindow *>(m_Store.m_Window) != nullptr,
                                   &m_Store);
    Providers::Factory *factory = m_Store.m_ProvidersFactory;
    Utils::CommunicationsWindowManager *manager
        = factory ? factory->getCommunicationsWindowManager() : nullptr;
    Models::TabbedCommunicationsModel *tabs
        = manager ? manager->getTabbedCommunicationsModel() : nullptr;
    // Without the model the row keeps the enabled vote that connect cast from the window's
    // presence.
    if (!tabs)
        return;
    const bool close = id == ActionId::ECloseTab;
    // With one tab open, 1 >= 1 enables closing while 1 >= 2 disables moving; with two tabs all
    // three rows are enabled. The model is the voter because its signals bring the later votes.
    aggregator->setEnabledBySender(tabs->rowCount() >= (close ? 1 : 2), tabs);
    if (close) {
        UNIQUE_CONNECT(menuItem, &Menu::MenuItem::triggered, tabs,
                       &Models::TabbedCommunicationsModel::closeActiveTab);
        // Follows the same threshold of one tab as the first vote, as hasTwoOrMoreTabs below
        // matches the threshold of two.
        UNIQUE_CONNECT(tabs, &Models::TabbedCommunicationsModel::hasSessionsChanged, aggregator,
                       &AggregationEnabler::setEnabled);
        return;
    }
    // Only the next and previous ids get here: connect sends three ids to this method, and closing
    // has returned above.
    UNIQUE_CONNECT(menuItem, &Menu::MenuItem::triggered, tabs,
                   id == ActionId::ESelectNextTab
                       ? &Models::TabbedCommunicationsModel::selectNextTab
                       : &Models::TabbedCommunicationsModel::selectPreviousTab);
    UNIQUE_CONNECT(tabs, &Models::TabbedCommunicationsModel::hasTwoOrMoreTabs, aggregator,
                   &AggregationEnabler::setEnabled);
}

void MenuWindowRowBinder::connectAlwaysOnTop(Menu::MenuItem *menuItem)
{
    // Done before the window is looked at, so the row is checkable whether or not there is a main
    // window.
    menuItem->setIsCheckable(true);
    auto *qmlWnd = qobject_cast<QML::MainWindow *>(m_Store.m_Window);
    menuItem->getAggregator()->setVisibleBySender(qmlWnd != nullptr, &m_Store);
    if (!qmlWnd)
        return;
    // Takes over the window's present state, since alwaysOnTopChanged reports only later changes.
    // The two connections below then keep row and window in step in both directions.
    menuItem->setIsChecked(qmlWnd->isAlwaysOnTop());
    CONNECT(menuItem, &Menu::MenuItem::triggered, qmlWnd, &QML::Window::setAlwaysOnTop);
    CONNECT(qmlWnd, &QML::Window::alwaysOnTopChanged, menuItem, &Menu::MenuItem::setIsChecked);
}

void MenuWindowRowBinder::disconnect(Menu::MenuItem *menuItem, MenuBar::ActionId::Value id)
{
    // Without a window there is no link to cut. This matters for the calls below too, as a null
    // receiver would make Qt match every receiver of the row.
    if (!m_Store.m_Window)
        return;
    CHECK_RETURN(menuItem);
    // Null for signal and method means all connections from this row to this window; the row's
    // links to other objects stay.
    QObject::disconnect(menuItem, nullptr, m_Store.m_Window, nullptr);
    // Always on top is the one row the window also sends to. If this link stayed, the old window
    // would go on changing the row's check mark.
    if (id == ActionId::EAlwaysOnTop)
        QObject::disconnect(m_Store.m_Window, nullptr, menuItem, nullptr);
}

} // namespace Utils
