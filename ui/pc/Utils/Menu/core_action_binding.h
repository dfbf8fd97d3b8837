#pragma once

namespace Kelvo {
namespace Actions {
class Action;
}
} // namespace Kelvo

namespace Utils {
namespace Menu {

class MenuItem;

// Binds a row to a core-library action: the row's clicks trigger the action
// one event-loop pass later (after the menu has closed, never after the
// action is gone), and the action's enabled state is a vote on the row.
// Binding again first drops the earlier binding, so repeating it never
// doubles a connection.
void bindCoreAction(MenuItem *row, Kelvo::Actions::Action *action);

} // namespace Menu
} // namespace Utils
