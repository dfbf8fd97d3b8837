/*
 * Sorts and filters a tree of groups and contacts: contacts go by a name key, groups keep their
 * source order, and a search text keeps matching contacts with their groups. Whether first or last
 * name leads is one setting for the whole process. Changing it sorts nothing by itself, so
 * updatePrimarySortField must then be called on each proxy in use.
 */
#include "kelvo/models/contact_group_sort_proxy.h"

#include "kelvo/contacts/i_contact.h"
#include "kelvo/models/groups.h"

#include <atomic>

namespace Kelvo {
namespace Models {

namespace {

std::atomic<int> s_PrimarySortField{ContactGroupSortProxy::LastName};

} // namespace

ContactGroupSortProxy::ContactGroupSortProxy(QObject *parent)
    : QSortFilterProxyModel(parent)
{
    setSortCaseSensitivity(Qt::CaseInsensitive);
    // A filter (the typed text, as a fixed string) keeps the contacts that
    // match and the groups that hold them.
    setFilterRole(Groups::SearchKeyRole);
    setFilterCaseSensitivity(Qt::CaseInsensitive);
    setRecursiveFilteringEnabled(true);
    setDynamicSortFilter(true);
}

void ContactGroupSortProxy::setPrimarySortField(SortField field)
{
    s_PrimarySortField = field;
}

ContactGroupSortProxy::SortField ContactGroupSortProxy::primarySortField()
{
    return SortField(s_PrimarySortField.load());
}

void ContactGroupSortProxy::updatePrimarySortField()
{
    invalidate();
    // A proxy never sorted before has no sort column, and invalidating alone would leave it in
    // source order.
    sort(0, sortOrder());
}

// For a descending sort Qt calls this with the two sides swapped, so the group comparison is
// reversed to cancel that out: for rows 0 and 1 it asks about left 1 and right 0, gets true, and
// row 0 stays first.
bool ContactGroupSortProxy::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    // Groups keep the order the user gave them (or the search back-ends' order).
    if (left.data(Groups::IsGroupRole).toBool() || right.data(Groups::IsGroupRole).toBool())
        return sortOrder() == Qt::AscendingOrder ? left.row() < right.row()
                                                 : left.row() > right.row();
    return QString::localeAwareCompare(sortKey(left).toCaseFolded(), sortKey(right).toCaseFolded())
        < 0;
}

QString ContactGroupSortProxy::sortKey(const QModelIndex &index)
{
    const auto *contact = index.data(Groups::ContactRole).value<Contacts::IContact *>();
    if (!contact)
        return index.data(Groups::NameRole).toString();
    // With first names leading, "Ann" and "Lee" give the key "Ann Lee"; a contact without a first
    // name falls through to its sorting name.
    if (primarySortField() == FirstName) {
        const QString first = contact->getPropertyValue(Contacts::Properties::FirstName).toString();
        if (!first.isEmpty())
            return first + QLatin1Char(' ')
                + contact->getPropertyValue(Contacts::Properties::LastName).toString();
    }
    return contact->getSortingName();
}

} // namespace Models
} // namespace Kelvo
