/*
 * Shows a flat list of contacts it does not own, with the roles and data taken from Groups. The
 * contacts sit in guarded pointers, and a set beside them answers quickly whether one is already
 * listed; both must change together. Each listed contact is watched, so a change to it or its
 * presence refreshes its row, and its deletion removes the row.
 */
#include "kelvo/models/contact_list_model.h"

#include "kelvo/presence/presence_data.h"

#include "kelvo/contacts/i_contact.h"
#include "kelvo/models/groups.h"

#include <QtCore/QSet>

namespace Kelvo {
namespace Models {

ContactListModel::ContactListModel(QObject *parent)
    : QAbstractListModel(parent)
{ }

int ContactListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_Contacts.size();
}

QVariant ContactListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return QVariant();
    return Groups::contactData(m_Contacts.at(index.row()), role);
}

QHash<int, QByteArray> ContactListModel::roleNames() const
{
    return Groups::contactRoleNames();
}

void ContactListModel::setContacts(const QVector<Contacts::IContact *> &contacts)
{
    beginResetModel();
    // The old contacts are unhooked first, or one that is not in the new list would go on calling
    // this model.
    for (const QPointer<Contacts::IContact> &contact : qAsConst(m_Contacts)) {
        if (contact)
            contact->disconnect(this);
    }
    m_Contacts.clear();
    m_Listed.clear();
    // Unlike append, this takes the list as given, so it must hold no null pointer and no contact
    // twice.
    for (Contacts::IContact *contact : contacts) {
        m_Contacts.append(contact);
        m_Listed.insert(contact);
        watch(contact);
    }
    endResetModel();
    emit countChanged();
}

void ContactListModel::append(const QVector<Contacts::IContact *> &contacts)
{
    QVector<Contacts::IContact *> added;
    for (Contacts::IContact *contact : contacts) {
        // Entered into the set at once, so a contact that appears twice in the same call is also
        // added only once.
        if (contact && !m_Listed.contains(contact)) {
            m_Listed.insert(contact);
            added.append(contact);
        }
    }
    if (added.isEmpty())
        return;
    // The range must be known before any row is added, which is why the new contacts are gathered
    // first: with 3 rows and 2 new ones it is 3 to 4.
    beginInsertRows(QModelIndex(), m_Contacts.size(), m_Contacts.size() + added.size() - 1);
    for (Contacts::IContact *contact : qAsConst(added)) {
        m_Contacts.append(contact);
        watch(contact);
    }
    endInsertRows();
    emit countChanged();
}

void ContactListModel::remove(Contacts::IContact *contact)
{
    const int row = m_Contacts.indexOf(contact);
    if (row < 0)
        return;
    beginRemoveRows(QModelIndex(), row, row);
    if (m_Contacts.at(row))
        m_Contacts.at(row)->disconnect(this);
    m_Contacts.remove(row);
    m_Listed.remove(contact);
    endRemoveRows();
    emit countChanged();
}

Contacts::IContact *ContactListModel::contactAt(int row) const
{
    // A row out of range gives null instead of an assertion, as does a row whose contact is gone.
    return m_Contacts.value(row);
}

void ContactListModel::watch(Contacts::IContact *contact)
{
    connect(contact, &Contacts::IContact::modified, this, &ContactListModel::onContactChanged);
    connect(contact, &Contacts::IContact::presenceChanged, this,
            &ContactListModel::onContactChanged);
    // A row's presence roles follow the contact's presence: one change, one
    // notification of that row.
    if (Presence::PresenceData *presence = contact->getPresence()) {
        // The presence object is a separate sender, so its signal can come when the contact is
        // deleted or no longer listed. The guard and the row check cover these two cases.
        QPointer<Contacts::IContact> guarded(contact);
        connect(presence, &Presence::PresenceData::internalPresenceChanged, this, [this, guarded] {
            const int row = m_Contacts.indexOf(guarded);
            if (guarded && row >= 0)
                emit dataChanged(index(row), index(row));
        });
    }
    connect(contact, &QObject::destroyed, this, &ContactListModel::dropDeleted);
}

// A deleted contact's guarded pointer is already null when destroyed arrives.
void ContactListModel::dropDeleted()
{
    // By now only the QObject part of the contact is left; the set needs just its address.
    m_Listed.remove(sender());
    // Runs from the end, so that removing a row does not shift those still to be checked.
    for (int row = m_Contacts.size() - 1; row >= 0; --row) {
        if (m_Contacts.at(row))
            continue;
        beginRemoveRows(QModelIndex(), row, row);
        m_Contacts.remove(row);
        endRemoveRows();
        emit countChanged();
    }
}

void ContactListModel::onContactChanged()
{
    const int row = m_Contacts.indexOf(qobject_cast<Contacts::IContact *>(sender()));
    if (row >= 0)
        emit dataChanged(index(row), index(row));
}

} // namespace Models
} // namespace Kelvo
