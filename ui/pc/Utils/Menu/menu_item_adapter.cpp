#include "menu_item_adapter.h"

#include "Utils/Core/checked_connect.h"
#include "Utils/Menu/aggregation_enabler.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"

#include <quor/checks.h>

#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>

namespace Utils {
namespace Menu {

MenuItemAdapter::MenuItemAdapter(MenuItem *menuItem, QAction *action)
    : QObject(menuItem)
    , m_MenuItem(menuItem)
{
    CHECK_RETURN(menuItem);
    m_UseActionShortcut = menuItem->getShortcut(false).isEmpty();
    CONNECT(action, &QAction::changed, this, &MenuItemAdapter::onQActionChanged);
    // Signal to signal: the action reports the click without running its own
    // trigger, which would toggle it a second time.
    CONNECT(menuItem, &MenuItem::triggered, action, &QAction::triggered);
    updateMenuItem(action);
}

MenuItemAdapter::MenuItemAdapter(MenuItem *menuItem, QMenu *menu)
    : MenuItemAdapter(menuItem, menu ? menu->menuAction() : nullptr)
{
    CHECK_RETURN(menuItem);
    createSubItems(menuItem->getMenuModel(), menu);
}

MenuItemAdapter::MenuItemAdapter(MenuModel *menuModel, QMenu *menu)
    : QObject(menuModel)
{
    createSubItems(menuModel, menu);
}

void MenuItemAdapter::onQActionChanged()
{
    updateMenuItem(qobject_cast<QAction *>(sender()));
}

// An empty action text keeps the row's text. The action votes as itself, so
// its votes go when it is destroyed.
void MenuItemAdapter::updateMenuItem(QAction *action)
{
    CHECK_RETURN(action);
    m_MenuItem->setIsSeparator(action->isSeparator());
    m_MenuItem->setIsCheckable(action->isCheckable());
    m_MenuItem->setIsChecked(action->isChecked());
    if (!action->text().isEmpty())
        m_MenuItem->setText(action->text());
    if (m_UseActionShortcut)
        m_MenuItem->setShortcut(action->shortcut());
    m_MenuItem->getAggregator()->setEnabledBySender(action->isEnabled(), action);
    m_MenuItem->getAggregator()->setVisibleBySender(action->isVisible(), action);
}

void MenuItemAdapter::createSubItems(MenuModel *menuModel, QMenu *menu)
{
    CHECK_RETURN(menu && menuModel);
    const QList<QAction *> actions = menu->actions();
    for (QAction *action : actions) {
        MenuItem *menuItem = menuModel->createMenuItem(QString());
        new MenuItemAdapter(menuItem, action);
        menuModel->addMenuItem(menuItem, -1);
    }
}

} // namespace Menu
} // namespace Utils
