#include "menu_adapter.h"

#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/checked_connect.h"
#include "Utils/functor.h"

#include <quor/checks.h>

#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>

namespace Utils {
namespace Menu {

MenuAdapter::MenuAdapter(MenuModel *model, QObject *menuObject, int windowContextMask)
    : QObject(model)
    , m_WindowContextMask(static_cast<unsigned>(windowContextMask))
    , m_MenuObject(menuObject)
{
    CHECK_RETURN(model && menuObject);
    CONNECT(menuObject, &QObject::destroyed, this, &MenuAdapter::onMenuObjectDestroyed);
    auto *menu = qobject_cast<QMenu *>(menuObject);
    CHECK_RETURN(menu);
    connectAndAddMenu(model, menu);
    handleRowsInserted(model, menu, 0, model->rowCount() - 1);
}

void MenuAdapter::onRowsInserted(const QModelIndex &parent, int first, int last)
{
    Q_UNUSED(parent)
    auto *model = qobject_cast<MenuModel *>(sender());
    QMenu *menu = m_Menus.value(model);
    CHECK_RETURN(model && menu);
    handleRowsInserted(model, menu, first, last);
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
        if (QAction *action = m_Actions.value(menuItem))
            menu->removeAction(action);
        cleanUp(menuItem);
    }
}

// The model's menu stays, so rows added after the reset land in it.
void MenuAdapter::onModelReseted()
{
    if (auto *model = qobject_cast<MenuModel *>(sender()))
        cleanUp(model, false);
}

void MenuAdapter::onMenuModelAboutToChange(MenuModel *oldModel, MenuModel *newModel)
{
    QAction *action = m_Actions.value(qobject_cast<MenuItem *>(sender()));
    CHECK_RETURN(action);
    action->setMenu(nullptr);
    if (oldModel)
        cleanUp(oldModel, true);
    if (newModel)
        createMenu(newModel, action);
}

void MenuAdapter::onMenuObjectDestroyed()
{
    m_MenuObject = nullptr;
    m_Actions.clear();
    m_Menus.clear();
    deleteLater();
}

void MenuAdapter::connectAndAddMenu(MenuModel *model, QMenu *menu)
{
    m_Menus.insert(model, menu);
    CONNECT(model, &QAbstractItemModel::rowsInserted, this, &MenuAdapter::onRowsInserted);
    CONNECT(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, &MenuAdapter::onRowsRemoved);
    CONNECT(model, &QAbstractItemModel::modelAboutToBeReset, this, &MenuAdapter::onModelReseted);
}

void MenuAdapter::createMenu(MenuModel *model, QAction *action)
{
    auto *parentWidget = qobject_cast<QWidget *>(action->parent());
    CHECK(parentWidget);
    QMenu *menu = action->menu() ? action->menu() : new QMenu(parentWidget);
    action->setMenu(menu);
    menu->setEnabled(action->isEnabled());
    CONNECT(action, &QAction::changed, menu,
            [menu, action] { menu->setEnabled(action->isEnabled()); });
    connectAndAddMenu(model, menu);
    handleRowsInserted(model, menu, 0, model->rowCount() - 1);
}

// A row inserted later lands in front of the action of the row after it.
void MenuAdapter::handleRowsInserted(MenuModel *model, QMenu *menu, int first, int last)
{
    CHECK_RETURN(model && menu);
    for (int row = first; row <= last; ++row) {
        MenuItem *menuItem = model->getItemAt(row);
        if (!menuItem)
            continue;
        CONNECT(menuItem, &MenuItem::menuModelAboutToChange, this,
                &MenuAdapter::onMenuModelAboutToChange);
        auto *action = new QAction(menu);
        menu->insertAction(m_Actions.value(model->getItemAt(row + 1)), action);
        linkToAction(menuItem, action);
        if (MenuModel *subModel = menuItem->getMenuModel())
            createMenu(subModel, action);
    }
}

void MenuAdapter::linkToAction(MenuItem *menuItem, QAction *action)
{
    m_Actions.insert(menuItem, action);
    action->setSeparator(menuItem->isSeparator());
    action->setCheckable(menuItem->isCheckable());
    CONNECT(action, &QAction::triggered, menuItem, &MenuItem::trigger);
    const auto applyState = [menuItem, action] {
        action->setText(menuItem->getText());
        action->setChecked(menuItem->isChecked());
        action->setEnabled(menuItem->isEnabled());
        action->setVisible(menuItem->isVisible());
    };
    applyState();
    CONNECT(menuItem, &MenuItem::textChanged, action, applyState);
    CONNECT(menuItem, &MenuItem::isCheckedChanged, action, applyState);
    CONNECT(menuItem, &MenuItem::isEnabledChanged, action, applyState);
    CONNECT(menuItem, &MenuItem::isVisibleChanged, action, applyState);
    if (menuItem->getWindowContext() & m_WindowContextMask)
        Functor::connectAndExec(
            [menuItem, action] { action->setShortcut(menuItem->getShortcut(false)); }, action,
            menuItem, &MenuItem::shortcutChanged);
    Functor::connectAndExec(
        [menuItem, action] {
            if (!menuItem->getIconSource().isEmpty())
                action->setIcon(QIcon(QStringLiteral(":%1").arg(menuItem->getIconSource())));
        },
        action, menuItem, &MenuItem::iconSourceChanged);
}

// An action waiting for deletion can no longer fire by keyboard.
void MenuAdapter::cleanUp(MenuItem *menuItem)
{
    QAction *action = m_Actions.take(menuItem);
    CHECK_RETURN(action);
    action->setShortcut(QKeySequence());
    action->deleteLater();
    if (MenuModel *subModel = menuItem->getMenuModel())
        cleanUp(subModel, true);
}

void MenuAdapter::cleanUp(MenuModel *model, bool deleteMenu)
{
    const QList<MenuItem *> items = model->getItems();
    for (MenuItem *menuItem : items)
        cleanUp(menuItem);
    if (!deleteMenu)
        return;
    QMenu *menu = m_Menus.take(model);
    CHECK_RETURN(menu);
    menu->deleteLater();
}

} // namespace Menu
} // namespace Utils
