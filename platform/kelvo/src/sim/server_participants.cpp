// The participants of the signed-in user's group sessions: users joining,
// guests asking to join the own room and being let in or turned away, and
// the errors of the room's moderator actions.
#include "server.h"

#include <quor/apache_logger.h>

namespace Kelvo {
namespace Sim {

void Server::carryOutParticipantEvent(const WorldEvent &event)
{
    const QString kind = WorldEvent::kindName(event.kind);
    switch (event.kind) {
    case WorldEvent::ParticipantJoined: {
        const DirectoryEntry *user = findUser(event.user);
        if (!user) {
            LOG_WARNING << "Server event " << kind << " dropped: no user " << event.user;
            return;
        }
        QJsonObject args = userJson(*user);
        args.insert(QStringLiteral("peer"), user->jid);
        args.insert(QStringLiteral("name"), user->displayName());
        args.insert(QStringLiteral("number"), user->phone);
        emit participantEvent(kind, args);
        return;
    }
    case WorldEvent::GuestJoinRequest:
        m_GuestRequests.insert(event.jid, event.name);
        emit participantEvent(
            kind, {{QStringLiteral("name"), event.name}, {QStringLiteral("jid"), event.jid}});
        return;
    case WorldEvent::MeetMeError:
        emit participantEvent(kind, {{QStringLiteral("type"), event.type}});
        return;
    default:
        return;
    }
}

Server::Reply Server::handleAnswerGuestRequest(const QJsonObject &args)
{
    if (m_SignedIn.isEmpty())
        return Reply::failure(NotSignedIn, QStringLiteral("Nobody is signed in."));
    const QString jid = args.value(QStringLiteral("jid")).toString();
    if (!m_GuestRequests.contains(jid))
        return Reply::failure(NotFound, QStringLiteral("No guest of that address is waiting."));
    const QString name = m_GuestRequests.take(jid);
    if (args.value(QStringLiteral("accept")).toBool())
        m_RoomGuests.insert(jid, name);
    return Reply();
}

} // namespace Sim
} // namespace Kelvo
