/*
 * Links a menu row and a core action both ways: clicks go from the row to the action, while
 * enabled state goes from the action to the row's aggregator.
 */
#include "core_action_binding.h"

#include "Utils/Core/checked_connect.h"
#include "Utils/Menu/aggregation_enabler.h"
#include "Utils/Menu/menu_item.h"

#include <kelvo/actions/action.h>

namespace Utils {
namespace Menu {

void bindCoreAction(MenuItem *row, Kelvo::Actions::Action *action)
{
    if (!row || !action)
        return;
    AggregationEnabler *aggregator = row->getAggregator();
    // Null signal and slot match every connection from this row to this action, lambdas included,
    // since the action is their context object; bindings to other actions stay.
    QObject::disconnect(row, nullptr, action, nullptr);
    QObject::disconnect(action, nullptr, aggregator, nullptr);
    CONNECT(
        row, &MenuItem::triggered, action, [action] { action->trigger(); }, Qt::QueuedConnection);
    CONNECT(action, &Kelvo::Actions::Action::enabledChanged, aggregator,
            &AggregationEnabler::setEnabled);
    // The signal reports later changes only, so the present state is handed over once here.
    aggregator->setEnabledBySender(action->isEnabled(), action);
}

} // namespace Menu
} // namespace Utils
