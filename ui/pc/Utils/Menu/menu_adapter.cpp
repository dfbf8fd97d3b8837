/*
 * Mirrors a tree of menu models in Qt menus, with two maps as its state: m_Actions leads from a
 * row to its action, m_Menus from a model to its QMenu. handleRowsInserted() makes an action for a
 * row and linkToAction() binds the two; createMenu() calls handleRowsInserted() again for a
 * sub-model, so the tree is built depth first. The model and row slots look up sender() in the
 * maps, so these must match what is on screen. Teardown runs through the two cleanUp() overloads,
 * which call each other down the tree.
 */
#include "menu_adapter.h"

#include "Providers/menu_action_id.h"
#include "Utils/Core/checked_connect.h"
#include "Utils/Core/functor.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/MenuBar/action_id.h"
#include "Utils/MenuBar/enum_to_string.h"
#include "Utils/MenuBar/item_type.h"

#include <kelvo/utils/property_notifier.h>
#include <kelvo/utils/property_setter.h>
#include <quor/checks.h>

#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>

namespace Utils {
namespace Menu {

namespace {

struct FollowedProperty
{
    const char *name;
    QMetaType::Type type;
};

// The row properties that its action mirrors, in the order they are applied.
constexpr FollowedProperty kFollowedProperties[] = {{"text", QMetaType::QString},
                                                    {"checked", QMetaType::Bool},
                                                    {"enabled", QMetaType::Bool},
                                                    {"visible", QMetaType::Bool}};

// The preferences and help rows take the platform's standard key in place
// of their own sequence; UnknownKey for every other row.
QKeySequence::StandardKey standardKey(const MenuItem *menuItem)
{
    // The same getter yields a Providers::MenuActionId for provider actions and a
    // MenuBar::ActionId for menu bar actions. The type has to be settled first, or an equal number
    // from the other enum could pick a wrong key.
    if (menuItem->getLayoutItemType() != MenuBar::ItemType::EProviderAction)
        return QKeySequence::UnknownKey;
    switch (menuItem->getLayoutItemId()) {
    case Providers::MenuActionId::ActionPreferences:
        return QKeySequence::Preferences;
    case Providers::MenuActionId::ActionHelp:
        return QKeySequence::HelpContents;
    default:
        return QKeySequence::UnknownKey;
    }
}

void setProviderActionDetails(unsigned id, QAction *act)
{
    switch (id) {
    case Providers::MenuActionId::ActionAbout:
    case Providers::MenuActionId::ActionUpdateEmergencyAddress:
        act->setMenuRole(QAction::ApplicationSpecificRole);
        break;
    case Providers::MenuActionId::ActionPreferences:
        act->setMenuRole(QAction::PreferencesRole);
        act->setShortcutContext(Qt::ApplicationShortcut);
        break;
    case Providers::MenuActionId::ActionContactSortByFirstName:
    case Providers::MenuActionId::ActionContactSortByLastName:
    case Providers::MenuActionId::ActionContactShowOfflineContacts:
    case Providers::MenuActionId::ActionContactShowProfilePhotos:
        // Runs after linkToAction() has copied isCheckable(), so these rows are checkable whatever
        // the row itself reports.
        act->setCheckable(true);
        break;
    case Providers::MenuActionId::ActionHelp:
        // Qt's shortcut handling then fires the key only when a widget carrying the action has
        // focus, not from anywhere in the window.
        act->setShortcutContext(Qt::WidgetShortcut);
        break;
    default:
        break;
    }
}

void setMenuBarActionDetails(unsigned id, QAction *act)
{
    switch (id) {
    case MenuBar::ActionId::EQuit:
        act->setMenuRole(QAction::QuitRole);
        act->setShortcutContext(Qt::WidgetShortcut);
        break;
    case MenuBar::ActionId::ESignOut:
        act->setShortcutContext(Qt::WidgetShortcut);
        act->setMenuRole(QAction::ApplicationSpecificRole);
        break;
    case MenuBar::ActionId::ESignIn:
    case MenuBar::ActionId::ECancelSignIn:
    case MenuBar::ActionId::EEditServerAddress:
    case MenuBar::ActionId::ECheckForUpdates:
        act->setMenuRole(QAction::ApplicationSpecificRole);
        break;
    case MenuBar::ActionId::ECut:
    case MenuBar::ActionId::ECopy:
    case MenuBar::ActionId::EPaste:
    case MenuBar::ActionId::ESelectAll:
        act->setMenuRole(QAction::TextHeuristicRole);
        break;
    default:
        break;
    }
}

} // namespace

// The model is the QObject parent, so a null model leaves the adapter without one. A QMenu is
// registered in m_Menus and its model followed; a QMenuBar is not, so its top rows are read just
// here, while createMenu() registers the sub-menus below them.
MenuAdapter::MenuAdapter(MenuModel *model, QObject *menuOrMenuBar, int windowContextMask)
    : QObject(model)
    , m_WindowContextMask(static_cast<unsigned>(windowContextMask))
    , m_MenuObject(menuOrMenuBar)
{
    if (menuOrMenuBar)
        CONNECT(menuOrMenuBar, &QObject::destroyed, this, &MenuAdapter::onMenuObjectDestroyed);
    if (auto *menu = qobject_cast<QMenu *>(menuOrMenuBar)) {
        if (model)
            connectAndAddMenu(model, menu);
    } else if (!qobject_cast<QMenuBar *>(menuOrMenuBar)) {
        LOG_ERROR << "qobject_cast< QMenuBar * >( menuOrMenuBar ) failed. Returning from failed "
                     "assertion";
        return;
    }
    // An empty model has rowCount() 0, which makes the range 0 to -1, so the loop over the rows
    // doesn't run.
    handleRowsInserted(model, menuOrMenuBar, 0, model ? model->rowCount() - 1 : -1);
}

MenuAdapter::MenuAdapter(MenuItem *menuItem, QMenu *menu, int windowContextMask)
    : MenuAdapter(menuItem ? menuItem->getCreateMenuModel(false) : nullptr, menu, windowContextMask)
{
    // The delegated constructor links the model's rows. The item that owns the model isn't one of
    // them, so it is bound to the menu's own action here.
    linkToAction(menuItem, menu ? menu->menuAction() : nullptr);
}

// A menu bar's actions with a platform role are deleted at once, so that the
// platform's application menu lets go of them with the bar.
MenuAdapter::~MenuAdapter()
{
    // onMenuObjectDestroyed() clears both maps when it nulls m_MenuObject. Actions still listed
    // without a menu object may be dangling pointers, so they aren't touched.
    if (!m_MenuObject && !m_Actions.isEmpty()) {
        LOG_ERROR << "m_MenuObject || m_Actions.isEmpty() failed. Returning from failed assertion";
        return;
    }
    if (!qobject_cast<QMenuBar *>(m_MenuObject))
        return;
    for (QAction *action : qAsConst(m_Actions)) {
        if (!action) {
            LOG_ERROR << "action failed. continue with failed assertion";
            continue;
        }
        action->setShortcuts({});
        if (action->menuRole() != QAction::NoRole)
            delete action;
    }
}

void MenuAdapter::onRowsInserted(const QModelIndex &parent, int first, int last)
{
    Q_UNUSED(parent)
    auto *model = qobject_cast<MenuModel *>(sender());
    handleRowsInserted(model, m_Menus.value(model), first, last);
}

// Rows are handled while their items are still in the model.
void MenuAdapter::onRowsRemoved(const QModelIndex &parent, int first, int last)
{
    Q_UNUSED(parent)
    auto *model = qobject_cast<MenuModel *>(sender());
    QMenu *menu = m_Menus.value(model);
    CHECK_RETURN(model && menu);
    for (int row = first; row <= last; ++row) {
        MenuItem *menuItem = model->getItemAt(row);
        // The action leaves the menu at once because cleanUp() merely schedules its deletion.
        // Until then it would hold a place in menu->actions(), which onRowsMoved() reads by row
        // number.
        if (QAction *action = m_Actions.value(menuItem))
            menu->removeAction(action);
        cleanUp(menuItem);
    }
}

// The moved actions go in front of the action that stood at the destination
// before the move, which turns the model's announced destination into its
// new order.
void MenuAdapter::onRowsMoved(const QModelIndex &parent, int first, int last,
                              const QModelIndex &destination, int row)
{
    Q_UNUSED(parent)
    Q_UNUSED(destination)
    auto *model = qobject_cast<MenuModel *>(sender());
    QMenu *menu = m_Menus.value(model);
    CHECK_RETURN(model && menu);
    // The model has already moved its rows, but the menu still has the old order, so first, last
    // and row index this list directly. That needs one action per row. With actions A B C D and
    // row 0 moving to 3, D is the anchor: A is taken out and put before D, giving B C A D. A
    // destination of 4 has no anchor, and with a null one insertActions() appends.
    const QList<QAction *> actions = menu->actions();
    QAction *before = actions.value(row, nullptr);
    const QList<QAction *> moving = actions.mid(first, last - first + 1);
    for (QAction *action : moving)
        menu->removeAction(action);
    menu->insertActions(before, moving);
}

// The model's menu stays, so rows added after the reset land in it.
void MenuAdapter::onModelReseted()
{
    auto *model = qobject_cast<MenuModel *>(sender());
    CHECK_RETURN(model);
    if (QMenu *menu = m_Menus.value(model)) {
        const QList<MenuItem *> items = model->getItems();
        for (MenuItem *menuItem : items)
            menu->removeAction(m_Actions.value(menuItem));
    }
    cleanUp(model, false);
}

void MenuAdapter::onMenuModelAboutToChange(MenuModel *oldModel, MenuModel *newModel)
{
    QAction *action = m_Actions.value(qobject_cast<MenuItem *>(sender()));
    CHECK_RETURN(action);
    // Detached before the new menu is made, since createMenu() reuses action->menu(). The new rows
    // would otherwise go into the old menu, which cleanUp() has scheduled for deletion.
    action->setMenu(nullptr);
    if (oldModel)
        cleanUp(oldModel, true);
    if (newModel)
        createMenu(newModel, action);
}

// The widgets are gone with the menu; nothing of the model reaches the
// adapter any more.
void MenuAdapter::onMenuObjectDestroyed()
{
    m_MenuObject = nullptr;
    // Models and rows can outlive the menu. Their signals to the adapter are cut before the maps
    // are cleared, because the maps are what tells which senders to disconnect.
    for (auto it = m_Menus.cbegin(); it != m_Menus.cend(); ++it)
        disconnect(it.key(), nullptr, this, nullptr);
    for (auto it = m_Actions.cbegin(); it != m_Actions.cend(); ++it)
        disconnect(it.key(), nullptr, this, nullptr);
    m_Actions.clear();
    m_Menus.clear();
    // Deferred, as this runs inside the menu's destroyed signal. The maps are empty by now, which
    // the destructor checks for once m_MenuObject is null.
    deleteLater();
}

void MenuAdapter::connectAndAddMenu(MenuModel *model, QMenu *menu)
{
    m_Menus.insert(model, menu);
    // Insertions and moves are taken after the model has changed, since createAction() looks up
    // the new neighbour. Removals and resets are taken before, since the items are the keys to
    // their actions.
    CONNECT(model, &QAbstractItemModel::rowsInserted, this, &MenuAdapter::onRowsInserted);
    CONNECT(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, &MenuAdapter::onRowsRemoved);
    CONNECT(model, &QAbstractItemModel::rowsMoved, this, &MenuAdapter::onRowsMoved);
    CONNECT(model, &QAbstractItemModel::modelAboutToBeReset, this, &MenuAdapter::onModelReseted);
}

// A sub-menu is enabled exactly while its action is.
void MenuAdapter::createMenu(MenuModel *model, QAction *action)
{
    auto *actionParent = qobject_cast<QWidget *>(action->parent());
    CHECK(actionParent);
    // A menu bar entry already has a menu, made in createAction(); a row inside a menu gets a new
    // one.
    QMenu *menu = action->menu() ? action->menu() : new QMenu(actionParent);
    action->setMenu(menu);
    auto *enabled = new Kelvo::Utils::PropertyNotifier(action, "enabled", QMetaType::Bool, menu);
    new Kelvo::Utils::PropertySetter(enabled, menu, "enabled");
    connectAndAddMenu(model, menu);
    handleRowsInserted(model, menu, 0, model->rowCount() - 1);
}

void MenuAdapter::handleRowsInserted(MenuModel *model, QObject *menuOrMenuBar, int first, int last)
{
    CHECK_RETURN(model && menuOrMenuBar);
    for (int row = first; row <= last; ++row) {
        MenuItem *menuItem = model->getItemAt(row);
        if (!menuItem)
            continue;
        // cleanUp() doesn't drop this connection, so an item shown a second time would otherwise
        // be connected twice and run onMenuModelAboutToChange() twice for one change.
        UNIQUE_CONNECT(menuItem, &MenuItem::menuModelAboutToChange, this,
                       &MenuAdapter::onMenuModelAboutToChange);
        QAction *action = createAction(model, menuItem, menuOrMenuBar, row);
        linkToAction(menuItem, action);
        if (MenuModel *subModel = menuItem->getMenuModel())
            createMenu(subModel, action);
    }
}

// In a menu a row lands in front of the action of the row after it; in a
// menu bar every row is a menu of its own.
QAction *MenuAdapter::createAction(MenuModel *model, MenuItem *menuItem, QObject *menuOrMenuBar,
                                   int row)
{
    if (auto *menu = qobject_cast<QMenu *>(menuOrMenuBar)) {
        auto *action = new QAction(menu);
        // While a fresh menu is filled from row 0, the next row has no action yet, so the lookup
        // gives null and insertAction() appends. When a single row is inserted before an existing
        // one, the lookup finds that row's action and the new one goes in front of it.
        menu->insertAction(m_Actions.value(model->getItemAt(row + 1)), action);
        return action;
    }
    auto *menuBar = static_cast<QMenuBar *>(menuOrMenuBar);
    if (menuItem->getLayoutItemType() != MenuBar::ItemType::EMenu)
        LOG_ERROR << "item->getLayoutItemType() == MenuBar::ItemType::EMenu failed";
    auto *menu = new QMenu(menuBar);
    menuBar->addMenu(menu);
    return menu->menuAction();
}

void MenuAdapter::linkToAction(MenuItem *menuItem, QAction *action)
{
    if (!menuItem || !action) {
        LOG_ERROR << "item && action failed. Returning from failed assertion";
        return;
    }
    m_Actions.insert(menuItem, action);
    action->setSeparator(menuItem->isSeparator());
    // Comes before the properties are mirrored, because a QAction has to be checkable before it
    // can be checked.
    action->setCheckable(menuItem->isCheckable());
    CONNECT(action, &QAction::triggered, menuItem, &MenuItem::trigger);
    for (const FollowedProperty &property : kFollowedProperties) {
        auto *notifier
            = new Kelvo::Utils::PropertyNotifier(menuItem, property.name, property.type, action);
        new Kelvo::Utils::PropertySetter(notifier, action, property.name);
    }
    // Qt also disables an action when it hides it, so the enabled state is written from the row
    // again after a visibility change.
    CONNECT(menuItem, &MenuItem::isVisibleChanged, action,
            [menuItem, action] { action->setEnabled(menuItem->isEnabled()); });
    linkShortcut(menuItem, action);
    Functor::connectAndExec(
        [menuItem, action] {
            // An empty source leaves the present icon as it is. Otherwise the prefix makes a Qt
            // resource path: /icons/a.svg becomes :/icons/a.svg.
            if (!menuItem->getIconSource().isEmpty())
                action->setIcon(QIcon(QStringLiteral(":%1").arg(menuItem->getIconSource())));
        },
        action, menuItem, &MenuItem::iconSourceChanged);
    if (menuItem->getLayoutItemType() != MenuBar::ItemType::EInvalid)
        setActionDetails(menuItem, action);
}

// The action carries the row's shortcut only while the row is visible and
// enabled, so that two rows with one sequence never make it ambiguous.
void MenuAdapter::linkShortcut(MenuItem *menuItem, QAction *action)
{
    // With a row context of 2, a mask of 6 shares a bit and a mask of 4 doesn't. A row that fails
    // this test still gets its key when it has a standard one; otherwise it is left without
    // shortcut or connections. The mask is tested once, at linking.
    const bool ownShortcut = menuItem->getWindowContext() & m_WindowContextMask;
    const QKeySequence::StandardKey standard = standardKey(menuItem);
    if (!ownShortcut && standard == QKeySequence::UnknownKey)
        return;
    const auto apply = [menuItem, action, standard] {
        if (!menuItem->isVisible() || !menuItem->isEnabled())
            action->setShortcuts({});
        else if (standard != QKeySequence::UnknownKey)
            action->setShortcuts(standard);
        else
            action->setShortcut(menuItem->getShortcut(false));
    };
    apply();
    CONNECT(menuItem, &MenuItem::shortcutChanged, action, apply);
    CONNECT(menuItem, &MenuItem::isVisibleChanged, action, apply);
    CONNECT(menuItem, &MenuItem::isEnabledChanged, action, apply);
}

void MenuAdapter::setActionDetails(const MenuItem *menuItem, QAction *act)
{
    CHECK_RETURN(act);
    // QAction starts with a role that lets macOS move entries by their text, so it is reset first
    // and the cases below opt in. The destructor also goes by this role to pick the actions it
    // deletes.
    act->setMenuRole(QAction::NoRole);
    const MenuBar::ItemType::Value type = menuItem->getLayoutItemType();
    switch (type) {
    case MenuBar::ItemType::EProviderAction:
        setProviderActionDetails(menuItem->getLayoutItemId(), act);
        break;
    case MenuBar::ItemType::EMenuBarAction:
        setMenuBarActionDetails(menuItem->getLayoutItemId(), act);
        break;
    case MenuBar::ItemType::EKelvoAction:
    case MenuBar::ItemType::ECommsWindowAction:
    case MenuBar::ItemType::EMenu:
    case MenuBar::ItemType::EText:
    case MenuBar::ItemType::ESeparator:
        break;
    default:
        LOG_ERROR << "invalid type: " << MenuBar::enumToString(type);
        LOG_ERROR << "false failed";
        break;
    }
}

// An action waiting for deletion can no longer fire by keyboard, and the
// row no longer writes into it.
void MenuAdapter::cleanUp(MenuItem *menuItem)
{
    CHECK_RETURN(menuItem);
    if (QAction *action = m_Actions.take(menuItem)) {
        disconnect(menuItem, nullptr, action, nullptr);
        action->setShortcuts({});
        // Deferred because a row could be removed as a result of its own trigger, while the action
        // is still emitting.
        action->deleteLater();
    } else {
        LOG_ERROR << Q_FUNC_INFO << "condition: ( m_Actions.take( menuItem ) ) failed";
    }
    if (MenuModel *subModel = menuItem->getMenuModel())
        cleanUp(subModel, true);
}

// The rows are cleaned up before their menu is taken out of m_Menus. A reset passes false, which
// leaves the map entry in place for onRowsInserted() to find.
void MenuAdapter::cleanUp(MenuModel *menuModel, bool deleteMenu)
{
    CHECK_RETURN(menuModel);
    const QList<MenuItem *> items = menuModel->getItems();
    for (MenuItem *menuItem : items)
        cleanUp(menuItem);
    if (!deleteMenu)
        return;
    if (QMenu *menu = m_Menus.take(menuModel))
        menu->deleteLater();
    else
        LOG_ERROR << Q_FUNC_INFO << "condition: ( m_Menus.take( menuModel ) ) failed";
}

} // namespace Menu
} // namespace Utils
