#include "kelvo/models/timeline_filter.h"

#include "kelvo/models/timeline_entry.h"

namespace Kelvo {
namespace Models {

TimelineFilter::TimelineFilter(QObject *parent)
    : QSortFilterProxyModel(parent)
{ }

void TimelineFilter::resetFilter(Type type)
{
    if (m_Type == type)
        return;
    m_Type = type;
    invalidateFilter();
    emit typeChanged();
}

bool TimelineFilter::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    const int role = entryTypeRole();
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
