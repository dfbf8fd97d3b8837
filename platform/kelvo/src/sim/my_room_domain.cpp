// The server's handling of the own room, its participants and guests, the
// meetings and the shares of the signed-in user's communications.
#include "my_room_domain.h"

#include "server.h"

#include "kelvo/configuration/config_item.h"

#include <quor/apache_logger.h>

#include <QtCore/QJsonArray>
#include <QtCore/QUrl>

#include <algorithm>

namespace Kelvo {
namespace Sim {

// Binds request names and kinds of world events to the handlers below. Where several kinds share a
// handler, it tells them apart by event.kind, so a kind added to a list here needs its case there
// too.
void MyRoomDomain::registerWith(RequestTable &requests, EventRoutes &events)
{
    requests.add(QStringLiteral("fetchMyRoom"), this, &MyRoomDomain::handleFetchMyRoom);
    requests.add(QStringLiteral("createMyRoomSession"), this,
                 &MyRoomDomain::handleCreateMyRoomSession);
    requests.add(QStringLiteral("startMyRoom"), this, &MyRoomDomain::handleStartMyRoom);
    requests.add(QStringLiteral("inviteToMyRoom"), this, &MyRoomDomain::handleInviteToMyRoom);
    requests.add(QStringLiteral("answerGuestRequest"), this,
                 &MyRoomDomain::handleAnswerGuestRequest);
    // A second name for answerGuestRequest with the same arguments: "accept" must still be true,
    // or the guest is turned away.
    requests.add(QStringLiteral("admitGuest"), this, &MyRoomDomain::handleAnswerGuestRequest);
    requests.add(QStringLiteral("moderateParticipants"), this,
                 &MyRoomDomain::handleModerateParticipants);
    requests.add(QStringLiteral("fetchGuestLink"), this, &MyRoomDomain::handleFetchGuestLink);
    requests.add(QStringLiteral("resetGuestLink"), this, &MyRoomDomain::handleResetGuestLink);
    requests.add(QStringLiteral("isKnownBridge"), this, &MyRoomDomain::handleIsKnownBridge);
    requests.add(QStringLiteral("share"), this, &MyRoomDomain::handleShare);
    requests.add(QStringLiteral("changeRoomApprovalState"), this,
                 &MyRoomDomain::handleChangeRoomApprovalState);
    requests.add(QStringLiteral("acceptExternalShare"), this,
                 &MyRoomDomain::handleAcceptExternalShare);

    events.add({WorldEvent::ParticipantJoined, WorldEvent::GuestJoinRequest,
                WorldEvent::GuestWaiting, WorldEvent::MeetMeError, WorldEvent::RoomParticipant,
                WorldEvent::ParticipantLeft},
               this, &MyRoomDomain::carryOutParticipantEvent);
    events.add({WorldEvent::PeerShare, WorldEvent::ShareError, WorldEvent::ShareClosing,
                WorldEvent::ShareHandlerError, WorldEvent::Dismissed, WorldEvent::RoomApproval,
                WorldEvent::ExternalShare},
               this, &MyRoomDomain::carryOutShareEvent);
    events.add({WorldEvent::ShareState}, this, &MyRoomDomain::carryOutShareState);
    // Registered as needing nothing, so the handler itself has to cope with there being no
    // signed-in account.
    events.add({WorldEvent::VyzioMeetingsChange}, this, &MyRoomDomain::carryOutVyzioMeetingsChange,
               EventRoutes::Needs::Nothing);
}

MyRoomDomain::Reply MyRoomDomain::handleFetchMyRoom(const QJsonObject &)
{
    const Account *account = m_State.signedInAccount();
    if (!account)
        return ServerState::notSignedIn();
    const DirectoryEntry *own = m_State.ownEntry(*account);
    // The chat address comes from the directory entry, or from the user name when the account has
    // no entry. For "approval", a mode set at run time by moderateRoom() under the room's address
    // wins over the account's own setting, which is the fallback.
    return Reply{
        ServerLink::Ok,
        QString(),
        {{QStringLiteral("chat"), ServerState::myRoomChatOf(own ? own->jid : account->username)},
         {QStringLiteral("confNumber"), account->myRoomConfNumber},
         {QStringLiteral("hostPin"), account->myRoomHostPin},
         {QStringLiteral("pin1"), account->myRoomPin1},
         {QStringLiteral("pin2"), account->myRoomPin2},
         {QStringLiteral("moderated"), account->myRoomModerated},
         {QStringLiteral("approval"),
          m_State.roomApproval.value(m_State.ownRoomChat(), account->myRoomApproval)}}};
}

// A personal room is joined by its group chat; its call and web
// collaboration references are taken as given.
MyRoomDomain::Reply MyRoomDomain::handleCreateMyRoomSession(const QJsonObject &args)
{
    if (m_State.signedIn.isEmpty())
        return ServerState::notSignedIn();
    // A chat of spaces alone counts as missing. Nothing is stored for the session: a chat that is
    // there is answered with a plain success.
    if (text(args, "chat").trimmed().isEmpty())
        return Reply::failure(ServerLink::BadRequest, QStringLiteral("No room chat to join."));
    return Reply();
}

// The user's own room opens by its group chat; another user's room is not
// served this way.
MyRoomDomain::Reply MyRoomDomain::handleStartMyRoom(const QJsonObject &args)
{
    const Account *account = m_State.signedInAccount();
    if (!account)
        return ServerState::notSignedIn();
    // Settings are keyed by the item's number written as text. A setting that is absent reads as
    // false, so such an account is refused like one with the room switched off.
    if (!m_State.configurationJson(*account)
             .value(QString::number(Configuration::ConfigItem::MyRoom))
             .toBool())
        return Reply::failure(ServerLink::MethodNotAllowed,
                              QStringLiteral("The account has no My Room."));
    if (!args.value(QLatin1String("room")).toString().isEmpty())
        return Reply::failure(ServerLink::NotServed,
                              QStringLiteral("Only the own room can be started."));
    const DirectoryEntry *own = m_State.ownEntry(*account);
    // The list holds everybody invited so far. It is handed out without being emptied, so a second
    // start names the same people again.
    return Reply{
        ServerLink::Ok,
        QString(),
        {{QStringLiteral("chat"), ServerState::myRoomChatOf(own ? own->jid : account->username)},
         {QStringLiteral("invited"), QJsonArray::fromStringList(m_State.myRoomInvited)}}};
}

// The invited join the own room's participants when it starts next.
MyRoomDomain::Reply MyRoomDomain::handleInviteToMyRoom(const QJsonObject &args)
{
    QStringList ids;
    // chosenUsers() fills ids or gives the failure to pass on; on failure the list of the invited
    // stays untouched.
    const Reply chosen = m_State.chosenUsers(args, &ids);
    if (!chosen.ok())
        return chosen;
    // Inviting somebody twice leaves one entry: with a already invited, a request for a and b
    // makes the list a, b. The answer still names both, since it repeats this request's ids and
    // not just the new ones.
    for (const QString &id : qAsConst(ids)) {
        if (!m_State.myRoomInvited.contains(id))
            m_State.myRoomInvited.append(id);
    }
    return Reply{
        ServerLink::Ok, QString(), {{QStringLiteral("invited"), QJsonArray::fromStringList(ids)}}};
}

MyRoomDomain::Reply MyRoomDomain::handleFetchGuestLink(const QJsonObject &)
{
    const Account *account = m_State.signedInAccount();
    if (!account)
        return ServerState::notSignedIn();
    if (account->guestLink.isEmpty())
        return Reply::failure(ServerLink::NotFound,
                              QStringLiteral("The account has no guest link."));
    return Reply{ServerLink::Ok, QString(), {{QStringLiteral("guestLink"), account->guestLink}}};
}

// A new link replaces the old one, which no longer lets guests in.
MyRoomDomain::Reply MyRoomDomain::handleResetGuestLink(const QJsonObject &args)
{
    Account *account = m_State.signedInAccount();
    if (!account)
        return ServerState::notSignedIn();
    // The old link is the base the new one is resolved against, so an account without a link
    // cannot get its first one here.
    if (account->guestLink.isEmpty())
        return Reply::failure(ServerLink::NotFound,
                              QStringLiteral("The account has no guest link."));
    const QUrl link(account->guestLink);
    account->guestLink = link.resolved(QUrl(m_State.nextId(QStringLiteral("guest-")))).toString();
    // Answered through the fetch handler, so both requests return the link in the same form, read
    // back from the account just changed.
    return handleFetchGuestLink(args);
}

// "number" with "kind" "directDial" or "ulvo": whether the number is one of the
// world's bridges of that kind (formatting ignored); "known" answers.
MyRoomDomain::Reply MyRoomDomain::handleIsKnownBridge(const QJsonObject &args)
{
    const QString kind = args.value(QStringLiteral("kind")).toString();
    if (kind != QLatin1String("directDial") && kind != QLatin1String("ulvo"))
        return Reply::failure(ServerLink::BadRequest, QStringLiteral("No such kind of bridge."));
    // Both sides of the comparison go through addressKey(), so the number and the bridges may be
    // written differently. An empty key is ruled out first, or it would match a bridge whose key
    // is empty too.
    const QString number = m_State.addressKey(args.value(QStringLiteral("number")).toString());
    const QStringList &bridges = kind == QLatin1String("ulvo") ? m_State.world.ulvoBridges
                                                               : m_State.world.directDialBridges;
    const bool known = !number.isEmpty()
        && std::any_of(bridges.cbegin(), bridges.cend(), [this, &number](const QString &bridge) {
               return m_State.addressKey(bridge) == number;
           });
    return Reply{ServerLink::Ok, QString(), {{QStringLiteral("known"), known}}};
}

// The user's own share starts or ends: the session hears of it after the
// answer, as of a share event.
MyRoomDomain::Reply MyRoomDomain::handleShare(const QJsonObject &args)
{
    const QString op = args.value(QLatin1String("op")).toString();
    // Any other operation is answered with success and raises no event.
    if (op == QLatin1String("start") || op == QLatin1String("stop")) {
        const bool active = op == QLatin1String("start");
        // The flag is captured by value because the function runs after this handler has returned.
        m_Server.push(&m_Server, [this, active] { emit m_Server.shareStateChanged(active); });
    }
    return Reply();
}

// Asking for access puts the user in the moderator's waiting list; giving up
// closes the room for the user.
MyRoomDomain::Reply MyRoomDomain::handleChangeRoomApprovalState(const QJsonObject &args)
{
    // The admission states as the client library numbers them.
    const int waitingForApproval = 2;
    const int closed = 7;
    // A request without "approved" reads as false and therefore closes the room.
    const int state = args.value(QLatin1String("approved")).toBool() ? waitingForApproval : closed;
    // The session id goes back just as it came, so the receiver of the event can tell which
    // session the new state belongs to.
    const QJsonObject event{{QStringLiteral("sessionId"), args.value(QLatin1String("sessionId"))},
                            {QStringLiteral("state"), state}};
    m_Server.push(&m_Server, [this, event] {
        emit m_Server.shareEvent(QStringLiteral("roomApproval"), event);
    });
    return Reply();
}

// Another meeting platform's share is joined at the address it was offered with.
MyRoomDomain::Reply MyRoomDomain::handleAcceptExternalShare(const QJsonObject &args)
{
    if (m_State.signedIn.isEmpty())
        return ServerState::notSignedIn();
    const QUrl url(args.value(QLatin1String("url")).toString());
    if (!url.isValid() || url.scheme() != QLatin1String("https"))
        return Reply::failure(ServerLink::BadRequest, QStringLiteral("No share at that address."));
    return Reply();
}

// Updates the room's records first and emits afterwards, so a slot run by the signal already finds
// the participant in the state. These kinds concern the own room, except the last two, which name
// their room themselves.
void MyRoomDomain::carryOutParticipantEvent(const WorldEvent &event)
{
    const QString kind = WorldEvent::kindName(event.kind);
    switch (event.kind) {
    case WorldEvent::ParticipantJoined: {
        const DirectoryEntry *user = m_State.findUser(event.user);
        if (!user) {
            LOG_WARNING << "Server event " << kind << " dropped: no user " << event.user;
            return;
        }
        QJsonObject args = m_State.userJson(*user);
        args.insert(QStringLiteral("peer"), user->jid);
        args.insert(QStringLiteral("name"), user->displayName());
        args.insert(QStringLiteral("number"), user->phone);
        // The record's fields are name, affiliation, in call and muted, so the user comes in as a
        // member (1), in the call and not muted. An older record under the same address is
        // replaced, and with it an earlier mute or a waiting state.
        m_State.roomParticipants[m_State.ownRoomChat()].insert(
            user->jid, {user->displayName(), 1, true, false});
        emit m_Server.participantEvent(kind, args);
        return;
    }
    case WorldEvent::GuestJoinRequest:
        // A waiting guest is held twice under one address: guestRequests decides whether an answer
        // is accepted, and the participant record carries the waiting affiliation. Code that ends
        // the wait has to update both.
        m_State.guestRequests.insert(event.jid, event.name);
        m_State.roomParticipants[m_State.ownRoomChat()].insert(event.jid,
                                                               {event.name, 4, false, false});
        emit m_Server.participantEvent(
            kind, {{QStringLiteral("name"), event.name}, {QStringLiteral("jid"), event.jid}});
        return;
    case WorldEvent::GuestWaiting: {
        const QString room = m_State.ownRoomChat();
        // This kind of event brings a name and no address, so one is made up from the name. It is
        // sent along in the event because the client has to return it as "jid" when it answers.
        const QString jid = guestAddress(room, event.name);
        m_State.guestRequests.insert(jid, event.name);
        // A waiting guest gets 4 and a waiting member 5. The difference is used on admission,
        // where 4 turns into 3 and 5 into 1.
        m_State.roomParticipants[room].insert(jid, {event.name, event.guest ? 4 : 5, false, false});
        emit m_Server.participantEvent(kind,
                                       {{QStringLiteral("name"), event.name},
                                        {QStringLiteral("jid"), jid},
                                        {QStringLiteral("guest"), event.guest}});
        return;
    }
    case WorldEvent::MeetMeError:
        emit m_Server.participantEvent(kind, {{QStringLiteral("type"), event.type}});
        return;
    case WorldEvent::RoomParticipant:
    case WorldEvent::ParticipantLeft:
        carryOutRoomParticipantEvent(event);
        return;
    default:
        return;
    }
}

MyRoomDomain::Reply MyRoomDomain::handleAnswerGuestRequest(const QJsonObject &args)
{
    if (m_State.signedIn.isEmpty())
        return ServerState::notSignedIn();
    const QString jid = args.value(QStringLiteral("jid")).toString();
    // The request is taken out of the list below, so a second answer for the same address ends
    // here with NotFound.
    if (!m_State.guestRequests.contains(jid))
        return Reply::failure(ServerLink::NotFound,
                              QStringLiteral("No guest of that address is waiting."));
    const QString name = m_State.guestRequests.take(jid);
    // Held by reference, so the changes below reach the stored room.
    QMap<QString, ServerState::RoomParticipant> &room
        = m_State.roomParticipants[m_State.ownRoomChat()];
    if (args.value(QStringLiteral("accept")).toBool()) {
        m_State.roomGuests.insert(jid, name);
        // A member who waited comes in as a member, anybody else as a guest.
        room[jid] = {name, room.value(jid).affiliation == 5 ? 1 : 3, false, false};
    } else {
        room.remove(jid);
    }
    return Reply();
}

// Anything but an empty name or "myRoom" is taken as a room's chat address without a check that
// such a room exists. Callers that need the own room compare the result with ownRoomChat().
QString MyRoomDomain::roomOf(const QString &session) const
{
    return session.isEmpty() || session == QLatin1String("myRoom") ? m_State.ownRoomChat()
                                                                   : session;
}

QString MyRoomDomain::guestAddress(const QString &room, const QString &name)
{
    return QString(name).remove(QLatin1Char(' ')).toLower() + QStringLiteral("@guest.")
        + room.mid(room.indexOf(QLatin1Char('@')) + 1);
}

// A directory user is named and addressed as the directory has it; anybody
// else is a guest by the name given, at an address of the guests' domain.
void MyRoomDomain::carryOutRoomParticipantEvent(const WorldEvent &event)
{
    const QString room = roomOf(event.roomSession);
    const DirectoryEntry *user = m_State.findUser(event.from);
    // The directory's address comes first, then the one the event gives, and last one built from
    // the name. An event that leaves must arrive at the same address as the one that joined, or
    // the participant is not found.
    const QString jid = user  ? user->jid
        : event.jid.isEmpty() ? guestAddress(room, event.from)
                              : event.jid;
    if (event.kind == WorldEvent::ParticipantLeft) {
        // remove() returns how many records went, so 0 means the person was not there; the event
        // is then dropped and the client hears nothing.
        if (!m_State.roomParticipants[room].remove(jid)) {
            LOG_WARNING << "Server event participantLeft dropped: " << event.from
                        << " is not in the room";
            return;
        }
        announceParticipantLeft(room, jid, 0);
        return;
    }
    const QString name = user  ? user->displayName()
        : event.name.isEmpty() ? event.from
                               : event.name;
    // Creates the record or overwrites it, so one kind of event serves for joining and for later
    // changes. It carries the complete state: whatever was muted or promoted before is replaced by
    // the event's values.
    m_State.roomParticipants[room][jid]
        = {name, WorldEvent::roomAffiliation(event.affiliation, event.pending), event.inCall,
           event.muted};
    announceRoomParticipant(room, jid);
}

// Reads the record back from the state, so it has to be called after the change it reports.
// value() is used instead of [] because an unknown room or address then gives a default record
// without adding one.
void MyRoomDomain::announceRoomParticipant(const QString &room, const QString &jid)
{
    const ServerState::RoomParticipant participant
        = m_State.roomParticipants.value(room).value(jid);
    const DirectoryEntry *user = m_State.findUser(jid);
    // Directory facts go in first and the record's own values after them, so for a key present in
    // both the record wins. A guest has no directory facts and is sent with an empty number.
    QJsonObject args = user ? m_State.userJson(*user) : QJsonObject();
    args.insert(QStringLiteral("room"), room);
    args.insert(QStringLiteral("peer"), jid);
    args.insert(QStringLiteral("name"), participant.name);
    args.insert(QStringLiteral("number"), user ? user->phone : QString());
    args.insert(QStringLiteral("affiliation"), participant.affiliation);
    args.insert(QStringLiteral("inCall"), participant.inCall);
    args.insert(QStringLiteral("muted"), participant.muted);
    emit m_Server.participantEvent(QStringLiteral("roomParticipant"), args);
}

// Emits and changes nothing: callers remove the record beforehand. The reason is 0 when a world
// event reports the departure and 1 when moderation removed the person, by kick, declinePending or
// dismissAll.
void MyRoomDomain::announceParticipantLeft(const QString &room, const QString &jid, int reason)
{
    emit m_Server.participantEvent(QStringLiteral("participantLeft"),
                                   {{QStringLiteral("room"), room},
                                    {QStringLiteral("peer"), jid},
                                    {QStringLiteral("reason"), reason}});
}

// Only the owner moderates a room, and here the user owns only the own room.
MyRoomDomain::Reply MyRoomDomain::handleModerateParticipants(const QJsonObject &args)
{
    if (m_State.signedIn.isEmpty())
        return ServerState::notSignedIn();
    const QString room = roomOf(args.value(QLatin1String("room")).toString());
    if (room != m_State.ownRoomChat())
        return Reply::failure(ServerLink::AccountExpired,
                              QStringLiteral("Only the room's owner moderates it."));
    const QString op = args.value(QLatin1String("op")).toString();
    QStringList jids;
    // An entry that is not a string becomes an empty address, which moderateEach() then looks up
    // like any other.
    for (const QJsonValue &value : args.value(QLatin1String("participants")).toArray())
        jids.append(value.toString());
    const Reply each = moderateEach(room, op, jids);
    // NotServed is a signal between the two steps: the operation is not one on named participants,
    // so it is tried on the whole room. An operation neither knows ends as a BadRequest from
    // moderateRoom().
    return each.code == ServerLink::NotServed ? moderateRoom(room, op, args) : each;
}

// The operations on named participants; ServerLink::NotServed for any other operation.
// The owner and people still waiting are never dismissed.
MyRoomDomain::Reply MyRoomDomain::moderateEach(const QString &room, const QString &op,
                                               const QStringList &jids)
{
    static const QStringList s_Ops{QStringLiteral("kick"), QStringLiteral("mute"),
                                   QStringLiteral("unmute"), QStringLiteral("promote"),
                                   QStringLiteral("demote")};
    if (!s_Ops.contains(op))
        return Reply::failure(ServerLink::NotServed, op);
    if (jids.isEmpty())
        return Reply::failure(ServerLink::BadRequest, QStringLiteral("No participants named."));
    QMap<QString, ServerState::RoomParticipant> &people = m_State.roomParticipants[room];
    // Everybody is checked before anybody is changed. Kicking a and b while b still waits is
    // refused as a whole, and a stays in the room.
    for (const QString &jid : jids) {
        if (!people.contains(jid))
            return Reply::failure(ServerLink::NotFound,
                                  QStringLiteral("%1 is not in the room.").arg(jid));
        const int affiliation = people.value(jid).affiliation;
        if (op == QLatin1String("kick")
            && (affiliation == 7 || affiliation == 4 || affiliation == 5))
            return Reply::failure(ServerLink::AccountExpired,
                                  QStringLiteral("%1 cannot be dismissed.").arg(jid));
    }
    for (const QString &jid : jids) {
        ServerState::RoomParticipant &participant = people[jid];
        if (op == QLatin1String("kick")) {
            people.remove(jid);
            announceParticipantLeft(room, jid, 1);
            // The reference above is dead once its record is removed, so the rest of the loop must
            // not run for a kick.
            continue;
        }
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
MyRoomDomain::Reply MyRoomDomain::moderateRoom(const QString &room, const QString &op,
                                               const QJsonObject &args)
{
    QMap<QString, ServerState::RoomParticipant> &people = m_State.roomParticipants[room];
    // Tells those still asking to come in, guest (4) or member (5), from those already inside.
    auto waiting = [](const ServerState::RoomParticipant &p) {
        return p.affiliation == 4 || p.affiliation == 5;
    };
    if (op == QLatin1String("lock") || op == QLatin1String("unlock")) {
        // The casts to void give both branches of the conditional one type, whatever insert and
        // remove return.
        op == QLatin1String("lock") ? void(m_State.lockedRooms.insert(room))
                                    : void(m_State.lockedRooms.remove(room));
        return Reply();
    }
    if (op == QLatin1String("approval")) {
        const QString mode = args.value(QLatin1String("mode")).toString();
        // A missing mode reads as empty and is refused with the unknown ones, so one of the three
        // words is stored. handleFetchMyRoom() reports it as "approval" from then on.
        if (!QStringList{QStringLiteral("guests"), QStringLiteral("all"), QStringLiteral("none")}
                 .contains(mode))
            return Reply::failure(ServerLink::BadRequest,
                                  QStringLiteral("Unknown approval \"%1\".").arg(mode));
        m_State.roomApproval.insert(room, mode);
        return Reply();
    }
    const bool accept = op == QLatin1String("acceptPending");
    const bool decline = op == QLatin1String("declinePending");
    const bool dismissAll = op == QLatin1String("dismissAll");
    const bool muteAll = op == QLatin1String("muteAll") || op == QLatin1String("unmuteAll");
    // An unknown operation is refused before the loop, so no participant is touched by it.
    if (!accept && !decline && !dismissAll && !muteAll)
        return Reply::failure(ServerLink::BadRequest,
                              QStringLiteral("Unknown operation \"%1\".").arg(op));
    // The loop walks a copy of the addresses because it removes records from the map as it goes.
    const QStringList jids = people.keys();
    for (const QString &jid : jids) {
        ServerState::RoomParticipant &participant = people[jid];
        if (participant.affiliation == 7)
            continue;
        if ((accept || decline) && waiting(participant)) {
            // Accepted or declined, the person is no longer waiting; a later answerGuestRequest
            // for the address then finds nothing.
            m_State.guestRequests.remove(jid);
            if (decline) {
                people.remove(jid);
                announceParticipantLeft(room, jid, 1);
                continue;
            }
            // The same step as for a single answer: a waiting guest goes from 4 to 3, a waiting
            // member from 5 to 1.
            participant.affiliation = participant.affiliation == 4 ? 3 : 1;
            announceRoomParticipant(room, jid);
        } else if (dismissAll && !waiting(participant)) {
            // People who wait are passed over here; declinePending is the operation that clears
            // them.
            people.remove(jid);
            announceParticipantLeft(room, jid, 1);
        } else if (muteAll && participant.inCall) {
            // Those outside the call keep their flag and are not announced.
            participant.muted = op == QLatin1String("muteAll");
            announceRoomParticipant(room, jid);
        }
    }
    return Reply();
}

// The peer is named by its chat address and display name, as sessions know it.
void MyRoomDomain::carryOutShareEvent(const WorldEvent &event)
{
    // Starts from the event's own fields; if it names a peer, "from" is then overwritten with the
    // chat address. An event without a peer goes out as it is, while one naming an unknown user is
    // dropped.
    QJsonObject args = event.toJson();
    if (!event.from.isEmpty()) {
        const DirectoryEntry *peer = m_State.findUser(event.from);
        if (!peer) {
            LOG_WARNING << "Server event " << WorldEvent::kindName(event.kind)
                        << " dropped: no user " << event.from;
            return;
        }
        args.insert(QStringLiteral("from"), peer->jid);
        args.insert(QStringLiteral("fromName"), peer->displayName());
    }
    emit m_Server.shareEvent(WorldEvent::kindName(event.kind), args);
}

void MyRoomDomain::carryOutVyzioMeetingsChange(const WorldEvent &event)
{
    Account *account = m_State.signedInAccount();
    if (!account) {
        LOG_WARNING << "Meeting platform change without a signed-in account; dropped";
        return;
    }
    // The account is changed before the signal, so a slot that reads it during the emit sees the
    // new values.
    account->vyzioEnabled = event.enabled;
    account->vyzioPersonalRoomUrl = event.personalRoomUrl;
    emit m_Server.vyzioMeetingsChanged(event.enabled, event.personalRoomUrl);
}

// A screen share of the user's started or ended elsewhere.
void MyRoomDomain::carryOutShareState(const WorldEvent &event)
{
    // The same signal as for the user's own share in handleShare(), but emitted directly, as there
    // is no answer that has to go first.
    emit m_Server.shareStateChanged(event.active);
}

} // namespace Sim
} // namespace Kelvo
