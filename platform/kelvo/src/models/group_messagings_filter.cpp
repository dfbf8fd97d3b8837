/*
 * Narrows the group conversations to those that include all chosen recipients and match the filter
 * text. It runs again whenever the recipients change; without a recipients model only the text
 * counts.
 */
#include "kelvo/models/group_messagings_filter.h"

#include "kelvo/models/contact_selection_model.h"
#include "kelvo/models/group_messagings_model.h"

#include <algorithm>

namespace Kelvo {
namespace Models {

GroupMessagingsFilter::GroupMessagingsFilter(ContactSelectionModel *recipients,
                                             GroupMessagingsModel *model, QObject *parent)
    : QSortFilterProxyModel(parent)
    , m_Recipients(recipients)
{
    setFilterCaseSensitivity(Qt::CaseInsensitive);
    setSourceModel(model);
    if (m_Recipients)
        connect(m_Recipients, &ContactSelectionModel::selectedContactsChanged, this,
                &GroupMessagingsFilter::invalidateFilter);
}

bool GroupMessagingsFilter::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    const QModelIndex row = sourceModel()->index(sourceRow, 0, sourceParent);
    const QStringList jids = row.data(GroupMessagingsModel::JidsRole).toStringList();
    if (m_Recipients) {
        // With nobody chosen, all_of is true and no conversation is dropped. With a and b chosen,
        // a conversation of a, b and c passes and one of a and c does not.
        const QStringList chosen = m_Recipients->getContactJids();
        const bool holdsAll
            = std::all_of(chosen.cbegin(), chosen.cend(), [&jids](const QString &jid) {
                  return jids.contains(jid, Qt::CaseInsensitive);
              });
        if (!holdsAll)
            return false;
    }
    const QRegExp pattern = filterRegExp();
    if (pattern.isEmpty())
        return true;
    // One matching member is enough, by shown name or by jid, so a person can be found by address
    // even when a name is displayed.
    const QStringList names = row.data(Qt::DisplayRole).toStringList() + jids;
    return std::any_of(names.cbegin(), names.cend(),
                       [&pattern](const QString &name) { return pattern.indexIn(name) >= 0; });
}

} // namespace Models
} // namespace Kelvo
