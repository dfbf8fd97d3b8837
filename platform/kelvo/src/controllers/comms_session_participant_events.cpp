// The participants of group sessions as the server reports them: the own My
// Room's set-up, users joining, guests asking to join and moderator errors.
#include "kelvo/contacts/contacts.h"
#include "kelvo/contacts/i_contact.h"
#include "kelvo/controllers/comms_session_controller.h"
#include "kelvo/controllers/communication_session.h"
#include "kelvo/data/comms_session_participant.h"
#include "kelvo/models/comms_session_participants.h"
#include "kelvo/my_room/controller.h"
#include "kelvo/sessions/session_manager_base.h"

#include <quor/apache_logger.h>

#include <QtCore/QCoreApplication>

namespace Kelvo {
namespace Controllers {

using Participant = Data::CommsSessionParticipant;

// Gives the own My Room's session its contact and its first participant, the user. The contact is
// ad hoc and becomes a child of the session, so it is destroyed along with it.
void CommsSessionController::setUpOwnMyRoom(CommunicationSession *session)
{
    session->setGroup(true);
    Contacts::IContact *room = m_Session->contactsManager()->createContact(-1);
    room->setParent(session);
    room->setAdHoc(true);
    room->setName(QCoreApplication::translate("Kelvo::MyRoom", "My Room"));
    room->setPropertyValue(Contacts::Properties::Jid, session->getAddress());
    const QJsonObject details = m_Session->myroomController()->dialInDetails();
    // Pairs each field name of the dial-in details with the contact property it fills. A field
    // that is absent reads as an empty string, and the property is still written.
    const std::pair<const char *, Contacts::Properties::Key> fields[]
        = {{"confNumber", Contacts::Properties::ConferenceNumber},
           {"hostPin", Contacts::Properties::ConferenceHostPin},
           {"pin1", Contacts::Properties::ConferenceId},
           {"pin2", Contacts::Properties::SecurityPin}};
    for (const auto &[name, key] : fields)
        room->setPropertyValue(key, details.value(QLatin1String(name)).toString());
    // Set only once the name, address and dial-in properties are filled, because contactChanged
    // goes out from here and its listeners should find a complete contact.
    session->setContact(room);
    Models::CommsSessionParticipants *participants = session->getParticipants();
    auto *own
        = new Participant(participants->nextId(), m_Session->contactsManager()->ownContact(), true);
    // Affiliation and state are set before addParticipant(), so the user enters the list as an
    // owner who is in the chat and not yet in a call.
    own->setChatAffiliation(Participant::Owner);
    own->setState(Participant::Chat);
    participants->addParticipant(own);
}

// Picks the session for events that name no room. The own My Room wins wherever it stands in the
// list; otherwise the last group in the order of sessions() is taken, and null is returned when
// there is no group. With group A, a plain call and group B, the answer is B; with the own My Room
// between A and B, it is the My Room.
CommunicationSession *CommsSessionController::participantEventSession() const
{
    CommunicationSession *latestGroup = nullptr;
    for (CommunicationSession *session : sessions()) {
        if (session->isOwnMyRoomSession())
            return session;
        if (session->isGroup())
            latestGroup = session;
    }
    return latestGroup;
}

// Sorts the events by kind. Room records and departures name their room and go to their own
// handlers; the other kinds use the session from participantEventSession(). A kind that matches
// none of the names tested here is treated as a user who joined, and ends up as a Member.
void CommsSessionController::onParticipantEvent(const QString &kind, const QJsonObject &args)
{
    const bool roomRecord = kind == QLatin1String("roomParticipant");
    if (roomRecord || kind == QLatin1String("participantLeft")) {
        const QString room = args.value(QStringLiteral("room")).toString();
        CommunicationSession *session = roomSession(room);
        if (!session) {
            // There is no falling back to another group here: an event for a room without a
            // session must not change some other session's participants.
            LOG_INFO << "Participant event " << kind << " for a room without session: " << room;
            return;
        }
        roomRecord ? onRoomParticipant(session, args) : onParticipantLeft(session, args);
        return;
    }
    const bool lobby = kind == QLatin1String("guestWaiting");
    CommunicationSession *session = participantEventSession();
    // Waiting guests belong to the own My Room alone. If participantEventSession() fell back to
    // another group, that choice is discarded, so the event is dropped below instead of showing up
    // in the wrong session.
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
    // An error concerns the session as a whole, so it is passed on before any address is read. A
    // missing type is reported as 0.
    if (kind == QLatin1String("meetMeError")) {
        emit participants->errorReceived(args.value(QStringLiteral("type")).toInt());
        return;
    }
    // A guestJoinRequest is a guest by its kind, while a guestWaiting is one only if its "guest"
    // flag is set. Without the flag, someone is waiting who is not a guest: lobby is true and
    // guest is false.
    const bool guest = kind == QLatin1String("guestJoinRequest")
        || (lobby && args.value(QStringLiteral("guest")).toBool());
    const QString jid = guest || lobby ? text("jid") : text("peer");
    // A repeated event adds no second participant. It also ends here for someone waiting, so
    // guestWaiting() is not called twice for the same person while they are in the list.
    if (participants->findByJid(jid)) {
        LOG_INFO << "Participant event " << kind << ": already a participant";
        return;
    }
    // Guests and people waiting are not looked up among the contacts; theirs comes from
    // peerContact() with the details of the event. For a joining user a contact that is found is
    // used as it stands, and title, department and number are written only if none was found.
    Contacts::IContact *contact
        = guest || lobby ? nullptr : m_Session->contactsManager()->findContactByAddress(jid);
    if (!contact) {
        contact = peerContact(jid, text("name"), session);
        if (guest)
            contact->setKinds(Contacts::IContact::Guest | Contacts::IContact::Temporary);
        contact->setPropertyValue(Contacts::Properties::Title, text("title"));
        contact->setPropertyValue(Contacts::Properties::Department, text("department"));
        contact->setPropertyValue(Contacts::Properties::WorkPhone, text("number"));
    }
    auto *participant = new Participant(participants->nextId(), contact, false);
    // The guest test comes first because a waiting guest also has lobby set. So guestWaiting with
    // the guest flag gives GuestPending, without it Pending, and a plain join gives Member. Both
    // pending cases get the state None below, while a member starts in chat and call.
    participant->setChatAffiliation(guest       ? Participant::GuestPending
                                        : lobby ? Participant::Pending
                                                : Participant::Member);
    participant->setState(guest || lobby ? Participant::None
                                         : Participant::Chat | Participant::Call);
    participants->addParticipant(participant);
    // Called after addParticipant(), so the person is already in the list when the session hears
    // of the request.
    if (lobby)
        session->guestWaiting(contact, guest);
}

// Finds the participant for a room record or adds one. The session's own list is asked first, then
// the user's contacts, and only then is a contact obtained from peerContact() with the name and
// number of the record.
Participant *CommsSessionController::roomParticipant(CommunicationSession *session,
                                                     const QJsonObject &args)
{
    Models::CommsSessionParticipants *participants = session->getParticipants();
    const QString jid = args.value(QStringLiteral("peer")).toString();
    if (Participant *known = participants->findByJid(jid))
        return known;
    Contacts::IContact *contact = m_Session->contactsManager()->findContactByAddress(jid);
    if (!contact) {
        contact = peerContact(jid, args.value(QStringLiteral("name")).toString(), session);
        contact->setPropertyValue(Contacts::Properties::WorkPhone,
                                  args.value(QStringLiteral("number")).toString());
    }
    const auto affiliation
        = Participant::ChatAffiliation(args.value(QStringLiteral("affiliation")).toInt());
    if (affiliation == Participant::Guest || affiliation == Participant::GuestPending)
        contact->setKinds(Contacts::IContact::Guest | Contacts::IContact::Temporary);
    auto *participant = new Participant(participants->nextId(), contact, false);
    // The new participant joins the list before its affiliation and state are known to it;
    // onRoomParticipant() sets both right after this returns.
    participants->addParticipant(participant);
    return participant;
}

// Someone waiting to be let in takes part in nothing yet.
void CommsSessionController::onRoomParticipant(CommunicationSession *session,
                                               const QJsonObject &args)
{
    // A record for someone already in the list updates that participant, so the same peer can be
    // reported again whenever something changes. Affiliation, state and mute are all rewritten
    // each time: a record without "inCall" or "muted" counts as false for them.
    Participant *participant = roomParticipant(session, args);
    const auto affiliation
        = Participant::ChatAffiliation(args.value(QStringLiteral("affiliation")).toInt());
    participant->setChatAffiliation(affiliation);
    const bool inCall = args.value(QStringLiteral("inCall")).toBool();
    // Pending outranks the call flag. A pending user with inCall set still gets None, whereas a
    // member gets Chat and Call with it, and Chat alone without it.
    participant->setState(Participant::isPendingOrGuestPending(affiliation) ? Participant::None
                              : inCall ? Participant::Chat | Participant::Call
                                       : Participant::Chat);
    participant->setParticipantCallState(args.value(QStringLiteral("muted")).toBool()
                                             ? Participant::CallMuted
                                             : Participant::CallNone);
}

// Takes a peer out of the room's list and tells the list's listeners who left and why. A peer who
// is not in the list is only logged, so a repeated departure changes nothing.
void CommsSessionController::onParticipantLeft(CommunicationSession *session,
                                               const QJsonObject &args)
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
    participant->setParticipantLeaveReason(reason);
    const Contacts::IContact *contact = participant->getContact();
    // Emitted before the removal, since name and affiliation are read from the participant that is
    // about to go. A participant without a contact is reported with an empty name.
    emit participants->participantLeftChat(contact ? contact->getDisplayName() : QString(),
                                           participant->getChatAffiliation(), reason);
    participants->removeParticipant(participant->getId());
}

} // namespace Controllers
} // namespace Kelvo
