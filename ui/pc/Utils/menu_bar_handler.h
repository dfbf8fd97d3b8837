#pragma once

#include "menu_action_store.h"

namespace Utils {

namespace Menu {
class MenuModel;
}

// The menu bar of one window: its top-level menu model, which the QML menu
// bar shows (context property "menuBarHandler").
class MenuBarHandler : public MenuActionStore
{
    Q_OBJECT
    Q_PROPERTY(Utils::Menu::MenuModel *menuModel READ getMenuModel CONSTANT)
    Q_PROPERTY(unsigned windowContext READ getWindowContext CONSTANT)

public:
    // windowContext: the Utils::MenuBar::WindowContext bit of the window,
    // which is also the handler's parent.
    MenuBarHandler(unsigned windowContext, QObject *window);

    Menu::MenuModel *getMenuModel() const;
    unsigned getWindowContext() const;

private:
    unsigned m_WindowContext;
    Menu::MenuModel *m_MenuModel;
};

} // namespace Utils
