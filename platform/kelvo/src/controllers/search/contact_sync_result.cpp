/*
 * Carries the outcome of one contact synchronisation. Finishing stores the matches and properties
 * before signalling, so slots can read them; failing only signals. Either way the object then
 * schedules its own deletion, so listeners must not keep it.
 */
#include "kelvo/controllers/search/contact_sync_result.h"

#include "kelvo/contacts/i_contact.h"

namespace Kelvo {
namespace Controllers {
namespace Search {

ContactSyncResult::ContactSyncResult(Contacts::IContact *contact, QObject *parent)
    : QObject(parent)
    , m_Contact(contact)
{ }

Contacts::IContact *ContactSyncResult::getContact() const
{
    return m_Contact;
}

void ContactSyncResult::finish(int matches, const QHash<int, QVariant> &properties)
{
    m_Matches = matches;
    m_Properties = properties;
    emit syncDone();
    deleteLater();
}

void ContactSyncResult::fail()
{
    emit syncError();
    deleteLater();
}

} // namespace Search
} // namespace Controllers
} // namespace Kelvo
