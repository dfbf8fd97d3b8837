/*
 * Keeps a checklist of room members in two parallel lists, address and name in one and check state
 * in the other, so every add or removal has to touch both at the same row. Views tick rows through
 * setData(), which changes only the check state. Callers that need the picked addresses read
 * checkedMembers() before removeCheckedMembers(), because the removal returns just a count and the
 * addresses are gone by then.
 */
#include "room_members_model.h"

#include <kelvo/contacts/contacts.h>
#include <kelvo/contacts/i_contact.h>

namespace Models {
namespace Chat {

RoomMembersModel::RoomMembersModel(Kelvo::Utils::SharedPointer<Kelvo::Contacts::Contacts> contacts,
                                   QObject *parent)
    : QAbstractListModel(parent)
    , m_Contacts(std::move(contacts))
{ }

int RoomMembersModel::rowCount(const QModelIndex &) const
{
    return m_Members.size();
}

bool RoomMembersModel::hasRow(const QModelIndex &index) const
{
    return index.row() >= 0 && index.row() < m_Members.size();
}

QVariant RoomMembersModel::data(const QModelIndex &index, int role) const
{
    if (!hasRow(index))
        return QVariant();
    if (role == Qt::DisplayRole)
        return m_Members.at(index.row()).second;
    if (role == Qt::CheckStateRole)
        return m_CheckStates.at(index.row());
    return QVariant();
}

bool RoomMembersModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!hasRow(index) || role != Qt::CheckStateRole)
        return false;
    // The state is stored as it comes. Only a value equal to Qt::Checked counts as picked later,
    // so a partially checked row is neither listed nor removed.
    m_CheckStates[index.row()] = value.toInt();
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

Qt::ItemFlags RoomMembersModel::flags(const QModelIndex &) const
{
    return Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled;
}

QString RoomMembersModel::nameOf(const QString &jid) const
{
    const Kelvo::Contacts::IContact *contact
        = m_Contacts ? m_Contacts->findContactByAddress(jid) : nullptr;
    return contact ? contact->displayName() : jid;
}

void RoomMembersModel::addMembers(const QStringList &jids)
{
    for (const QString &jid : jids) {
        // The name is looked up once, when the row is added; a later rename of the contact does
        // not reach the row.
        const QString name = nameOf(jid);
        const int row = m_Members.size();
        beginInsertRows(QModelIndex(), row, row);
        m_Members.append({jid, name});
        m_CheckStates.append(Qt::Unchecked);
        endInsertRows();
    }
}

QStringList RoomMembersModel::checkedMembers() const
{
    QStringList checked;
    for (int row = 0; row < m_Members.size(); ++row) {
        if (m_CheckStates.at(row) == Qt::Checked)
            checked.append(m_Members.at(row).first);
    }
    return checked;
}

int RoomMembersModel::removeCheckedMembers()
{
    int row = 0;
    while (row < m_Members.size()) {
        if (m_CheckStates.at(row) != Qt::Checked) {
            ++row;
            continue;
        }
        // The row number stays put after a removal because the next row slides into its place.
        // With A and B checked out of A, B and C, row 0 is removed twice, C is passed over and 1
        // is returned.
        beginRemoveRows(QModelIndex(), row, row);
        m_Members.removeAt(row);
        m_CheckStates.removeAt(row);
        endRemoveRows();
    }
    return m_Members.size();
}

} // namespace Chat
} // namespace Models
