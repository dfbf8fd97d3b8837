#pragma once

#include "Utils/Menu/menu_bar_layout.h"
#include "menu_action_store.h"

namespace Utils {

namespace Menu {
class MenuModel;
}

// The menu bar of one window: its layout and the top-level menu model, which
// the window's QML menu bar shows (context property "menuBarHandler").
class MenuBarHandler : public MenuActionStore
{
    Q_OBJECT
    Q_PROPERTY(Utils::Menu::MenuModel *menuModel READ getMenuModel CONSTANT)
    Q_PROPERTY(unsigned windowContext READ getWindowContext CONSTANT)

public:
    // The menu bar of a login window, which is also the handler's parent.
    MenuBarHandler(const MenuBarLayout &layout, Providers::MenuActionProvider *menuActionProvider,
                   TextFieldActionsHandler *textFieldActionsHandler, QObject *window);

    // Builds every row of the layout, once: without a model into the menu
    // bar's own model, otherwise straight into the given one.
    void createActions(Menu::MenuModel *target = nullptr);

    Menu::MenuModel *getMenuModel() const;
    unsigned getWindowContext() const;

private:
    void appendTopMenu(const Menu::LayoutItem &layoutItem);

    Menu::MenuModel *m_MenuModel = nullptr;
    MenuBarLayout m_Layout;
};

} // namespace Utils
