/*
 * Flattens a two-level source into one list, where a group's row is followed by its children while
 * it is open, and adds to each row whether it is selected. m_Rows tells for each list row which
 * source row it shows, and m_TopAt where each top source row sits in m_Rows. rebuild() makes both
 * anew; the slots for inserted and removed rows change them in step where they can and fall back
 * on rebuild() elsewhere. mapToSource() and rowOf() translate between the two models and need both
 * lists to agree with the source.
 */
#include "kelvo/models/selection_handler.h"

#include "kelvo/models/groups.h"

#include <QtCore/QScopedValueRollback>

namespace Kelvo {
namespace Models {

SelectionHandler::SelectionHandler(int itemType, QObject *parent)
    : QAbstractListModel(parent)
    , m_ItemType(itemType)
{ }

int SelectionHandler::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_Rows.size();
}

QVariant SelectionHandler::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return QVariant();
    const QModelIndex source = mapToSource(index.row());
    switch (role) {
    case SelectedRole:
        // The selection is asked with an index of this list, not with the source's.
        return m_Selection && m_Selection->isSelected(index);
    case Groups::ItemTypeRole:
        return itemTypeOf(source);
    default:
        return source.data(role);
    }
}

// What the source row tells of itself; a group row, else the handler's type, without.
int SelectionHandler::itemTypeOf(const QModelIndex &source) const
{
    const QVariant own = source.data(Groups::ItemTypeRole);
    if (own.isValid())
        return own.toInt();
    return source.data(Groups::IsGroupRole).toBool() ? int(Groups::GroupItem) : m_ItemType;
}

QHash<int, QByteArray> SelectionHandler::roleNames() const
{
    QHash<int, QByteArray> names = m_Source ? m_Source->roleNames() : QHash<int, QByteArray>();
    // Put in after the source's names, so these two win where the source names the same role.
    names.insert(Groups::ItemTypeRole, "itemType");
    names.insert(SelectedRole, "selected");
    return names;
}

void SelectionHandler::setSourceModel(QAbstractItemModel *model)
{
    if (m_Source == model)
        return;
    // Otherwise the old source would go on changing rows that now stand for the new one.
    for (const QMetaObject::Connection &connection : qAsConst(m_SourceConnections))
        disconnect(connection);
    m_SourceConnections.clear();
    m_Source = model;
    if (model) {
        m_SourceConnections
            << connect(model, &QAbstractItemModel::rowsInserted, this,
                       &SelectionHandler::onSourceRowsInserted)
            << connect(model, &QAbstractItemModel::rowsRemoved, this,
                       &SelectionHandler::onSourceRowsRemoved)
            << connect(model, &QAbstractItemModel::rowsMoved, this, &SelectionHandler::rebuild)
            << connect(model, &QAbstractItemModel::modelReset, this, &SelectionHandler::rebuild)
            << connect(model, &QAbstractItemModel::layoutChanged, this, &SelectionHandler::rebuild);
        m_SourceConnections.append(connect(model, &QAbstractItemModel::dataChanged, this,
                                           &SelectionHandler::onSourceDataChanged));
        m_SourceConnections.append(
            connect(model, &QObject::destroyed, this, &SelectionHandler::rebuild));
    }
    rebuild();
}

void SelectionHandler::setSelectionModel(QItemSelectionModel *selection)
{
    // Disconnecting first also keeps a selection model that is set twice from being connected
    // twice.
    if (m_Selection)
        m_Selection->disconnect(this);
    m_Selection = selection;
    if (selection)
        connect(selection, &QItemSelectionModel::selectionChanged, this,
                &SelectionHandler::onSelectionChanged);
}

QModelIndex SelectionHandler::mapToSource(int row) const
{
    if (row < 0 || row >= m_Rows.size() || !m_Source)
        return QModelIndex();
    // A child of -1 marks a top row: {2, -1} shows top row 2 itself and {2, 0} its first child.
    const Row &shown = m_Rows.at(row);
    const QModelIndex top = m_Source->index(shown.top, 0);
    return shown.child < 0 ? top : m_Source->index(shown.child, 0, top);
}

QObject *SelectionHandler::objectAt(int row, int role) const
{
    // A row out of range gives an invalid index, whose data is empty, and so null.
    return mapToSource(row).data(role).value<QObject *>();
}

bool SelectionHandler::canFetchMore(const QModelIndex &parent) const
{
    // Says no while rebuild() reports its reset. A view asking for more at that point would
    // otherwise start a fetch in the source, and with it new insertions, in the middle of the
    // notification.
    return !m_Resetting && !parent.isValid() && m_Source && m_Source->canFetchMore(QModelIndex());
}

void SelectionHandler::fetchMore(const QModelIndex &parent)
{
    if (canFetchMore(parent))
        m_Source->fetchMore(QModelIndex());
}

// Rows of an open group come and go where the group shows them, and top rows
// without children appended to the source come last here too: the list keeps
// its place. Any other insertion makes the rows again.
void SelectionHandler::onSourceRowsInserted(const QModelIndex &parent, int first, int last)
{
    if (parent.isValid()) {
        if (!parent.parent().isValid())
            changeChildren(parent.row(), first, last - first + 1);
        return;
    }
    // Rows can be appended only if m_TopAt already covers all those before first. A group or a row
    // with children among the new ones needs more than one plain row, so it ends the attempt.
    bool appended = last == m_Source->rowCount() - 1 && first == m_TopAt.size();
    for (int row = first; appended && row <= last; ++row) {
        const QModelIndex top = m_Source->index(row, 0);
        appended = m_Source->rowCount(top) == 0 && !top.data(Groups::IsGroupRole).toBool();
    }
    if (!appended) {
        rebuild();
        return;
    }
    // With 3 top rows known and 7 list rows, source rows 3 and 4 become list rows 7 and 8.
    beginInsertRows(QModelIndex(), m_Rows.size(), m_Rows.size() + last - first);
    for (int row = first; row <= last; ++row) {
        m_TopAt.append(m_Rows.size());
        m_Rows.append({row, -1});
    }
    endInsertRows();
    emit countChanged();
}

void SelectionHandler::onSourceRowsRemoved(const QModelIndex &parent, int first, int last)
{
    if (parent.isValid() && !parent.parent().isValid())
        changeChildren(parent.row(), first, -(last - first + 1));
    else if (!parent.isValid())
        rebuild();
}

// count children (fewer when negative) from child row first of the group in
// top row group: inserted or removed where the group shows them, the rows of
// the group after them and the groups after it renumbered. Nothing shows of a
// closed group's children.
void SelectionHandler::changeChildren(int group, int first, int count)
{
    if (group < 0 || group >= m_TopAt.size()) {
        rebuild();
        return;
    }
    // Example: groups 0 and 1 sit in rows 0 and 4, and two children come in at 1 of group 0. end
    // is 4 and at is 2, so rows 2 and 3 are new; the old children 1 and 2, now in rows 4 and 5,
    // become 3 and 4, and group 1 moves to row 6.
    const int groupAt = m_TopAt.at(group);
    const int end = group + 1 < m_TopAt.size() ? m_TopAt.at(group + 1) : m_Rows.size();
    const int shownChildren = end - groupAt - 1;
    // Children in the list show that the group is open here. With none, its role decides, so that
    // the first child of an empty open group still appears.
    const bool open = shownChildren > 0 || isOpen(m_Source->index(group, 0));
    if (!open)
        return;
    const int at = groupAt + 1 + first;
    if (count > 0) {
        beginInsertRows(QModelIndex(), at, at + count - 1);
        m_Rows.insert(at, count, Row{group, 0});
        for (int i = 0; i < count; ++i)
            m_Rows[at + i].child = first + i;
    } else {
        // More rows are to go than the group shows, so the lists no longer match the source and
        // are made again, before any removal is announced.
        if (at - count > end) {
            rebuild();
            return;
        }
        beginRemoveRows(QModelIndex(), at, at - count - 1);
        m_Rows.remove(at, -count);
    }
    const int groupEnd = end + count;
    // The numbers have to be right before the end call below, because views read rows through them
    // as soon as it is made.
    for (int row = at + qMax(count, 0); row < groupEnd; ++row)
        m_Rows[row].child += count;
    for (int top = group + 1; top < m_TopAt.size(); ++top)
        m_TopAt[top] += count;
    if (count > 0)
        endInsertRows();
    else
        endRemoveRows();
    emit countChanged();
}

bool SelectionHandler::isOpen(const QModelIndex &top)
{
    const QVariant open = top.data(Groups::OpenRole);
    // A source that knows no open state has its children shown.
    return !open.isValid() || open.toBool();
}

// The rows are made again from the source; the selection goes with them.
void SelectionHandler::rebuild()
{
    const int before = m_Rows.size();
    beginResetModel();
    m_Rows.clear();
    m_TopAt.clear();
    if (m_Source) {
        for (int row = 0; row < m_Source->rowCount(); ++row) {
            const QModelIndex top = m_Source->index(row, 0);
            m_TopAt.append(m_Rows.size());
            m_Rows.append({row, -1});
            // A closed group takes one row only, so the next top row follows it directly.
            if (!isOpen(top))
                continue;
            const int children = m_Source->rowCount(top);
            for (int child = 0; child < children; ++child)
                m_Rows.append({row, child});
        }
    }
    // Set only now because endResetModel() is what makes views ask canFetchMore(); it is put back
    // when the function returns.
    const QScopedValueRollback<bool> resetting(m_Resetting, true);
    endResetModel();
    if (m_Rows.size() != before)
        emit countChanged();
}

void SelectionHandler::onSourceDataChanged(const QModelIndex &topLeft,
                                           const QModelIndex &bottomRight)
{
    // A group opened or closed changes which rows show.
    if (!topLeft.parent().isValid() && topLeft.data(Groups::IsGroupRole).toBool()) {
        rebuild();
        return;
    }
    const QModelIndex parent = topLeft.parent();
    // Reported one by one, as neighbours in the source may lie apart here: top rows 0 and 1 are in
    // rows 0 and 4 when three children show between them.
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
        const int shown = rowOf(parent, row);
        if (shown >= 0)
            emit dataChanged(index(shown), index(shown));
    }
}

// The row of this list showing the source's row under parent; -1 when none does.
int SelectionHandler::rowOf(const QModelIndex &parent, int row) const
{
    if (parent.parent().isValid())
        return -1;
    const int top = parent.isValid() ? parent.row() : row;
    if (top < 0 || top >= m_TopAt.size())
        return -1;
    // With top rows at 0 and 4, child 2 of the first is in row 0 + 1 + 2 = 3. If that group is
    // closed, the next top row is at 1, so its child 0 would land on 1, which is not below end,
    // and the answer is -1.
    const int at = m_TopAt.at(top) + (parent.isValid() ? 1 + row : 0);
    const int end = top + 1 < m_TopAt.size() ? m_TopAt.at(top + 1) : m_Rows.size();
    return at < end ? at : -1;
}

void SelectionHandler::onSelectionChanged(const QItemSelection &selected,
                                          const QItemSelection &deselected)
{
    for (const QItemSelection &change : {selected, deselected}) {
        for (const QModelIndex &changed : change.indexes()) {
            // dataChanged() must carry indexes of this list, so those of another model are passed
            // over.
            if (changed.model() == this)
                emit dataChanged(changed, changed, {SelectedRole});
        }
    }
}

} // namespace Models
} // namespace Kelvo
