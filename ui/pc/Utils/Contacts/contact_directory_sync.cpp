/*
 * Asks the directory about a contact through the search controller and keeps the properties of a
 * single match until they are applied or the next question replaces them. sync() sends a question
 * and watches its result object; onSyncDone() stores the match and then emits answered(), so
 * receivers can read the names and apply them at once. The two flags only tell the card what it
 * may offer and do not hold sync() back.
 */
#include "contact_directory_sync.h"

#include "Utils/Core/checked_connect.h"

#include <kelvo/contacts/contacts.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/contacts/properties.h>
#include <kelvo/controllers/search/contact_sync_result.h>
#include <kelvo/controllers/search/search_controller.h>
#include <quor/apache_logger.h>

namespace Utils {

using Kelvo::Contacts::IContact;
using Kelvo::Contacts::Properties;
using Kelvo::Controllers::Search::ContactSyncResult;

ContactDirectorySync::ContactDirectorySync(Kelvo::Controllers::Search::SearchController *controller,
                                           Kelvo::Contacts::Contacts *contacts, QObject *parent)
    : QObject(parent)
    , m_Controller(controller)
    , m_Contacts(contacts)
{ }

void ContactDirectorySync::setPossible(bool possible)
{
    if (m_Possible == possible)
        return;
    m_Possible = possible;
    emit possibleChanged();
}

void ContactDirectorySync::setImportPossible(bool possible)
{
    if (m_ImportPossible == possible)
        return;
    m_ImportPossible = possible;
    emit importPossibleChanged();
}

void ContactDirectorySync::syncIfPossible(IContact *contact)
{
    // The last match belongs to the contact shown before, so neither its data nor its import offer
    // may carry over to this one.
    m_Properties.clear();
    setImportPossible(false);
    m_Possible = m_Contacts && !m_Contacts->isReadOnly() && m_Controller
        && m_Controller->isSyncAvailable();
    if (m_Possible)
        sync(contact);
}

bool ContactDirectorySync::sync(IContact *contact, int key)
{
    if (!m_Controller || !contact)
        return false;
    // Key 0 stands for no particular key and leaves the choice of keys to the controller.
    ContactSyncResult *result = key ? m_Controller->syncContact(contact, {key}, false)
                                    : m_Controller->syncContact(contact);
    // Cuts the earlier result off, including its link to failed(), so a late answer cannot be
    // taken for one to the new question. This happens even when no new question could be sent.
    if (m_Pending)
        m_Pending->disconnect(this);
    m_Pending = result;
    if (!result)
        return false;
    CONNECT(result, &ContactSyncResult::syncDone, this, &ContactDirectorySync::onSyncDone);
    CONNECT(result, &ContactSyncResult::syncError, this, &ContactDirectorySync::failed);
    return true;
}

void ContactDirectorySync::onSyncDone()
{
    const auto *result = qobject_cast<ContactSyncResult *>(sender());
    if (!result)
        return;
    // With no match or several, the properties are emptied, so applyMatchTo() then changes
    // nothing.
    m_Properties = result->matchCount() == 1 ? result->getProperties() : QHash<int, QVariant>();
    LOG_INFO << "Contact card: the directory matched " << result->matchCount() << " entries";
    emit answered(result->matchCount());
}

QString ContactDirectorySync::matchedFirstName() const
{
    return m_Properties.value(Properties::FirstName).toString();
}

QString ContactDirectorySync::matchedLastName() const
{
    return m_Properties.value(Properties::LastName).toString();
}

void ContactDirectorySync::applyMatchTo(IContact *contact) const
{
    if (contact && !m_Properties.isEmpty())
        contact->updateProperties(m_Properties);
}

} // namespace Utils
