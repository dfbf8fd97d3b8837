/*
 * Shows one part of an ActiveCommsModel: the meetings or the other sessions, as chosen by two
 * flags fixed at construction. Changes in the source re-run the filter, and row and data changes
 * are passed on as countChanged.
 */
#include "kelvo/models/active_comms_filter.h"

#include "kelvo/models/active_comms_model.h"

namespace Kelvo {
namespace Models {

ActiveCommsFilter::ActiveCommsFilter(bool showOwnMeetings, bool meetings, QObject *parent)
    : QSortFilterProxyModel(parent)
    , m_ShowOwnMeetings(showOwnMeetings)
    , m_Meetings(meetings)
{
    setDynamicSortFilter(true);
    connect(this, &QAbstractItemModel::rowsInserted, this, &ActiveCommsFilter::countChanged);
    connect(this, &QAbstractItemModel::rowsRemoved, this, &ActiveCommsFilter::countChanged);
    connect(this, &QAbstractItemModel::modelReset, this, &ActiveCommsFilter::countChanged);
    connect(this, &QAbstractItemModel::dataChanged, this, &ActiveCommsFilter::countChanged);
}

QObject *ActiveCommsFilter::activeCallCommsSession() const
{
    // Walks the filtered rows, so an active call that this filter hides is not found. The first
    // match wins.
    for (int row = 0; row < rowCount(); ++row) {
        const QModelIndex shown = index(row, 0);
        if (shown.data(ActiveCommsModel::CallActiveRole).toBool())
            return shown.data(ActiveCommsModel::SessionRole).value<QObject *>();
    }
    return nullptr;
}

// Without meetings of its own the client lists meetings among the other sessions.
bool ActiveCommsFilter::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    const bool meeting = sourceModel()
                             ->index(sourceRow, 0, sourceParent)
                             .data(ActiveCommsModel::IsMeetingRole)
                             .toBool();
    // With the flag off, the meetings filter accepts no row and its counterpart accepts every row,
    // so no session is lost or listed twice.
    if (!m_ShowOwnMeetings)
        return !m_Meetings;
    return meeting == m_Meetings;
}

} // namespace Models
} // namespace Kelvo
