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
    if (!hasIndex(row, column, parent))
        return QModelIndex();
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
    if (role == IsGroupRole)
        return isGroup;
    if (isGroup)
        return role == Qt::DisplayRole || role == NameRole ? m_Groups.at(index.row()).name
                                                           : QVariant();
    Contacts::IContact *contact = m_Visible.at(int(index.internalId() - 1)).at(index.row());
    if (!contact)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return contact->getDisplayName();
    case ContactRole:
        return QVariant::fromValue(contact);
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> Groups::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractItemModel::roleNames();
    names.insert(NameRole, "name");
    names.insert(ContactRole, "contact");
    names.insert(IsGroupRole, "isGroup");
    return names;
}

void Groups::setGroups(const QVector<Group> &groups)
{
    m_Groups = groups;
    rebuild();
}

void Groups::setFilter(int filter)
{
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
            if (member && accepts(member))
                shown.append(member);
        }
        m_Visible.append(shown);
    }
    endResetModel();
}

bool Groups::accepts(const Contacts::IContact *contact) const
{
    if (!(m_Filter & HideOffline))
        return true;
    const Presence::PresenceData *presence = contact->getPresence();
    return presence && presence->online();
}

} // namespace Models
} // namespace Kelvo
