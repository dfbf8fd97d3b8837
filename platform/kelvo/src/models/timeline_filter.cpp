/*
 * Shows one kind of history entry from a source model and keeps asking that source for pages until
 * enough matching rows have arrived. fetchMore sets the target in m_Wanted, and each insertion in
 * the source checks it again.
 */
#include "kelvo/models/timeline_filter.h"

#include "kelvo/models/timeline_entry.h"

namespace Kelvo {
namespace Models {

namespace {

// Rows a view asking for more is given at least, when the source has them.
constexpr int s_Screenful = 50;

} // namespace

TimelineFilter::TimelineFilter(QObject *parent)
    : QSortFilterProxyModel(parent)
{ }

void TimelineFilter::setSourceModel(QAbstractItemModel *source)
{
    if (sourceModel())
        disconnect(sourceModel(), &QAbstractItemModel::rowsInserted, this,
                   &TimelineFilter::onSourceRowsInserted);
    QSortFilterProxyModel::setSourceModel(source);
    m_Wanted = 0;
    // Connected after the base class has made its own connections, so the proxy has already
    // filtered the new rows when onSourceRowsInserted counts them.
    if (source)
        connect(source, &QAbstractItemModel::rowsInserted, this,
                &TimelineFilter::onSourceRowsInserted);
}

void TimelineFilter::fetchMore(const QModelIndex &parent)
{
    if (!parent.isValid())
        m_Wanted = rowCount() + s_Screenful;
    QSortFilterProxyModel::fetchMore(parent);
}

void TimelineFilter::onSourceRowsInserted()
{
    if (rowCount() < m_Wanted && sourceModel()->canFetchMore(QModelIndex()))
        sourceModel()->fetchMore(QModelIndex());
}

void TimelineFilter::resetFilter(Type type)
{
    if (m_Type == type)
        return;
    m_Type = type;
    // The old target was counted in rows of the previous type.
    m_Wanted = 0;
    invalidateFilter();
    emit typeChanged();
}

bool TimelineFilter::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    const int role = entryTypeRole();
    // A source without an "entryType" role is passed through unfiltered.
    if (role < 0)
        return true;
    const int entryType = sourceModel()->index(sourceRow, 0, sourceParent).data(role).toInt();
    switch (m_Type) {
    case Chat:
        return entryType == TimelineEntry::Chat || entryType == TimelineEntry::Conversation;
    case Call:
        return entryType == TimelineEntry::Call;
    case VoiceMail:
        return entryType == TimelineEntry::VoiceMail;
    }
    return false;
}

int TimelineFilter::entryTypeRole() const
{
    return sourceModel() ? sourceModel()->roleNames().key("entryType", -1) : -1;
}

} // namespace Models
} // namespace Kelvo
