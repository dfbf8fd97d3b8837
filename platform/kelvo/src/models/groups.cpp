/*
 * Shows groups of contacts as a two-level tree and can leave out the contacts that are offline.
 * setGroups() stores the full lists and setFilter() the filter; both end in rebuild(), which works
 * out the contacts to show. m_Visible holds one list for each entry of m_Groups, in the same
 * order, so a group's row serves for both. The values of group roles and the role names come from
 * functions that need no model object, and SearchGroups uses them too.
 */
#include "kelvo/models/groups.h"

#include "kelvo/contacts/i_contact.h"
#include "kelvo/presence/presence_data.h"

namespace Kelvo {
namespace Models {

namespace {

// A contact's index carries its group's row + 1; a group's carries 0.
constexpr quintptr s_GroupLevel = 0;

} // namespace

Groups::Groups(QObject *parent)
    : QAbstractItemModel(parent)
{ }

QModelIndex Groups::index(int row, int column, const QModelIndex &parent) const
{
    // hasIndex() tests against rowCount() and columnCount(), which also refuses children of a
    // contact.
    if (!hasIndex(row, column, parent))
        return QModelIndex();
    // The contact in row 4 of group 2 gets id 3; parent() takes 1 off and is back at row 2.
    return createIndex(row, column, parent.isValid() ? quintptr(parent.row()) + 1 : s_GroupLevel);
}

QModelIndex Groups::parent(const QModelIndex &child) const
{
    if (!child.isValid() || child.internalId() == s_GroupLevel)
        return QModelIndex();
    return createIndex(static_cast<int>(child.internalId() - 1), 0, s_GroupLevel);
}

int Groups::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return m_Groups.size();
    if (parent.internalId() != s_GroupLevel || parent.column() != 0)
        return 0;
    return m_Visible.at(parent.row()).size();
}

int Groups::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant Groups::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return QVariant();
    const bool isGroup = index.internalId() == s_GroupLevel;
    if (isGroup) {
        switch (role) {
        case Qt::DisplayRole:
        case NameRole:
            return m_Groups.at(index.row()).name;
        case OpenRole:
            return true;
        default:
            return groupData(role);
        }
    }
    // The contact may have been deleted since the last rebuild(). Its row then stays, with empty
    // values, until the next one.
    return contactData(m_Visible.at(int(index.internalId() - 1)).at(index.row()), role);
}

QVariant Groups::groupData(int role)
{
    switch (role) {
    case IsGroupRole:
        return true;
    case ItemTypeRole:
        return GroupItem;
    case SearchingRole:
        return false;
    default:
        return QVariant();
    }
}

QVariant Groups::contactData(Contacts::IContact *contact, int role)
{
    if (!contact)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return contact->getCallDisplayName();
    case ContactRole:
        return QVariant::fromValue(contact);
    case IsGroupRole:
        return false;
    case ItemTypeRole:
        return ContactItem;
    case ContactIdRole:
        return contact->getId();
    // Invalid until the first presence has come, so that unknown can be told from offline.
    case OnlineRole: {
        const Presence::PresenceData *presence = contact->getPresence();
        return presence && presence->initialPresenceReceived() ? QVariant(presence->online())
                                                               : QVariant();
    }
    case SearchKeyRole:
        // One field to a line, so that a plain search text matches inside a field and not across
        // the end of one and the start of the next.
        return QStringList{contact->getDisplayName(), contact->jid(),         contact->email(),
                           contact->workPhone(),      contact->mobilePhone(), contact->homePhone()}
            .join(QLatin1Char('\n'));
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> Groups::contactRoleNames()
{
    QHash<int, QByteArray> names{{Qt::DisplayRole, "display"}};
    names.insert(NameRole, "name");
    names.insert(ContactRole, "contact");
    names.insert(IsGroupRole, "isGroup");
    names.insert(ItemTypeRole, "itemType");
    names.insert(SearchingRole, "searching");
    names.insert(OpenRole, "open");
    return names;
}

QHash<int, QByteArray> Groups::roleNames() const
{
    return contactRoleNames();
}

void Groups::setGroups(const QVector<Group> &groups)
{
    m_Groups = groups;
    rebuild();
}

void Groups::setFilter(int filter)
{
    // Setting the same filter again must not reset the model, as a reset makes views drop their
    // state.
    if (m_Filter == filter)
        return;
    m_Filter = filter;
    rebuild();
}

void Groups::rebuild()
{
    beginResetModel();
    m_Visible.clear();
    for (const Group &group : qAsConst(m_Groups)) {
        QVector<QPointer<Contacts::IContact>> shown;
        for (const QPointer<Contacts::IContact> &member : group.members) {
            // The null test has to come first, since accepts() uses the contact without one.
            if (member && accepts(member))
                shown.append(member);
        }
        // Added even when empty; otherwise the lists after it would belong to the wrong groups.
        m_Visible.append(shown);
    }
    endResetModel();
}

bool Groups::accepts(const Contacts::IContact *contact) const
{
    // The filter is a set of bits. Without the HideOffline bit everyone passes; with it, a contact
    // that has no presence data counts as offline.
    if (!(m_Filter & HideOffline))
        return true;
    const Presence::PresenceData *presence = contact->getPresence();
    return presence && presence->online();
}

} // namespace Models
} // namespace Kelvo
