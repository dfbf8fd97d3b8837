/*
 * Gives one window's menu bar its top-level model on top of the inherited row store; model pointer
 * and window context stay fixed after construction.
 */
#include "menu_bar_handler.h"

#include "Utils/Menu/menu_model.h"

namespace Utils {

MenuBarHandler::MenuBarHandler(unsigned windowContext, QObject *window)
    : MenuActionStore(window)
    , m_WindowContext(windowContext)
    , m_MenuModel(new Menu::MenuModel(this, windowContext))
{ }

Menu::MenuModel *MenuBarHandler::getMenuModel() const
{
    return m_MenuModel;
}

unsigned MenuBarHandler::getWindowContext() const
{
    return m_WindowContext;
}

} // namespace Utils
