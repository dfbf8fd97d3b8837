#include "menu_action_store.h"

#include "Utils/Menu/menu_item.h"

namespace Utils {

MenuActionStore::MenuActionStore(QObject *parent)
    : QObject(parent)
{ }

QObject *MenuActionStore::getMenuItem(int id) const
{
    return m_MenuItems.value(id);
}

void MenuActionStore::storeMenuItem(int id, Menu::MenuItem *item)
{
    m_MenuItems.insert(id, item);
}

} // namespace Utils
