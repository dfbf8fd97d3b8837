/*
 * Watches one boolean role of the contact list and calls notify when a contact's value changes to
 * one that acceptsState allows. Insertions, data changes and resets all go through readRows, which
 * compares each row with m_States, the last value by contact id. m_Known holds the ids whose state
 * has been read before, so that a first reading is told from a change.
 */
#include "notification_base.h"

#include "Utils/Core/checked_connect.h"

#include <kelvo/contacts/contacts.h>
#include <kelvo/contacts/i_contact.h>

#include <QtCore/QAbstractItemModel>

namespace Utils {
namespace ContactNotification {

NotificationBase::NotificationBase(Kelvo::Contacts::Contacts *contacts, int stateRole,
                                   QObject *parent)
    : QObject(parent)
    , m_StateRole(stateRole)
    , m_Model(contacts ? contacts->getModel(Kelvo::Contacts::Contacts::ContactListKind) : nullptr)
    , m_Contacts(contacts)
{
    if (!m_Model)
        return;
    CONNECT(m_Model.data(), &QAbstractItemModel::rowsInserted, this,
            &NotificationBase::rowsInserted);
    // Uses the signal sent before the removal, because rowsRemoved still has to read the contact
    // ids from the rows.
    CONNECT(m_Model.data(), &QAbstractItemModel::rowsAboutToBeRemoved, this,
            &NotificationBase::rowsRemoved);
    CONNECT(m_Model.data(), &QAbstractItemModel::dataChanged, this, &NotificationBase::dataChanged);
    // A list filled anew (the roster arriving) is taken silently.
    CONNECT(m_Model.data(), &QAbstractItemModel::modelReset, this,
            [this] { readRows(0, m_Model->rowCount() - 1, true); });
}

void NotificationBase::notify(Kelvo::Contacts::IContact * /*contact*/)
{ }

bool NotificationBase::acceptsState(bool /*state*/) const
{
    return false;
}

bool NotificationBase::isSilent() const
{
    // Until the contacts are loaded, changes are recorded but not announced.
    return !m_Contacts || !m_Contacts->isLoaded();
}

void NotificationBase::rowsInserted(const QModelIndex & /*parent*/, int start, int end)
{
    readRows(start, end, isSilent());
}

void NotificationBase::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    readRows(topLeft.row(), bottomRight.row(), isSilent());
}

void NotificationBase::rowsRemoved(const QModelIndex & /*parent*/, int start, int end)
{
    for (int row = start; row <= end; ++row) {
        const int id = m_Model->index(row, 0).data(s_ContactIdRole).toInt();
        // The id stays in m_Known, so a contact that is listed again is compared with false: if it
        // comes back with true, that counts as a change.
        m_States.remove(id);
        if (acceptsState(false) && m_Contacts)
            notify(m_Contacts->getContact(id));
    }
}

void NotificationBase::readRows(int first, int last, bool silent)
{
    if (!m_Model)
        return;
    // One call announces at most one contact: if three come online in a single dataChanged range,
    // notify runs for the first, and the other two states are just recorded.
    bool announced = false;
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = m_Model->index(row, 0);
        const QVariant data = index.data(m_StateRole);
        // A row without a state yet stays out of m_Known, so its first valid value is still taken
        // as the starting point.
        if (!data.isValid())
            continue;
        const bool state = data.toBool();
        const int id = index.data(s_ContactIdRole).toInt();
        // A contact's first state (its presence arriving with the roster) is no change.
        if (!m_Known.contains(id)) {
            m_Known.insert(id);
            m_States.insert(id, state);
            continue;
        }
        auto it = m_States.find(id);
        if (it == m_States.end())
            it = m_States.insert(id, false);
        if (it.value() == state)
            continue;
        // Stored even when silent or not accepted, so the same state is not announced by a later
        // reading.
        it.value() = state;
        if (!silent && !announced && acceptsState(state)) {
            announced = true;
            notify(m_Contacts ? m_Contacts->getContact(id) : nullptr);
        }
    }
}

} // namespace ContactNotification
} // namespace Utils
