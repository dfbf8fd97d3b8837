/*
 * Assembles two popup menus from the actions the base class keeps, so their entries share one
 * state with the rest of the application. Both start with call actions, then contact sorting, then
 * settings, then application entries. They differ in lifetime: one deletes itself on hiding, the
 * other stays until its owner deletes it.
 */
#include "menu_action_provider_win.h"

#include "Utils/Core/checked_connect.h"

#include <QtWidgets/QMenu>

namespace Providers {

MenuActionProviderWin::MenuActionProviderWin(QObject *parent)
    : MenuActionProvider(parent)
{ }

QMenu *MenuActionProviderWin::getActionsMenu()
{
    auto *menu = new QMenu();
    auto *retrieve = new QMenu(tr("Retrieve Parked Call"), menu);
    auto *sort = new QMenu(tr("Sort Contacts"), menu);
    addCallActions(menu, retrieve);
    getSortContactsMenuItems(sort, menu);
    // An unattached empty sub-menu is still a child of menu and dies with it.
    if (!sort->actions().isEmpty())
        menu->addMenu(sort);
    addActions(menu,
               {MenuActionId::ActionSettingsIncomingCalls,
                MenuActionId::ActionSettingsOutgoingCalls, MenuActionId::ActionPreferences,
                MenuActionId::ActionCallCenterQueues, MenuActionId::ActionUpdateEmergencyAddress});
    addApplicationActions(menu);
    CONNECT(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    return menu;
}

QMenu *MenuActionProviderWin::getOptionsMenu()
{
    auto *menu = new QMenu();
    addCallActions(menu, nullptr);
    // The parent matters: without one, the new sort menu would delete itself after its first
    // hiding.
    QMenu *sort = getSortContactsMenuItems(nullptr, menu);
    if (!sort->actions().isEmpty()) {
        menu->addMenu(sort);
        menu->addSeparator();
    }
    addActions(menu,
               {MenuActionId::ActionTestCall, MenuActionId::ActionSettingsIncomingCalls,
                MenuActionId::ActionSettingsOutgoingCalls, MenuActionId::ActionPreferences,
                MenuActionId::ActionCallCenterQueues, MenuActionId::ActionUpdateEmergencyAddress});
    addApplicationActions(menu);
    return menu;
}

} // namespace Providers
