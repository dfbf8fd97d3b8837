/*
 * Keeps a session usable after its contact was removed from the contact list. The removed contact
 * is replaced, in the session and in its participants, by an ad-hoc contact that carries the
 * address and, for an address with an @, the name. keepRemovedPeer decides what to replace and
 * peerContact builds the replacement.
 */
#include "kelvo/controllers/session_peers.h"

#include "kelvo/contacts/contacts.h"
#include "kelvo/contacts/i_contact.h"
#include "kelvo/contacts/properties.h"
#include "kelvo/controllers/communication_session.h"
#include "kelvo/data/comms_session_participant.h"
#include "kelvo/models/comms_session_participants.h"
#include "kelvo/sessions/session_manager_base.h"

#include <quor/apache_logger.h>

namespace Kelvo {
namespace Controllers {

SessionPeers::SessionPeers(Sessions::SessionManagerBase *session, QObject *parent)
    : QObject(parent)
    , m_Session(session)
{ }

void SessionPeers::keepRemovedPeer(CommunicationSession *session, int contactId) const
{
    Contacts::IContact *kept = nullptr;
    const Contacts::IContact *removed = session->getContact();
    // Ad-hoc contacts are left alone, so a replacement is not itself replaced by a further call.
    if (removed && removed->getId() == contactId && !removed->isAdHoc()) {
        LOG_INFO << "Session " << session->getSessionId() << " keeps its removed contact "
                 << contactId << " as a peer";
        kept = peerContact(session->getAddress(), removed->getDisplayName(), session);
        session->setContact(kept);
    }
    // Its participant (a chat's peer, a member of a group) keeps the name too.
    Models::CommsSessionParticipants *participants = session->getParticipants();
    if (!participants)
        return;
    for (Data::CommsSessionParticipant *participant : participants->participants()) {
        const Contacts::IContact *contact = participant->getContact();
        // Skips participants without a contact, other people, contacts already replaced and the
        // user's own entry.
        if (!contact || contact->getId() != contactId || contact->isAdHoc()
            || participant->isOwnParticipant())
            continue;
        // When the participant held the very object the session held, both get the same
        // replacement, so they go on sharing one contact. Others get their own, under their jid
        // or, lacking one, the session's address.
        const bool samePeer = kept && contact == removed;
        participant->setContact(
            samePeer
                ? kept
                : peerContact(contact->jid().isEmpty() ? session->getAddress() : contact->jid(),
                              contact->getDisplayName(), session));
    }
}

Contacts::IContact *SessionPeers::peerContact(const QString &address, const QString &name,
                                              CommunicationSession *session) const
{
    Contacts::IContact *contact = m_Session->contactsManager()->createContact(-1);
    contact->setParent(session);
    contact->setAdHoc(true);
    // An address such as a@b becomes a jid with a display name. One without @, such as 4711,
    // becomes a call-only contact with a work phone, and the name is not used.
    if (address.contains(QLatin1Char('@'))) {
        contact->setPropertyValue(Contacts::Properties::Jid, address);
        contact->setPropertyValue(Contacts::Properties::DisplayName, name);
    } else {
        contact->setCallOnly(true);
        contact->setPropertyValue(Contacts::Properties::WorkPhone, address);
    }
    return contact;
}

} // namespace Controllers
} // namespace Kelvo
