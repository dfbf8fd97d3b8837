#pragma once

#include "Utils/MenuBar/action_id.h"

namespace Utils {

class MenuActionStore;

namespace Menu {
class MenuItem;
}

// Binds the rows that act on the store's window: minimize, zoom, close, the
// tab rows and always on top. They are disabled without a window and follow
// the window when the store's window changes.
class MenuWindowRowBinder
{
public:
    explicit MenuWindowRowBinder(MenuActionStore &store);

    void connect(Menu::MenuItem *menuItem, MenuBar::ActionId::Value id);
    // Cuts the row's connections to the store's window.
    void disconnect(Menu::MenuItem *menuItem, MenuBar::ActionId::Value id);

private:
    void connectShowLiveMeetingWindow(Menu::MenuItem *menuItem);
    void connectMinimize(Menu::MenuItem *menuItem);
    void connectZoom(Menu::MenuItem *menuItem);
    void connectClose(Menu::MenuItem *menuItem);
    void connectTab(Menu::MenuItem *menuItem, MenuBar::ActionId::Value id);
    void connectAlwaysOnTop(Menu::MenuItem *menuItem);

    MenuActionStore &m_Store;
};

} // namespace Utils
