/*
 * Sorts grouped participants: inside a group the owner comes first and the others follow by name,
 * compared by locale and without case. The groups themselves compare by their source row.
 */
#include "kelvo/models/comms_session_participants_sort.h"

#include "kelvo/data/comms_session_participant.h"
#include "kelvo/models/grouped_participants.h"
#include "kelvo/models/groups.h"

namespace Kelvo {
namespace Models {

namespace {

bool isOwner(const QModelIndex &index)
{
    const auto *participant = qobject_cast<Data::CommsSessionParticipant *>(
        index.data(GroupedParticipants::ParticipantRole).value<QObject *>());
    return participant && participant->isOwner();
}

} // namespace

CommsSessionParticipantsSort::CommsSessionParticipantsSort(QObject *parent)
    : QSortFilterProxyModel(parent)
{
    setDynamicSortFilter(true);
    setSortCaseSensitivity(Qt::CaseInsensitive);
    setSortLocaleAware(true);
    setSortRole(Groups::NameRole);
}

bool CommsSessionParticipantsSort::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    if (!left.parent().isValid())
        return left.row() < right.row();
    // Decides only when exactly one side is the owner; otherwise neither has precedence and the
    // names decide, which keeps the ordering consistent.
    if (isOwner(left) != isOwner(right))
        return isOwner(left);
    return QSortFilterProxyModel::lessThan(left, right);
}

} // namespace Models
} // namespace Kelvo
