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
    const QModelIndex source = m_Rows.at(index.row());
    switch (role) {
    case SelectedRole:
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
    names.insert(Groups::ItemTypeRole, "itemType");
    names.insert(SelectedRole, "selected");
    return names;
}

void SelectionHandler::setSourceModel(QAbstractItemModel *model)
{
    if (m_Source == model)
        return;
    for (const QMetaObject::Connection &connection : qAsConst(m_SourceConnections))
        disconnect(connection);
    m_SourceConnections.clear();
    m_Source = model;
    if (model) {
        m_SourceConnections
            << connect(model, &QAbstractItemModel::rowsInserted, this,
                       &SelectionHandler::onSourceRowsInserted)
            << connect(model, &QAbstractItemModel::rowsRemoved, this, &SelectionHandler::rebuild)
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
    if (m_Selection)
        m_Selection->disconnect(this);
    m_Selection = selection;
    if (selection)
        connect(selection, &QItemSelectionModel::selectionChanged, this,
                &SelectionHandler::onSelectionChanged);
}

QModelIndex SelectionHandler::mapToSource(int row) const
{
    return row >= 0 && row < m_Rows.size() ? QModelIndex(m_Rows.at(row)) : QModelIndex();
}

QObject *SelectionHandler::objectAt(int row, int role) const
{
    return mapToSource(row).data(role).value<QObject *>();
}

bool SelectionHandler::canFetchMore(const QModelIndex &parent) const
{
    return !m_Resetting && !parent.isValid() && m_Source && m_Source->canFetchMore(QModelIndex());
}

void SelectionHandler::fetchMore(const QModelIndex &parent)
{
    if (canFetchMore(parent))
        m_Source->fetchMore(QModelIndex());
}

// Top rows without children appended to the source come last here too.
void SelectionHandler::onSourceRowsInserted(const QModelIndex &parent, int first, int last)
{
    bool appended = !parent.isValid() && last == m_Source->rowCount() - 1;
    for (int row = first; appended && row <= last; ++row) {
        const QModelIndex top = m_Source->index(row, 0);
        appended = m_Source->rowCount(top) == 0 && !top.data(Groups::IsGroupRole).toBool();
    }
    if (!appended) {
        rebuild();
        return;
    }
    beginInsertRows(QModelIndex(), m_Rows.size(), m_Rows.size() + last - first);
    for (int row = first; row <= last; ++row)
        m_Rows.append(m_Source->index(row, 0));
    endInsertRows();
    emit countChanged();
}

// The rows are made again from the source; the selection goes with them.
void SelectionHandler::rebuild()
{
    const int before = m_Rows.size();
    beginResetModel();
    m_Rows.clear();
    if (m_Source) {
        for (int row = 0; row < m_Source->rowCount(); ++row) {
            const QModelIndex top = m_Source->index(row, 0);
            m_Rows.append(top);
            if (top.data(Groups::OpenRole).isValid() && !top.data(Groups::OpenRole).toBool())
                continue;
            for (int child = 0; child < m_Source->rowCount(top); ++child)
                m_Rows.append(m_Source->index(child, 0, top));
        }
    }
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
    for (int row = 0; row < m_Rows.size(); ++row) {
        const QModelIndex shown = m_Rows.at(row);
        if (shown.parent() == topLeft.parent() && shown.row() >= topLeft.row()
            && shown.row() <= bottomRight.row())
            emit dataChanged(index(row), index(row));
    }
}

void SelectionHandler::onSelectionChanged(const QItemSelection &selected,
                                          const QItemSelection &deselected)
{
    for (const QItemSelection &change : {selected, deselected}) {
        for (const QModelIndex &changed : change.indexes()) {
            if (changed.model() == this)
                emit dataChanged(changed, changed, {SelectedRole});
        }
    }
}

} // namespace Models
} // namespace Kelvo
