/*
 * Builds the main window's menu handler and, on top of it, the menu bar's handler, then hands both
 * out. The constructor does all the work in a fixed order, as the bar is created from a layout
 * already filtered by the configuration and passes through the same menu handler that
 * setActionChecked uses later.
 */
#include "mainwindow_menus.h"

#include "Providers/menu_action_id.h"
#include "Providers/menu_action_provider.h"
#include "Utils/ContextMenus/menu_handler.h"
#include "Utils/Menu/menu_bar_handler.h"
#include "Utils/Menu/menu_bar_layout.h"
#include "Utils/Menu/menu_bar_layout_filter.h"
#include "Utils/MenuBar/window_context.h"

namespace QML {

MainWindowMenus::MainWindowMenus(const MainWindowServices &services,
                                 Kelvo::Actions::SourceComposite *activeComms,
                                 Kelvo::Actions::SourceComposite *contacts,
                                 Utils::ChatRoomActions *rooms, bool alwaysOnTop, QObject &window)
    : QObject(&window)
    , m_Handler(new Utils::MenuHandler(services.session, services.factory, services.menuActions,
                                       services.config(), activeComms, contacts, rooms,
                                       services.commsWindowManager, &window))
{
    // Shows the initial always-on-top state; later changes arrive through setActionChecked.
    m_Handler->setActionChecked(Providers::MenuActionId::ActionAlwaysOnTop, alwaysOnTop);
    Utils::MenuBarLayout layout(Utils::MenuBar::WindowContext::EMainWindow);
    // Filtering must precede the bar handler, which takes its rows from this layout.
    Utils::MenuBarLayoutFilter::filterLayout(services.config(), layout);
    m_BarHandler = new Utils::MenuBarHandler(layout, m_Handler, &window);
    m_BarHandler->createActions();
}

Utils::MenuHandler *MainWindowMenus::handler() const
{
    return m_Handler;
}

Utils::MenuBarHandler *MainWindowMenus::barHandler() const
{
    return m_BarHandler;
}

void MainWindowMenus::setActionChecked(int id, bool checked)
{
    m_Handler->setActionChecked(id, checked);
}

} // namespace QML
