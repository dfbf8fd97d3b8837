/*
 * Turns server events about people in rooms and conference calls into entries of a session's
 * participant list. An event first finds its session, by room address or by falling back to the
 * own My Room or a group. The person is then looked up in that list by address, and a new entry is
 * made if there is none. Its contact comes from the contacts manager when known there, otherwise
 * from the session peers helper. The class keeps no participant state itself: all of it lives in
 * the sessions, which is why its methods are const.
 */
#include "kelvo/controllers/group_participant_events.h"

#include "kelvo/contacts/contacts.h"
#include "kelvo/contacts/i_contact.h"
#include "kelvo/controllers/comms_session_controller.h"
#include "kelvo/controllers/communication_session.h"
#include "kelvo/controllers/session_peers.h"
#include "kelvo/data/comms_session_participant.h"
#include "kelvo/media_engine/call_base_ptr.h"
#include "kelvo/models/comms_session_participants.h"
#include "kelvo/my_room/controller.h"
#include "kelvo/sessions/session_manager_base.h"

#include <quor/apache_logger.h>

#include <QtCore/QCoreApplication>

namespace Kelvo {
namespace Controllers {

using Participant = Data::CommsSessionParticipant;

GroupParticipantEvents::GroupParticipantEvents(Sessions::SessionManagerBase *session,
                                               const CommsSessionController *sessions,
                                               const SessionPeers *peers, QObject *parent)
    : QObject(parent)
    , m_Session(session)
    , m_Sessions(sessions)
    , m_Peers(peers)
{ }

// Makes the session a group, gives it an ad hoc contact describing the room, and lists the user as
// its owner. The address must already be set on the session, because it becomes the contact's Jid.
void GroupParticipantEvents::setUpOwnMyRoom(CommunicationSession *session) const
{
    session->setGroup(true);
    Contacts::IContact *room = m_Session->contactsManager()->createContact(-1);
    // Parented to the session, so the contact is deleted along with it.
    room->setParent(session);
    room->setAdHoc(true);
    room->setName(QCoreApplication::translate("Kelvo::MyRoom", "My Room"));
    room->setPropertyValue(Contacts::Properties::Jid, session->getAddress());
    const QJsonObject details = m_Session->myroomController()->dialInDetails();
    // Pairs each key of the dial-in details with the contact property it fills. A key that is
    // absent gives an empty string.
    const std::pair<const char *, Contacts::Properties::Key> fields[]
        = {{"confNumber", Contacts::Properties::ConferenceNumber},
           {"hostPin", Contacts::Properties::ConferenceHostPin},
           {"pin1", Contacts::Properties::ConferenceId},
           {"pin2", Contacts::Properties::SecurityPin}};
    for (const auto &[name, key] : fields)
        room->setPropertyValue(key, details.value(QLatin1String(name)).toString());
    session->setContact(room);
    Models::CommsSessionParticipants *participants = session->getParticipants();
    auto *own
        = new Participant(participants->nextId(), m_Session->contactsManager()->ownContact(), true);
    own->setChatAffiliation(Participant::Owner);
    own->setState(Participant::Chat);
    participants->addParticipant(own);
}

// The own My Room wins wherever it stands in the list; otherwise the last group is taken. Groups
// A, B give B, while A, own room, B give the own room. Null if there is neither.
CommunicationSession *GroupParticipantEvents::participantEventSession() const
{
    CommunicationSession *latestGroup = nullptr;
    for (CommunicationSession *session : m_Sessions->sessions()) {
        if (session->isOwnMyRoomSession())
            return session;
        if (session->isGroup())
            latestGroup = session;
    }
    return latestGroup;
}

// roomParticipant and participantLeft name their room and go to that room's session. The other
// kinds are handled below with the session chosen by participantEventSession.
void GroupParticipantEvents::onParticipantEvent(const QString &kind, const QJsonObject &args) const
{
    const bool roomRecord = kind == QLatin1String("roomParticipant");
    if (roomRecord || kind == QLatin1String("participantLeft")) {
        const QString room = args.value(QStringLiteral("room")).toString();
        CommunicationSession *session = roomSession(room);
        if (!session) {
            LOG_INFO << "Participant event " << kind << " for a room without session: " << room;
            return;
        }
        roomRecord ? onRoomParticipant(session, args) : onParticipantLeft(session, args);
        return;
    }
    const bool lobby = kind == QLatin1String("guestWaiting");
    CommunicationSession *session = participantEventSession();
    // Someone waiting in the lobby belongs to the own My Room alone. Without this, the fallback to
    // another group would list the person there.
    if (lobby && session && !session->isOwnMyRoomSession())
        session = nullptr;
    if (!session && lobby) {
        LOG_WARNING << "Participant event " << kind << " dropped: the own My Room is not open";
        return;
    }
    if (!session) {
        LOG_WARNING << "Participant event " << kind << " dropped: no group session";
        return;
    }
    Models::CommsSessionParticipants *participants = session->getParticipants();
    auto text = [&args](const char *key) { return args.value(QLatin1String(key)).toString(); };
    // This kind concerns no person, so it is passed on before any address is read.
    if (kind == QLatin1String("meetMeError")) {
        emit participants->errorReceived(args.value(QStringLiteral("type")).toInt());
        return;
    }
    // A guestJoinRequest is always from a guest; a guestWaiting is only if its "guest" field is
    // true, so a waiting person can also be a non-guest.
    const bool guest = kind == QLatin1String("guestJoinRequest")
        || (lobby && args.value(QStringLiteral("guest")).toBool());
    // Guest and lobby events carry the address under "jid", the others under "peer".
    const QString jid = guest || lobby ? text("jid") : text("peer");
    if (participants->findByJid(jid)) {
        LOG_INFO << "Participant event " << kind << ": already a participant";
        return;
    }
    // Guests and people waiting are not looked up among the contacts; their contact is built from
    // the event's own fields.
    Contacts::IContact *contact
        = guest || lobby ? nullptr : m_Session->contactsManager()->findContactByAddress(jid);
    if (!contact) {
        contact = m_Peers->peerContact(jid, text("name"), session);
        if (guest)
            contact->setKinds(Contacts::IContact::Guest | Contacts::IContact::Temporary);
        contact->setPropertyValue(Contacts::Properties::Title, text("title"));
        contact->setPropertyValue(Contacts::Properties::Department, text("department"));
        contact->setPropertyValue(Contacts::Properties::WorkPhone, text("number"));
    }
    auto *participant = new Participant(participants->nextId(), contact, false);
    // Affiliation and state go together: guestWaiting with guest true gives GuestPending and None,
    // with guest false Pending and None, and an ordinary join gives Member with Chat and Call.
    participant->setChatAffiliation(guest       ? Participant::GuestPending
                                        : lobby ? Participant::Pending
                                                : Participant::Member);
    participant->setState(guest || lobby ? Participant::None
                                         : Participant::Chat | Participant::Call);
    participants->addParticipant(participant);
    // Called last, so the person is already in the list when the session handles the wait. A
    // guestJoinRequest does not come through here.
    if (lobby)
        session->guestWaiting(contact, guest);
}

// Finds the person's entry or adds one. A new entry has neither affiliation nor state set yet;
// onRoomParticipant sets both right after.
Participant *GroupParticipantEvents::roomParticipant(CommunicationSession *session,
                                                     const QJsonObject &args) const
{
    Models::CommsSessionParticipants *participants = session->getParticipants();
    const QString jid = args.value(QStringLiteral("peer")).toString();
    if (Participant *known = participants->findByJid(jid))
        return known;
    Contacts::IContact *contact = m_Session->contactsManager()->findContactByAddress(jid);
    if (!contact) {
        contact = m_Peers->peerContact(jid, args.value(QStringLiteral("name")).toString(), session);
        contact->setPropertyValue(Contacts::Properties::WorkPhone,
                                  args.value(QStringLiteral("number")).toString());
    }
    const auto affiliation
        = Participant::ChatAffiliation(args.value(QStringLiteral("affiliation")).toInt());
    if (affiliation == Participant::Guest || affiliation == Participant::GuestPending)
        contact->setKinds(Contacts::IContact::Guest | Contacts::IContact::Temporary);
    auto *participant = new Participant(participants->nextId(), contact, false);
    participants->addParticipant(participant);
    return participant;
}

// Someone waiting to be let in takes part in nothing yet.
void GroupParticipantEvents::onRoomParticipant(CommunicationSession *session,
                                               const QJsonObject &args) const
{
    // A record for someone already listed updates the same entry, so repeated records add no
    // duplicates.
    Participant *participant = roomParticipant(session, args);
    const auto affiliation
        = Participant::ChatAffiliation(args.value(QStringLiteral("affiliation")).toInt());
    participant->setChatAffiliation(affiliation);
    const bool inCall = args.value(QStringLiteral("inCall")).toBool();
    // Pending outranks the call flag: a pending person with inCall true still gets None, while an
    // admitted one gets Chat and Call.
    participant->setState(Participant::isPendingOrGuestPending(affiliation) ? Participant::None
                              : inCall ? Participant::Chat | Participant::Call
                                       : Participant::Chat);
    participant->setParticipantCallState(args.value(QStringLiteral("muted")).toBool()
                                             ? Participant::CallMuted
                                             : Participant::CallNone);
}

void GroupParticipantEvents::onParticipantLeft(CommunicationSession *session,
                                               const QJsonObject &args) const
{
    Models::CommsSessionParticipants *participants = session->getParticipants();
    Participant *participant
        = participants->findByJid(args.value(QStringLiteral("peer")).toString());
    if (!participant) {
        LOG_INFO << "Participant event participantLeft: not a participant";
        return;
    }
    const auto reason
        = Participant::ParticipantLeaveReason(args.value(QStringLiteral("reason")).toInt());
    // The reason is stored and the signal sent while the entry still exists; removal comes last
    // because the name, affiliation and id are read from it.
    participant->setParticipantLeaveReason(reason);
    const Contacts::IContact *contact = participant->getContact();
    emit participants->participantLeftChat(contact ? contact->getDisplayName() : QString(),
                                           participant->getChatAffiliation(), reason);
    participants->removeParticipant(participant->getId());
}

// The address must match exactly, case included, and one-to-one sessions are passed over even if
// theirs is equal.
CommunicationSession *GroupParticipantEvents::roomSession(const QString &roomJid) const
{
    for (CommunicationSession *session : m_Sessions->sessions()) {
        if (session->isGroup() && session->getAddress() == roomJid)
            return session;
    }
    return nullptr;
}

// Adds a whole list of room members at once, each taking part in the chat only. The update signal
// follows once after the loop, even if no one was added.
void GroupParticipantEvents::addRoomParticipants(CommunicationSession *session,
                                                 const QJsonArray &participants) const
{
    Models::CommsSessionParticipants *list = session->getParticipants();
    for (const QJsonValue &each : participants) {
        const QString jid = each[QLatin1String("jid")].toString();
        // Each person is added before the next is checked, so an address that occurs twice in the
        // array is listed once. Elements without an address are skipped.
        if (jid.isEmpty() || list->findByJid(jid))
            continue;
        Contacts::IContact *contact = m_Session->contactsManager()->findContactByAddress(jid);
        if (!contact)
            contact = m_Peers->peerContact(jid, each[QLatin1String("name")].toString(), session);
        auto *participant = new Data::CommsSessionParticipant(list->nextId(), contact, false);
        participant->setState(Data::CommsSessionParticipant::Chat);
        list->addParticipant(participant);
    }
    // The room's title names its members.
    emit session->participantUpdated();
}

// The first join turns a one-to-one call into a group; later ones only add the newcomer. With an
// empty list, a call with A that B joins ends up with the user, A and B, so three participants,
// and C then makes four.
void GroupParticipantEvents::onJoinedToConference(CommunicationSession *session, const QString &jid,
                                                  const QString &name) const
{
    // The session must have a call here. Its state is set even if the person turns out to be
    // listed already.
    session->getCall()->setCallState(MediaEngine::CallBasePtr::InACall);
    Models::CommsSessionParticipants *participants = session->getParticipants();
    // The group flag guards this step, so the user and the original contact are added only once.
    if (!session->isGroup()) {
        auto *own = new Participant(participants->nextId(),
                                    m_Session->contactsManager()->ownContact(), true);
        own->setChatAffiliation(Participant::Owner);
        own->setState(Participant::Call);
        participants->addParticipant(own);
        if (session->getContact())
            addConferenceParticipant(session, session->getContact());
        session->setGroup(true);
    }
    // Checked after the step above, so a newcomer who is the session's original contact is not
    // listed twice.
    if (participants->findByJid(jid))
        return;
    Contacts::IContact *contact = m_Session->contactsManager()->findContactByAddress(jid);
    addConferenceParticipant(session, contact ? contact : m_Peers->peerContact(jid, name, session));
    LOG_INFO << "Call " << session->getCall()->getCallId() << " is a conference of "
             << participants->count() << " participant(s)";
}

// Adds without looking for a duplicate, which is left to the caller. The state is Call alone,
// unlike the room members, who get Chat.
void GroupParticipantEvents::addConferenceParticipant(CommunicationSession *session,
                                                      Contacts::IContact *contact) const
{
    Models::CommsSessionParticipants *participants = session->getParticipants();
    auto *participant = new Participant(participants->nextId(), contact, false);
    participant->setChatAffiliation(Participant::Member);
    participant->setState(Participant::Call);
    participants->addParticipant(participant);
}

} // namespace Controllers
} // namespace Kelvo
