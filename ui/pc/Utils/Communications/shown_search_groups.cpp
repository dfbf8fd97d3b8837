/*
 * Filters top-level groups by their child count and searching flag, and filters again when the
 * source's rows change.
 */
#include "Utils/Communications/shown_search_groups.h"

#include "Utils/Core/checked_connect.h"

#include <kelvo/models/groups.h>

namespace Utils {

ShownSearchGroups::ShownSearchGroups(QObject *parent)
    : QSortFilterProxyModel(parent)
{
    // Lets a change of a group's data, such as SearchingRole, filter that group again.
    setDynamicSortFilter(true);
}

// A group's rows coming or going decide whether the group shows.
void ShownSearchGroups::setSourceModel(QAbstractItemModel *model)
{
    // Must precede the base call, after which sourceModel() is already the new model.
    if (sourceModel())
        disconnect(sourceModel(), nullptr, this, nullptr);
    QSortFilterProxyModel::setSourceModel(model);
    if (!model)
        return;
    CONNECT(model, &QAbstractItemModel::rowsInserted, this, &ShownSearchGroups::invalidateFilter);
    CONNECT(model, &QAbstractItemModel::rowsRemoved, this, &ShownSearchGroups::invalidateFilter);
}

bool ShownSearchGroups::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    if (sourceParent.isValid())
        return true;
    const QModelIndex group = sourceModel()->index(sourceRow, 0);
    return sourceModel()->rowCount(group) > 0
        || group.data(Kelvo::Models::Groups::SearchingRole).toBool();
}

} // namespace Utils
