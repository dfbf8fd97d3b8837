// The participants of the signed-in user's group sessions: users joining,
// guests asking to join the own room and being let in or turned away, and
// the errors of the room's moderator actions.
#include "server.h"

#include <quor/apache_logger.h>

namespace Kelvo {
namespace Sim {

// Brings the stored participants of the own room up to date and then tells the client, in that
// order, so a slot that asks the server back finds the new state. Kinds not named in the switch
// are ignored.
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
        // The values are name, affiliation, inCall and muted: the user enters as a member (1), in
        // the call and not muted. An earlier record under the same address is replaced.
        m_RoomParticipants[ownRoomChat()].insert(user->jid, {user->displayName(), 1, true, false});
        emit participantEvent(kind, args);
        return;
    }
    case WorldEvent::GuestJoinRequest:
        // Somebody waiting is recorded twice: among the requests, for handleAnswerGuestRequest(),
        // and in the room with a waiting affiliation, for the moderator's operations. Code that
        // settles a request has to update both.
        m_GuestRequests.insert(event.jid, event.name);
        m_RoomParticipants[ownRoomChat()].insert(event.jid, {event.name, 4, false, false});
        emit participantEvent(
            kind, {{QStringLiteral("name"), event.name}, {QStringLiteral("jid"), event.jid}});
        return;
    case WorldEvent::GuestWaiting: {
        const QString room = ownRoomChat();
        // This kind of event is announced under an address made from the name, so two people
        // waiting under the same name share one record.
        const QString jid = guestAddress(room, event.name);
        m_GuestRequests.insert(jid, event.name);
        // 4 marks a waiting guest and 5 a waiting member; the difference decides what they become
        // when let in.
        m_RoomParticipants[room].insert(jid, {event.name, event.guest ? 4 : 5, false, false});
        emit participantEvent(kind,
                              {{QStringLiteral("name"), event.name},
                               {QStringLiteral("jid"), jid},
                               {QStringLiteral("guest"), event.guest}});
        return;
    }
    case WorldEvent::MeetMeError:
        emit participantEvent(kind, {{QStringLiteral("type"), event.type}});
        return;
    case WorldEvent::RoomParticipant:
    case WorldEvent::ParticipantLeft:
        carryOutRoomParticipantEvent(event);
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
    // take() also removes the request, so a second answer for the same address gets NotFound.
    const QString name = m_GuestRequests.take(jid);
    QMap<QString, RoomParticipant> &room = m_RoomParticipants[ownRoomChat()];
    // A missing "accept", or one that is not a boolean, counts as false and turns the person away.
    // Letting in changes affiliation 5 to 1 and 4 to 3, as "acceptPending" does in moderateRoom().
    // No signal is sent here; the client has only the reply.
    if (args.value(QStringLiteral("accept")).toBool()) {
        m_RoomGuests.insert(jid, name);
        // A member who waited comes in as a member, anybody else as a guest.
        room[jid] = {name, room.value(jid).affiliation == 5 ? 1 : 3, false, false};
    } else {
        room.remove(jid);
    }
    return Reply();
}

// The key of the own room in the participant, lock and approval tables. An account without a
// directory entry uses its user name in place of the address; without an account the result is
// empty.
QString Server::ownRoomChat() const
{
    const Account *account = m_World.findAccount(m_SignedIn);
    if (!account)
        return QString();
    const DirectoryEntry *own = ownEntry(*account);
    return myRoomChatOf(own ? own->jid : account->username);
}

// An empty session and "myRoom" both mean the own room; other text is taken as the room's address
// unchanged.
QString Server::roomOf(const QString &session) const
{
    return session.isEmpty() || session == QLatin1String("myRoom") ? ownRoomChat() : session;
}

// The name "Guest One" in a room whose part after the @ is "host" becomes "guestone", then
// "@guest.", then "host". In a room address without an @, indexOf() gives -1, so mid(0) takes the
// whole address.
QString Server::guestAddress(const QString &room, const QString &name)
{
    return QString(name).remove(QLatin1Char(' ')).toLower() + QStringLiteral("@guest.")
        + room.mid(room.indexOf(QLatin1Char('@')) + 1);
}

// A directory user is named and addressed as the directory has it; anybody
// else is a guest by the name given, at an address of the guests' domain.
void Server::carryOutRoomParticipantEvent(const WorldEvent &event)
{
    const QString room = roomOf(event.roomSession);
    const DirectoryEntry *user = findUser(event.from);
    // The directory's address comes first, then the event's own, then one made from the name.
    // Arrival and departure both pass through here, so the departure has to name the person the
    // same way to find the record.
    const QString jid = user  ? user->jid
        : event.jid.isEmpty() ? guestAddress(room, event.from)
                              : event.jid;
    if (event.kind == WorldEvent::ParticipantLeft) {
        // remove() returns how many records went. Zero means the person was not there, and the
        // client is not told of a departure.
        if (!m_RoomParticipants[room].remove(jid)) {
            LOG_WARNING << "Server event participantLeft dropped: " << event.from
                        << " is not in the room";
            return;
        }
        // Reason 0 stands for a departure that came as an event; the removals by a moderator below
        // announce 1.
        announceParticipantLeft(room, jid, 0);
        return;
    }
    const QString name = user  ? user->displayName()
        : event.name.isEmpty() ? event.from
                               : event.name;
    // The whole record is replaced, so an event for somebody already present serves as an update,
    // and values the event leaves at their defaults overwrite the earlier ones.
    m_RoomParticipants[room][jid]
        = {name, WorldEvent::roomAffiliation(event.affiliation, event.pending), event.inCall,
           event.muted};
    announceRoomParticipant(room, jid);
}

// Reports what is stored, so the record has to be changed before the call. value() is used in
// place of the index operator so that announcing never creates a room or a participant.
void Server::announceRoomParticipant(const QString &room, const QString &jid)
{
    const RoomParticipant participant = m_RoomParticipants.value(room).value(jid);
    const DirectoryEntry *user = findUser(jid);
    // The directory's data goes in first and the inserts that follow replace equal keys, so the
    // name shown is the one stored for the room. Guests have no directory data and an empty
    // number.
    QJsonObject args = user ? userJson(*user) : QJsonObject();
    args.insert(QStringLiteral("room"), room);
    args.insert(QStringLiteral("peer"), jid);
    args.insert(QStringLiteral("name"), participant.name);
    args.insert(QStringLiteral("number"), user ? user->phone : QString());
    args.insert(QStringLiteral("affiliation"), participant.affiliation);
    args.insert(QStringLiteral("inCall"), participant.inCall);
    args.insert(QStringLiteral("muted"), participant.muted);
    emit participantEvent(QStringLiteral("roomParticipant"), args);
}

void Server::announceParticipantLeft(const QString &room, const QString &jid, int reason)
{
    emit participantEvent(QStringLiteral("participantLeft"),
                          {{QStringLiteral("room"), room},
                           {QStringLiteral("peer"), jid},
                           {QStringLiteral("reason"), reason}});
}

// Only the owner moderates a room, and here the user owns only the own room.
Server::Reply Server::handleModerateParticipants(const QJsonObject &args)
{
    if (m_SignedIn.isEmpty())
        return Reply::failure(NotSignedIn, QStringLiteral("Nobody is signed in."));
    // A request without "room" means the own room.
    const QString room = roomOf(args.value(QLatin1String("room")).toString());
    if (room != ownRoomChat())
        return Reply::failure(AccountExpired,
                              QStringLiteral("Only the room's owner moderates it."));
    const QString op = args.value(QLatin1String("op")).toString();
    QStringList jids;
    for (const QJsonValue &value : args.value(QLatin1String("participants")).toArray())
        jids.append(value.toString());
    const Reply each = moderateEach(room, op, jids);
    // NotServed is only a signal between these methods: it means the operation is not one for
    // named participants. moderateRoom() then either handles it or answers BadRequest.
    return each.code == NotServed ? moderateRoom(room, op, args) : each;
}

// The operations on named participants; NotServed for any other operation.
// The owner and people still waiting are never dismissed.
Server::Reply Server::moderateEach(const QString &room, const QString &op, const QStringList &jids)
{
    static const QStringList s_Ops{QStringLiteral("kick"), QStringLiteral("mute"),
                                   QStringLiteral("unmute"), QStringLiteral("promote"),
                                   QStringLiteral("demote")};
    if (!s_Ops.contains(op))
        return Reply::failure(NotServed, op);
    if (jids.isEmpty())
        return Reply::failure(BadRequest, QStringLiteral("No participants named."));
    QMap<QString, RoomParticipant> &people = m_RoomParticipants[room];
    // All names are checked before anything changes, so the request works as a whole: to kick a
    // member together with the owner is refused and the member stays.
    for (const QString &jid : jids) {
        if (!people.contains(jid))
            return Reply::failure(NotFound, QStringLiteral("%1 is not in the room.").arg(jid));
        const int affiliation = people.value(jid).affiliation;
        // 7 is the owner, 4 and 5 are people waiting. Only "kick" is limited this way; waiting
        // people are turned away with "declinePending" or by answering their request.
        if (op == QLatin1String("kick")
            && (affiliation == 7 || affiliation == 4 || affiliation == 5))
            return Reply::failure(AccountExpired,
                                  QStringLiteral("%1 cannot be dismissed.").arg(jid));
    }
    for (const QString &jid : jids) {
        RoomParticipant &participant = people[jid];
        if (op == QLatin1String("kick")) {
            // Removing destroys the record that participant refers to, so nothing after this may
            // use it; the continue is needed.
            people.remove(jid);
            announceParticipantLeft(room, jid, 1);
            continue;
        }
        // Promoting sets affiliation 6 and demoting sets 1. The owner keeps 7 without an error and
        // is still announced.
        if (op == QLatin1String("mute") || op == QLatin1String("unmute"))
            participant.muted = op == QLatin1String("mute");
        else if (participant.affiliation != 7)
            participant.affiliation = op == QLatin1String("promote") ? 6 : 1;
        announceRoomParticipant(room, jid);
    }
    return Reply();
}

// The operations on the whole room: everybody but the owner, the waiting
// ones, the conference lock and whom joining asks for approval.
Server::Reply Server::moderateRoom(const QString &room, const QString &op, const QJsonObject &args)
{
    QMap<QString, RoomParticipant> &people = m_RoomParticipants[room];
    auto waiting
        = [](const RoomParticipant &p) { return p.affiliation == 4 || p.affiliation == 5; };
    // The lock and the approval mode belong to the room and not to its people, so they are stored
    // without a participant signal. Locking a locked room or unlocking an open one succeeds and
    // changes nothing.
    if (op == QLatin1String("lock") || op == QLatin1String("unlock")) {
        // The two calls return different types, so both are cast to void to fit one conditional
        // expression.
        op == QLatin1String("lock") ? void(m_LockedRooms.insert(room))
                                    : void(m_LockedRooms.remove(room));
        return Reply();
    }
    if (op == QLatin1String("approval")) {
        const QString mode = args.value(QLatin1String("mode")).toString();
        if (!QStringList{QStringLiteral("guests"), QStringLiteral("all"), QStringLiteral("none")}
                 .contains(mode))
            return Reply::failure(BadRequest, QStringLiteral("Unknown approval \"%1\".").arg(mode));
        m_RoomApproval.insert(room, mode);
        return Reply();
    }
    const bool accept = op == QLatin1String("acceptPending");
    const bool decline = op == QLatin1String("declinePending");
    const bool dismissAll = op == QLatin1String("dismissAll");
    const bool muteAll = op == QLatin1String("muteAll") || op == QLatin1String("unmuteAll");
    // Refused before the loop, so an unknown operation touches nobody.
    if (!accept && !decline && !dismissAll && !muteAll)
        return Reply::failure(BadRequest, QStringLiteral("Unknown operation \"%1\".").arg(op));
    // A copy of the keys, because the loop removes people from the map while it goes through them.
    const QStringList jids = people.keys();
    for (const QString &jid : jids) {
        RoomParticipant &participant = people[jid];
        // The owner is passed over by each of the operations in this loop.
        if (participant.affiliation == 7)
            continue;
        if ((accept || decline) && waiting(participant)) {
            // The request is settled together with the room record; otherwise it could still be
            // answered later through handleAnswerGuestRequest().
            m_GuestRequests.remove(jid);
            if (decline) {
                people.remove(jid);
                announceParticipantLeft(room, jid, 1);
                continue;
            }
            // A waiting guest (4) becomes a guest (3), a waiting member (5) a member (1).
            participant.affiliation = participant.affiliation == 4 ? 3 : 1;
            announceRoomParticipant(room, jid);
        } else if (dismissAll && !waiting(participant)) {
            // Only people already let in are dismissed; those waiting stay until they are accepted
            // or declined.
            people.remove(jid);
            announceParticipantLeft(room, jid, 1);
        } else if (muteAll && participant.inCall) {
            // People who are not in the call keep their muted mark and are not announced.
            participant.muted = op == QLatin1String("muteAll");
            announceRoomParticipant(room, jid);
        }
    }
    return Reply();
}

} // namespace Sim
} // namespace Kelvo
