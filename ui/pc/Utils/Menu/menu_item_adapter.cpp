#include "menu_item_adapter.h"

#include "Utils/Menu/menu_item.h"
#include "Utils/checked_connect.h"

#include <QtWidgets/QAction>

namespace Utils {
namespace Menu {

MenuItemAdapter::MenuItemAdapter(MenuItem *menuItem, QAction *action)
    : QObject(menuItem)
    , m_MenuItem(menuItem)
    , m_UseActionShortcut(menuItem->getShortcut(false).isEmpty())
{
    CONNECT(action, &QAction::changed, this, &MenuItemAdapter::onQActionChanged);
    CONNECT(menuItem, &MenuItem::triggered, action, &QAction::triggered);
    updateMenuItem(action);
}

void MenuItemAdapter::onQActionChanged()
{
    updateMenuItem(qobject_cast<QAction *>(sender()));
}

// An empty action text keeps the row's text.
void MenuItemAdapter::updateMenuItem(const QAction *action)
{
    if (!action)
        return;
    m_MenuItem->setIsSeparator(action->isSeparator());
    m_MenuItem->setIsCheckable(action->isCheckable());
    m_MenuItem->setIsChecked(action->isChecked());
    if (!action->text().isEmpty())
        m_MenuItem->setText(action->text());
    if (m_UseActionShortcut)
        m_MenuItem->setShortcut(action->shortcut());
}

} // namespace Menu
} // namespace Utils
