/*
 * Holds a menu's rows in a list and keeps two results in step with it: the voter's enabled and
 * visible state, and which separators show. Inserting, removing and clearing emit countChanged,
 * which runs onCheckItems() at once, while separators wait for a short single-shot timer.
 * addMenuItem() makes the connections by which a row reports triggers, visibility, enabling and
 * destruction, and release() undoes them. The same row may stand in the list more than once, so it
 * is released only when its last occurrence leaves.
 */
#include "menu_model.h"

#include "Utils/Core/checked_connect.h"
#include "Utils/Menu/aggregation_enabler.h"
#include "Utils/Menu/aggregation_voter.h"
#include "Utils/Menu/item_type.h"
#include "Utils/Menu/layout_item.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_item_adapter.h"
#include "Utils/MenuBar/window_context.h"

#include <quor/checks.h>

#include <QtCore/QTimer>
#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>

#include <algorithm>

namespace Utils {
namespace Menu {

namespace {

constexpr int kSeparatorDelayMs = 5;

// Logs a refused row index in the form of the failed checks.
bool rowInRange(int row, int rowCount, const char *expression)
{
    if (row >= 0 && row < rowCount)
        return true;
    LOG_ERROR << expression << " failed. Returning from failed assertion";
    return false;
}

bool isOrdinary(const MenuItem *item)
{
    return !item->isSeparator() && item->getLayoutItemType() != MenuBar::ItemType::EText;
}

// A label that nothing has given a text yet shows no row: it hides, so that
// the separator pass sees no row where the user would see a blank one. The
// label votes as itself, so that the vote goes with it and no model that
// goes first leaves a change behind.
void voteOnLabel(MenuItem *label)
{
    label->getAggregator()->setVisibleBySender(!label->getText().isEmpty(), label);
}

} // namespace

// An empty model votes disabled and hidden from the start.
MenuModel::MenuModel(QObject *parent, unsigned windowContext)
    : QAbstractListModel(parent)
    , m_WindowContext(windowContext)
    , m_Voter(new AggregationVoter(this))
    , m_DelayedSeparatorUpdateTimer(new QTimer(this))
{
    // Rows travel through queued signals, signal spies and QML by this name.
    qRegisterMetaType<MenuItem *>("Utils::Menu::MenuItem*");
    // Insertions, removals and clear() emit countChanged, so the vote follows them through this
    // one connection. moveItem() needs no new vote, as the vote does not depend on order.
    CONNECT(this, &MenuModel::countChanged, this, &MenuModel::onCheckItems);
    onCheckItems();
    CONNECT(m_DelayedSeparatorUpdateTimer, &QTimer::timeout, this,
            &MenuModel::updateSeparatorVisibility);
    // start() on a running timer begins the wait again, so twenty rows added in one go lead to one
    // separator pass, 5 ms after the last.
    m_DelayedSeparatorUpdateTimer->setSingleShot(true);
    m_DelayedSeparatorUpdateTimer->setInterval(kSeparatorDelayMs);
}

int MenuModel::rowCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return m_Items.size();
}

QVariant MenuModel::data(const QModelIndex &index, int role) const
{
    if (index.row() < 0 || index.row() >= m_Items.size()) {
        LOG_ERROR << "index >= 0 && index < rowCount() failed. Returning from failed assertion "
                     "with return value";
        return QVariant();
    }
    if (role != MenuItemRole)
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
    // value() checks the bounds itself, so a row outside the list gives null without the log entry
    // that data() writes.
    return m_Items.value(row, nullptr);
}

QList<MenuItem *> MenuModel::getItems() const
{
    return m_Items;
}

AggregationVoter *MenuModel::getVoter() const
{
    return m_Voter;
}

int MenuModel::indexOf(const MenuItem *item) const
{
    return m_Items.indexOf(const_cast<MenuItem *>(item));
}

int MenuModel::indexOfItemType(MenuBar::ItemType::Value type, int id, int start) const
{
    for (int row = std::max(start, 0); row < m_Items.size(); ++row) {
        const MenuItem *item = m_Items.at(row);
        if (item->getLayoutItemType() == type
            && item->getLayoutItemId() == static_cast<unsigned>(id))
            return row;
    }
    return -1;
}

bool MenuModel::isEmpty(bool countSeparators) const
{
    if (countSeparators)
        return m_Items.isEmpty();
    return std::none_of(m_Items.cbegin(), m_Items.cend(), isOrdinary);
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
        // Inserted after setMenuModel(), because addMenuItem() forwards the triggers of a
        // sub-model only if the row already has one. Each sub-model is a child of its row and each
        // row a child of its model, so the tree goes with the top model.
        model->addMenuItem(item, -1);
    }
    return model;
}

MenuItem *MenuModel::addMenuItem(MenuItem *item, int row)
{
    CHECK_RETURN_VAL(item, nullptr);
    if (row < 0 || row > m_Items.size())
        row = m_Items.size();
    // The same row may be inserted twice; unique connections keep its triggers from then being
    // forwarded twice.
    UNIQUE_CONNECT(item, &MenuItem::aboutToBeDestroyed, this, &MenuModel::onMenuItemDestroyed);
    // Separators are left out of these connections, so the votes that updateSeparatorVisibility()
    // casts on them do not start the timer again.
    if (!item->isSeparator()) {
        if (MenuModel *subMenu = item->getMenuModel())
            UNIQUE_CONNECT(subMenu, &MenuModel::triggered, this,
                           &MenuModel::onMenuMenuItemTriggered);
        UNIQUE_CONNECT(item, &MenuItem::triggered, this, &MenuModel::onMenuItemTriggered);
        UNIQUE_CONNECT(item, &MenuItem::isVisibleChanged, this, &MenuModel::onItemVisibleChanged);
        UNIQUE_CONNECT(item, &MenuItem::isEnabledChanged, this, &MenuModel::onCheckItems);
    }
    if (item->getLayoutItemType() == MenuBar::ItemType::EText) {
        // Cast before the insertion, so that a label without text is already voted hidden when
        // views hear of the row.
        voteOnLabel(item);
        CONNECT(item, &MenuItem::textChanged, this, [item] { voteOnLabel(item); });
    }
    beginInsertRows(QModelIndex(), row, row);
    m_Items.insert(row, item);
    endInsertRows();
    emit countChanged(m_Items.size());
    m_DelayedSeparatorUpdateTimer->start();
    return item;
}

MenuItem *MenuModel::addSeparator(int row)
{
    MenuItem *separator = createMenuItem(QString());
    // Set before addMenuItem(), which picks the connections by this flag.
    separator->setIsSeparator(true);
    return addMenuItem(separator, row);
}

MenuItem *MenuModel::addLabel(const QString &text, int row)
{
    const LayoutItem layoutItem(MenuBar::WindowContext::ENoContext, MenuBar::ItemType::EText,
                                LayoutItem::s_SeparatorId);
    MenuItem *label = MenuItem::fromLayoutItem(layoutItem, this);
    label->setText(text);
    return addMenuItem(label, row);
}

void MenuModel::removeMenuItem(int row)
{
    if (!rowInRange(row, rowCount(), "index >= 0 && index < rowCount()"))
        return;
    beginRemoveRows(QModelIndex(), row, row);
    MenuItem *item = m_Items.takeAt(row);
    // Another occurrence of the same row still needs its connections and the object, so the row is
    // released only with the last one.
    if (!m_Items.contains(item))
        release(item);
    endRemoveRows();
    emit countChanged(m_Items.size());
    m_DelayedSeparatorUpdateTimer->start();
}

void MenuModel::removeMenuItem(MenuItem *item)
{
    // A row that is not in the model gives -1, which the other overload logs and refuses.
    removeMenuItem(indexOf(item));
}

// Moving down announces the row after the target, as Qt's move signals
// count destinations before the source leaves.
void MenuModel::moveItem(int fromRow, int toRow)
{
    if (!rowInRange(fromRow, rowCount(), "fromIndex >= 0 && fromIndex < rowCount()")
        || !rowInRange(toRow, rowCount(), "toIndex >= 0 && toIndex < rowCount()"))
        return;
    if (fromRow == toRow)
        return;
    // With rows A B C D, moving A from 0 to 2 announces destination 3, the place before D, while
    // QList::move() takes the final index 2 and gives B C A D. Moving up from 2 to 0, both numbers
    // are 0.
    const int destination = fromRow < toRow ? toRow + 1 : toRow;
    beginMoveRows(QModelIndex(), fromRow, fromRow, QModelIndex(), destination);
    m_Items.move(fromRow, toRow);
    endMoveRows();
    m_DelayedSeparatorUpdateTimer->start();
}

void MenuModel::moveItem(MenuItem *item, int toRow)
{
    moveItem(indexOf(item), toRow);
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
    // Sent even if the model was empty already. It brings the vote back to disabled and hidden;
    // with no rows left there is no separator pass to start.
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
        m_DelayedSeparatorUpdateTimer->start();
    }
}

void MenuModel::onMenuItemTriggered(bool checked)
{
    Q_UNUSED(checked)
    emit triggered(static_cast<MenuItem *>(sender()));
}

void MenuModel::onMenuMenuItemTriggered(MenuItem *menuItem)
{
    CHECK_RETURN(menuItem);
    emit triggered(menuItem);
}

// Separators and labels never make a menu clickable or showable.
void MenuModel::onCheckItems(bool unused)
{
    Q_UNUSED(unused)
    bool someEnabled = false;
    bool someVisible = false;
    for (const MenuItem *item : qAsConst(m_Items)) {
        // A hidden row is skipped before its enabled state is read: a hidden enabled row beside a
        // visible disabled one leaves the menu visible but disabled.
        if (!isOrdinary(item) || !item->isVisible())
            continue;
        someVisible = true;
        someEnabled = someEnabled || item->isEnabled();
        if (someEnabled)
            break;
    }
    m_Voter->setEnabled(someEnabled);
    m_Voter->setVisible(someVisible);
}

void MenuModel::onItemVisibleChanged(bool unused)
{
    onCheckItems(unused);
    m_DelayedSeparatorUpdateTimer->start();
}

// Leading and trailing separators hide, of adjacent ones only the first can
// show, and one between two groups shows only when both have a visible row.
// Hidden separators still count as separators, so other voters can hide a
// separator the model shows but never show one it hides.
void MenuModel::updateSeparatorVisibility()
{
    QList<MenuItem *> shown;
    bool anySeparator = false;
    for (MenuItem *item : qAsConst(m_Items)) {
        if (!item) {
            LOG_ERROR << "item failed. continue with failed assertion";
            continue;
        }
        if (item->isSeparator() || item->isVisible())
            shown.append(item);
        anySeparator = anySeparator || item->isSeparator();
    }
    if (!anySeparator)
        return;
    // For separator 1, Open, separator 2, separator 3, a hidden row and Exit, the list holds all
    // but the hidden row: 1 has nothing before it and hides, 2 stands after Open with Exit to
    // follow and shows, 3 follows a separator and hides.
    for (int i = 0; i < shown.size(); ++i) {
        MenuItem *item = shown.at(i);
        if (!item->isSeparator())
            continue;
        const bool afterRow = i > 0 && !shown.at(i - 1)->isSeparator();
        const bool rowFollows
            = std::any_of(shown.cbegin() + i + 1, shown.cend(),
                          [](const MenuItem *next) { return !next->isSeparator(); });
        item->getAggregator()->setVisibleBySender(afterRow && rowFollows, this);
    }
}

void MenuModel::release(MenuItem *item)
{
    // This drops a label's text connection too, as that one has the model for its context.
    disconnect(item, nullptr, this, nullptr);
    if (MenuModel *subMenu = item->getMenuModel())
        disconnect(subMenu, nullptr, this, nullptr);
    // Rows with another parent are let go but not deleted. deleteLater() keeps the row alive for a
    // handler still running, such as a trigger that led to the removal.
    if (item->parent() == this)
        item->deleteLater();
}

} // namespace Menu
} // namespace Utils
