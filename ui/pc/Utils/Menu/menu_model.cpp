#include "menu_model.h"

#include "Utils/Menu/item_type.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_item_adapter.h"
#include "Utils/MenuBar/window_context.h"
#include "Utils/checked_connect.h"

#include <quor/checks.h>

#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>

namespace Utils {
namespace Menu {

MenuModel::MenuModel(QObject *parent, unsigned windowContext)
    : QAbstractListModel(parent)
    , m_WindowContext(windowContext)
{ }

int MenuModel::rowCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return m_Items.size();
}

QVariant MenuModel::data(const QModelIndex &index, int role) const
{
    if (role != MenuItemRole || index.row() < 0 || index.row() >= m_Items.size())
        return QVariant();
    return QVariant::fromValue(m_Items.at(index.row()));
}

QHash<int, QByteArray> MenuModel::roleNames() const
{
    return {{MenuItemRole, "menuItem"}};
}

MenuItem *MenuModel::createMenuItem(const QString &text)
{
    return new MenuItem(text, this, m_WindowContext);
}

MenuItem *MenuModel::getItemAt(int row) const
{
    return m_Items.value(row, nullptr);
}

QList<MenuItem *> MenuModel::getItems() const
{
    return m_Items;
}

int MenuModel::indexOf(const MenuItem *item) const
{
    return m_Items.indexOf(const_cast<MenuItem *>(item));
}

bool MenuModel::isEmpty(bool countSeparators) const
{
    if (countSeparators)
        return m_Items.isEmpty();
    return std::none_of(m_Items.cbegin(), m_Items.cend(), [](const MenuItem *item) {
        return item->getItemType() == ItemType::EPlain || item->getItemType() == ItemType::EMenu;
    });
}

MenuModel *MenuModel::createModelFromQMenu(QMenu *menu, QObject *parent)
{
    CHECK_RETURN_VAL(menu, nullptr);
    auto *model
        = new MenuModel(parent, static_cast<unsigned>(MenuBar::WindowContext::EAllContexts));
    const QList<QAction *> actions = menu->actions();
    for (QAction *action : actions) {
        MenuItem *item = model->createMenuItem(action->text());
        new MenuItemAdapter(item, action);
        if (QMenu *subMenu = action->menu())
            item->setMenuModel(createModelFromQMenu(subMenu, item));
        model->addMenuItem(item, -1);
    }
    return model;
}

MenuItem *MenuModel::addMenuItem(MenuItem *item, int row)
{
    CHECK_RETURN_VAL(item, nullptr);
    if (row < 0 || row > m_Items.size())
        row = m_Items.size();
    UNIQUE_CONNECT(item, &MenuItem::aboutToBeDestroyed, this, &MenuModel::onMenuItemDestroyed);
    if (!item->isSeparator()) {
        if (MenuModel *subMenu = item->getMenuModel())
            UNIQUE_CONNECT(subMenu, &MenuModel::triggered, this, &MenuModel::triggered);
        UNIQUE_CONNECT(item, &MenuItem::triggered, this, &MenuModel::onMenuItemTriggered);
    }
    beginInsertRows(QModelIndex(), row, row);
    m_Items.insert(row, item);
    endInsertRows();
    emit countChanged(m_Items.size());
    return item;
}

MenuItem *MenuModel::addSeparator(int row)
{
    MenuItem *separator = createMenuItem(QString());
    separator->setIsSeparator(true);
    return addMenuItem(separator, row);
}

void MenuModel::removeMenuItem(int row)
{
    if (row < 0 || row >= m_Items.size())
        return;
    beginRemoveRows(QModelIndex(), row, row);
    MenuItem *item = m_Items.takeAt(row);
    if (!m_Items.contains(item))
        release(item);
    endRemoveRows();
    emit countChanged(m_Items.size());
}

void MenuModel::removeMenuItem(MenuItem *item)
{
    removeMenuItem(indexOf(item));
}

void MenuModel::clear()
{
    beginResetModel();
    while (!m_Items.isEmpty()) {
        MenuItem *item = m_Items.takeFirst();
        if (!m_Items.contains(item))
            release(item);
    }
    endResetModel();
    emit countChanged(0);
}

// The row is already being destroyed: drop it without touching it again.
void MenuModel::onMenuItemDestroyed()
{
    auto *item = static_cast<MenuItem *>(sender());
    for (int row = m_Items.indexOf(item); row >= 0; row = m_Items.indexOf(item)) {
        beginRemoveRows(QModelIndex(), row, row);
        m_Items.removeAt(row);
        endRemoveRows();
        emit countChanged(m_Items.size());
    }
}

void MenuModel::onMenuItemTriggered(bool checked)
{
    Q_UNUSED(checked)
    emit triggered(static_cast<MenuItem *>(sender()));
}

void MenuModel::release(MenuItem *item)
{
    disconnect(item, nullptr, this, nullptr);
    if (MenuModel *subMenu = item->getMenuModel())
        disconnect(subMenu, nullptr, this, nullptr);
    if (item->parent() == this)
        item->deleteLater();
}

} // namespace Menu
} // namespace Utils
