/*
 * Tracks one participant of a session. Each setter returns when the new value equals the stored
 * one, and otherwise stores it before emitting, so a slot that reads the participant back sees the
 * new value.
 */
#include "kelvo/data/comms_session_participant.h"

#include "kelvo/contacts/i_contact.h"

namespace Kelvo {
namespace Data {

CommsSessionParticipant::CommsSessionParticipant(int id, Contacts::IContact *contact, bool own,
                                                 QObject *parent)
    : QObject(parent)
    , m_Id(id)
    , m_Contact(contact)
    , m_Own(own)
{ }

void CommsSessionParticipant::setState(int stateFlags)
{
    // The flags are compared as one number: going from 1 to 3 adds a single bit and emits
    // stateChanged once.
    if (m_State == stateFlags)
        return;
    m_State = stateFlags;
    emit stateChanged();
}

void CommsSessionParticipant::setParticipantCallState(int callStateFlags)
{
    if (m_CallState == callStateFlags)
        return;
    m_CallState = callStateFlags;
    emit callStateChanged();
}

void CommsSessionParticipant::setActiveTalker(bool talking)
{
    if (m_ActiveTalker == talking)
        return;
    m_ActiveTalker = talking;
    emit activeTalkerChanged();
}

void CommsSessionParticipant::setChatAffiliation(ChatAffiliation affiliation)
{
    if (m_Affiliation == affiliation)
        return;
    m_Affiliation = affiliation;
    emit chatAffiliationChanged();
}

// Looks only at its argument, not at the stored affiliation.
bool CommsSessionParticipant::isPendingOrGuestPending(ChatAffiliation affiliation)
{
    return affiliation == Pending || affiliation == GuestPending;
}

Contacts::IContact *CommsSessionParticipant::getContact() const
{
    return m_Contact;
}

void CommsSessionParticipant::setContact(Contacts::IContact *contact)
{
    // Compares pointers, not contents: another object for the same person counts as a change.
    if (m_Contact == contact)
        return;
    m_Contact = contact;
    emit contactChanged();
}

} // namespace Data
} // namespace Kelvo
