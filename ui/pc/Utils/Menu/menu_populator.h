#pragma once

#include "Utils/MenuBar/context.h"

namespace Utils {

class MenuActionStore;
class MenuBarLayout;

namespace Menu {
class LayoutItem;
class MenuItem;
class MenuModel;
} // namespace Menu

// Walks the layout items of one store and turns them into rows of its menu
// models: sub-menus, the context layouts a menu includes (with one handler
// per context for the store) and the action groups with their handlers.
// The rows it makes are named and stored by the store and bound by the
// binder.
class MenuPopulator
{
public:
    explicit MenuPopulator(MenuActionStore &store);

    // Fills the sub-menu of a menu row from the menu's layout item.
    void populate(Menu::MenuItem *menuItem, const Menu::LayoutItem &layoutItem);
    // Appends to the menu what one layout item stands for.
    void populate(Menu::MenuModel *menu, const Menu::LayoutItem &item);

private:
    void appendRow(Menu::MenuModel *menu, const Menu::LayoutItem &item);
    // The dialing-service menu exists only with two or more call actions.
    void populateDefaultCallType(Menu::MenuModel *menu, const Menu::LayoutItem &item);
    void populateAvailability(Menu::MenuModel *menu);
    void populateContext(Menu::MenuModel *menu, const Menu::LayoutItem &item);
    void createContextHandler(Menu::MenuModel *menu, MenuBar::Context::Value context,
                              const MenuBarLayout &layout);
    void holdBackRows(const MenuBarLayout &layout);
    void createCommsContactHandler(Menu::MenuModel *menu, const MenuBarLayout &layout);
    void populateActionGroup(Menu::MenuModel *menu, const Menu::LayoutItem &item);
    void populateParkedCalls(Menu::MenuModel *menu);
    void populateContactListStyle(Menu::MenuModel *menu);
    void populateVoiceMailActions(Menu::MenuModel *menu, const Menu::LayoutItem &item);

    MenuActionStore &m_Store;
};

} // namespace Utils
