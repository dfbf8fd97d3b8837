/*
 * Turns a controller's request for one contact into a directory search and writes the name found
 * back into that contact. The search answers later: syncContact() only starts it and connects the
 * result object, and onSyncDone() gets the contact from that result, so no list of pending
 * requests is kept here.
 */
#include "blf_contact_sync.h"

#include "Utils/Core/checked_connect.h"

#include <kelvo/contacts/blf_controller.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/contacts/properties.h>
#include <kelvo/controllers/search/contact_sync_result.h>
#include <kelvo/controllers/search/search_controller.h>
#include <kelvo/sessions/session_manager_base.h>
#include <quor/apache_logger.h>

namespace Utils {

using Kelvo::Contacts::IContact;
using Kelvo::Controllers::Search::ContactSyncResult;

BlfContactSync::BlfContactSync(Kelvo::Sessions::SessionManagerBase *session, QObject *parent)
    : QObject(parent)
    , m_Session(session)
{
    // Without a session or controller no request arrives by signal, though syncContact() can still
    // be called directly.
    if (Kelvo::Contacts::BlfController *blf = session ? session->getBlfController() : nullptr)
        CONNECT(blf, &Kelvo::Contacts::BlfController::syncRequestedForContact, this,
                &BlfContactSync::syncContact);
}

void BlfContactSync::syncContact(IContact *contact)
{
    // The session is held by a QPointer, so one destroyed since construction reads as null and
    // ends in the warning below.
    Kelvo::Controllers::Search::SearchController *search
        = m_Session ? m_Session->searchController() : nullptr;
    if (!search) {
        LOG_WARNING << "SearchController not available!";
        return;
    }
    if (!contact)
        return;
    LOG_INFO << "Called Sync for : " << contact->getDisplayName();
    if (ContactSyncResult *result = search->syncContact(contact))
        CONNECT(result, &ContactSyncResult::syncDone, this, &BlfContactSync::onSyncDone);
}

// Only a single match names the line.
void BlfContactSync::onSyncDone()
{
    // sender() names the result that finished, which keeps several searches running at once apart;
    // a direct call would find no sender and return.
    const auto *result = qobject_cast<ContactSyncResult *>(sender());
    IContact *contact = result ? result->getContact() : nullptr;
    if (!contact) {
        LOG_WARNING << "Could not find contact from sync result to update name.";
        return;
    }
    // With no match or with several the contact keeps the name it has.
    if (result->matchCount() != 1)
        return;
    LOG_INFO << "Updating contact: " << contact->getDisplayName();
    using Kelvo::Contacts::Properties;
    contact->setFirstName(result->getProperties().value(Properties::FirstName).toString());
    contact->setLastName(result->getProperties().value(Properties::LastName).toString());
    LOG_INFO << "with new name: " << contact->getDisplayName();
}

} // namespace Utils
