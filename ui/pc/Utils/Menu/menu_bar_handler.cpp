#include "menu_bar_handler.h"

#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/aggregation_enabler.h"

#include <quor/checks.h>

#include <QtGui/QWindow>
#include <QtWidgets/QWidget>

namespace Utils {

namespace {

// The window the rows act on: the parent when it is a window.
QObject *windowOf(QObject *parent)
{
    return qobject_cast<QWindow *>(parent) || qobject_cast<QWidget *>(parent) ? parent : nullptr;
}

} // namespace

MenuBarHandler::MenuBarHandler(const MenuBarLayout &layout,
                               Providers::MenuActionProvider *menuActionProvider,
                               TextFieldActionsHandler *textFieldActionsHandler, QObject *window)
    : MenuActionStore(menuActionProvider, windowOf(window), window)
    , m_Layout(layout)
{
    setTextFieldActionsHandler(textFieldActionsHandler, true);
}

void MenuBarHandler::createActions(Menu::MenuModel *target)
{
    CHECK(!m_Layout.getSubItems().isEmpty());
    if (hasMenuItems()) {
        LOG_ERROR << "m_MenuItems.isEmpty() failed. Returning from failed assertion";
        return;
    }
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
    LOG_DEBUG << " Item id: " << layoutItem.getId()
              << " count: " << layoutItem.getSubItems().size();
    if (layoutItem.getType() != MenuBar::ItemType::EMenu) {
        LOG_ERROR << "layoutItem.getType() == MenuBar::ItemType::EMenu"
                  << " failed. continue with failed assertion";
        return;
    }
    Menu::MenuItem *menuItem = createMenuItem(layoutItem, m_MenuModel);
    populateMenu(menuItem, layoutItem);
    const bool countSeparators = layoutItem.getId() == MenuBar::MenuId::EConversations;
    if (menuItem->getMenuModel()->isEmpty(countSeparators))
        menuItem->getAggregator()->setVisibleBySender(false, this);
    m_MenuModel->addMenuItem(menuItem, -1);
}

Menu::MenuModel *MenuBarHandler::getMenuModel() const
{
    return m_MenuModel;
}

unsigned MenuBarHandler::getWindowContext() const
{
    return m_Layout.getWindowContext();
}

} // namespace Utils
