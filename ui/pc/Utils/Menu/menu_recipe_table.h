#pragma once

#include "Providers/menu_action_id.h"
#include "Utils/MenuBar/action_id.h"

namespace Kelvo {
namespace Models {
class Timeline;
}
} // namespace Kelvo

namespace QML {
class MainWindow;
}

namespace Utils {

class MenuHandler;
class TextFieldActionsHandler;

// The data of the menu-bar rows' bindings: which recipe binds each action
// id, and for the recipes a table drives, which receiver member a row
// reaches and which rule enables it. The binders read it; it holds no state.
class MenuRecipeTable
{
public:
    enum class Recipe {
        // Bound by QML or by a handler of its own.
        Unbound,
        Quit,
        SignOut,
        Login,
        EditRow,
        MenuHandlerSignal,
        ShowView,
        MarkAsViewed,
        MainWindowView,
        WindowRow,
        MuteMicrophone,
        Volume,
        MyRoom,
        TeamTelephony,
        CheckForUpdates,
        // A row of a communication, its share or its participants.
        Communication
    };

    // Rows that the main window's menu handler answers with one of its signals.
    struct MenuHandlerRow
    {
        MenuBar::ActionId::Value id;
        void (MenuHandler::*signal)();
        // Without a menu handler the recipe stops (logged) rather than
        // skipping the one connection.
        bool required;
        // Runs on a later pass of the event loop, after the menu closed.
        bool queued;
        // Disabled while the chat sub-session is down.
        bool needsChatSession;
    };

    // Rows that raise the main window and then switch its view.
    struct ShowViewRow
    {
        MenuBar::ActionId::Value id;
        void (QML::MainWindow::*slot)();
        // The call history's filter, 0 for none.
        int timelineFilterType;
    };

    // Rows that mark a kind of history as seen.
    struct MarkAsViewedRow
    {
        MenuBar::ActionId::Value id;
        void (Kelvo::Models::Timeline::*slot)();
    };

    // Rows that show a part of the main window without changing its view.
    struct MainWindowViewRow
    {
        MenuBar::ActionId::Value id;
        void (QML::MainWindow::*slot)();
    };

    // The edit handler's availability signal, slot and state of one edit row.
    struct EditRow
    {
        MenuBar::ActionId::Value id;
        void (TextFieldActionsHandler::*enabledSignal)(bool);
        void (TextFieldActionsHandler::*slot)();
        bool (TextFieldActionsHandler::*isEnabled)() const;
    };

    // Communication for an id no other recipe takes.
    static Recipe recipeOf(MenuBar::ActionId::Value id);
    // The table's row of the id, null when the table has none.
    static const MenuHandlerRow *menuHandlerRow(MenuBar::ActionId::Value id);
    static const ShowViewRow *showViewRow(MenuBar::ActionId::Value id);
    static const MarkAsViewedRow *markAsViewedRow(MenuBar::ActionId::Value id);
    static const MainWindowViewRow *mainWindowViewRow(MenuBar::ActionId::Value id);
    static const EditRow *editRow(MenuBar::ActionId::Value id);
    // The web-link view a show row opens, -1 for a row of another view.
    static int webLinkIndex(MenuBar::ActionId::Value id);
    // The application actions whose rows need the chat sub-session.
    static bool needsChatSession(Providers::MenuActionId::Value id);

    // The rule "requires X" of every recipe: without the object the recipe
    // ends here, and the log says which object was missing.
    static bool require(bool present, const char *text);
    // The same for a recipe step whose object is missing: logged as a
    // failed check that returns.
    static bool check(bool present, const char *text);
    // An id that reached a recipe that does not take it.
    static void logInvalidId(MenuBar::ActionId::Value id);
};

} // namespace Utils
