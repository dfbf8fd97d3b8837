/*
 * Sends the moderation requests of one session and applies their outcome once the server has
 * answered. Guests reported as waiting are remembered by chat address, and that list later decides
 * which request carries the user's answer. Notifications are emitted on the session, not on this
 * object, so listeners connect there.
 */
#include "controllers/room_moderation.h"

#include "controllers/session_request.h"
#include "kelvo/contacts/i_contact.h"
#include "kelvo/controllers/communication_session.h"
#include "kelvo/data/comms_session_participant.h"
#include "kelvo/models/comms_session_participants.h"
#include "link/requests.h"

#include <quor/apache_logger.h>

#include <QtCore/QJsonArray>

namespace Kelvo {
namespace Controllers {

RoomModeration::RoomModeration(CommunicationSession *session)
    : QObject(session)
    , m_Session(session)
{ }

void RoomModeration::moderate(const QString &op, const QStringList &participantJids,
                              const QString &roomJid)
{
    Link::Requests::ModerateParticipants moderation;
    moderation.op = op;
    moderation.participants = QJsonArray::fromStringList(participantJids);
    // An empty room address stands for the session's own room.
    moderation.room = roomJid.isEmpty() ? m_Session->getAddress() : roomJid;
    // Only "lock" and "unlock" change the session from the reply; after other accepted operations
    // nothing is set here.
    const bool lock = op == QLatin1String("lock") || op == QLatin1String("unlock");
    CommunicationSession *session = m_Session;
    sendSessionRequest(session, moderation, [session, op, lock](bool ok) {
        // On success the started flag is passed back as it was, so only the lock part changes:
        // "lock" gives true, "unlock" false.
        if (!ok)
            LOG_WARNING << "Session " << session->getSessionId() << ": " << op << " refused";
        else if (lock)
            session->setMeetMeConference(session->isMeetMeConferenceStarted(),
                                         op == QLatin1String("lock"));
    });
}

void RoomModeration::guestWaiting(Contacts::IContact *contact, bool isGuest)
{
    const QString jid = contact ? contact->jid() : QString();
    if (jid.isEmpty()) {
        LOG_WARNING << "Session " << m_Session->getSessionId() << ": a lobby guest without address";
        return;
    }
    // A guest who is reported again stays listed once, but the notification is emitted each time.
    if (!m_LobbyGuests.contains(jid))
        m_LobbyGuests.append(jid);
    emit m_Session->showGuestNotification(m_Session, contact, isGuest);
}

// A guest of the lobby is answered with "admitGuest", one who asked through
// the room's participants with "answerGuestRequest"; either way the question
// to the user goes once it is answered.
void RoomModeration::answerGuestRequest(const QString &jid, bool accept)
{
    QPointer<Models::CommsSessionParticipants> participants = m_Session->getParticipants();
    // Decided before sending, because the reply handler takes the address off the list.
    const bool lobby = m_LobbyGuests.contains(jid);
    auto onAnswered = [this, participants, jid, accept](bool ok) {
        Data::CommsSessionParticipant *guest
            = participants ? participants->findByJid(jid) : nullptr;
        // The guest is looked up only now, as participants may have changed since the request.
        // After a refusal the address stays in the lobby list, so another attempt takes the same
        // route.
        if (!ok || !guest) {
            LOG_WARNING << "Session " << m_Session->getSessionId() << ": guest answer refused";
            return;
        }
        // The removal count tells whether the guest came through the lobby; others had no
        // notification to hide. This precedes the removal below because it needs the guest's
        // contact.
        if (m_LobbyGuests.removeAll(jid) > 0)
            emit m_Session->hideGuestNotification(m_Session, guest->getContact());
        if (!accept) {
            participants->removeParticipant(guest->getId());
            return;
        }
        // Read before it is overwritten: a pending participant becomes a member, one with another
        // affiliation a guest.
        const bool member = guest->getChatAffiliation() == Data::CommsSessionParticipant::Pending;
        guest->setChatAffiliation(member ? Data::CommsSessionParticipant::Member
                                         : Data::CommsSessionParticipant::Guest);
        guest->setState(Data::CommsSessionParticipant::Chat);
    };
    if (lobby)
        sendSessionRequest(m_Session, Link::Requests::AdmitGuest{{QString(), jid, accept}},
                           onAnswered);
    else
        sendSessionRequest(m_Session, Link::Requests::AnswerGuestRequest{{QString(), jid, accept}},
                           onAnswered);
}

void RoomModeration::addParticipants(const QStringList &contactIds)
{
    QStringList ids;
    for (const QString &entry : contactIds) {
        // An entry may hold several ids separated by commas: "a, b" and "b,,c" together give a, b,
        // c, in order and without repeats.
        for (const QString &id : entry.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QString trimmed = id.trimmed();
            if (!trimmed.isEmpty() && !ids.contains(trimmed))
                ids.append(trimmed);
        }
    }
    const QString sessionId = m_Session->getSessionId();
    if (ids.isEmpty()) {
        LOG_WARNING << "Session " << sessionId << ": no contacts to add";
        return;
    }
    // The handler captures the id and the count by value, so its log line needs nothing from this
    // object.
    sendSessionRequest(m_Session,
                       Link::Requests::AddParticipants{QString(), QJsonArray::fromStringList(ids)},
                       [sessionId, count = ids.size()](bool ok) {
                           if (!ok)
                               LOG_WARNING << "Session " << sessionId << ": adding " << count
                                           << " participant(s) refused";
                       });
}

} // namespace Controllers
} // namespace Kelvo
