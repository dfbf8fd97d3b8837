#pragma once

#include "Providers/menu_action_id.h"
#include "Utils/Menu/session_state_watcher_enabler.h"
#include "Utils/MenuBar/action_id.h"

#include <QtCore/Qt>

namespace Utils {

class MenuActionStore;

namespace Menu {
class MenuItem;
}

// Binds the rows of one store to the live objects they act on: by layout
// item type, and for the menu-bar actions by the recipe the table names.
// It holds no state of its own; what it binds with is the store's.
class MenuActionBinder
{
public:
    explicit MenuActionBinder(MenuActionStore &store);

    // A row by its layout item type.
    void connect(Menu::MenuItem *menuItem);
    // A menu-bar action row by its recipe.
    void connect(MenuBar::ActionId::Value id, Menu::MenuItem *menuItem);
    // The row's clicks go to the application's action with the connection type.
    void connectProviderAction(Menu::MenuItem *menuItem, Providers::MenuActionId::Value id,
                               Qt::ConnectionType connectionType);
    // Cut, copy, paste or select all on the focused text field.
    void connectEditRow(Menu::MenuItem *menuItem, MenuBar::ActionId::Value id);
    // The row follows the store's watcher of the sub-session kind.
    void connectSessionStateWatcher(SessionStateWatcherEnabler::Type type,
                                    Menu::MenuItem *menuItem);

private:
    void connectProviderRow(Menu::MenuItem *menuItem);
    void connectCommsWindowRow(Menu::MenuItem *menuItem);
    // Quit runs after the menu closed: the live meeting's window leaves its
    // meeting, every other window reaches the application's action.
    void connectQuit(Menu::MenuItem *menuItem);
    void connectLogin(Menu::MenuItem *menuItem, bool signIn);
    void connectMenuHandlerSignal(Menu::MenuItem *menuItem, MenuBar::ActionId::Value id);
    // Raises the main window, then shows the row's view.
    void connectShowView(Menu::MenuItem *menuItem, MenuBar::ActionId::Value id);
    void connectMarkAsViewed(Menu::MenuItem *menuItem, MenuBar::ActionId::Value id);
    void connectMainWindowView(Menu::MenuItem *menuItem, MenuBar::ActionId::Value id);

    MenuActionStore &m_Store;
};

} // namespace Utils
