// The server's handling of chats, chat rooms and the requests of one
// communication session of the signed-in user. A session's state is kept by
// the session id the client gave it; a closed session takes no further request.
#include "chat_domain.h"

#include "room_form.h"
#include "server.h"

#include <quor/apache_logger.h>

#include <QtCore/QJsonArray>

#include <algorithm>

namespace Kelvo {
namespace Sim {

namespace {

// The start of the chat history asked for by its age.
QDateTime chatHistoryStart(int age)
{
    // An age outside 0 to 3 gives an invalid QDateTime, which handleFetchChatHistory takes as no
    // lower limit. The months are calendar months: addMonths(-1) from 31 March gives the last day
    // of February.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    switch (age) {
    case 0:
        return now.addDays(-1);
    case 1:
        return now.addDays(-7);
    case 2:
        return now.addMonths(-1);
    case 3:
        return now.addMonths(-3);
    default:
        return QDateTime();
    }
}

// A missing or non-string "sessionId" comes out as an empty string, which checkOpenSession
// refuses.
QString sessionIdOf(const QJsonObject &args)
{
    return args.value(QLatin1String("sessionId")).toString();
}

QString roomArgument(const QJsonObject &args)
{
    return args.value(QLatin1String("room")).toString();
}

} // namespace

// The strings are the request names that the handlers answer to, so renaming one cuts off its
// callers. Each event kind listed for carryOutChatNotice needs its own case in that method's
// switch, because its default drops the event without a word.
void ChatDomain::registerWith(RequestTable &requests, EventRoutes &events)
{
    requests.add(QStringLiteral("sendMessage"), this, &ChatDomain::handleSendMessage);
    requests.add(QStringLiteral("fetchChatHistory"), this, &ChatDomain::handleFetchChatHistory);
    requests.add(QStringLiteral("deleteChatHistory"), this, &ChatDomain::handleDeleteChatHistory);
    requests.add(QStringLiteral("imSync"), this, &ChatDomain::handleImSync);
    requests.add(QStringLiteral("createGroupChat"), this, &ChatDomain::handleCreateGroupChat);
    requests.add(QStringLiteral("fetchGroupChats"), this, &ChatDomain::handleFetchGroupChats);
    requests.add(QStringLiteral("acceptChat"), this, &ChatDomain::handleAcceptChat);
    requests.add(QStringLiteral("ignoreChat"), this, &ChatDomain::handleIgnoreChat);
    requests.add(QStringLiteral("closeConference"), this, &ChatDomain::handleCloseConference);
    requests.add(QStringLiteral("closeSession"), this, &ChatDomain::handleCloseSession);
    requests.add(QStringLiteral("addParticipants"), this, &ChatDomain::handleAddParticipants);
    requests.add(QStringLiteral("transferFile"), this, &ChatDomain::handleTransferFile);
    requests.add(QStringLiteral("fetchRooms"), this, &ChatDomain::handleFetchRooms);
    requests.add(QStringLiteral("requestRoomConfiguration"), this,
                 &ChatDomain::handleRequestRoomConfiguration);
    requests.add(QStringLiteral("configureRoom"), this, &ChatDomain::handleConfigureRoom);
    requests.add(QStringLiteral("createRoom"), this, &ChatDomain::handleCreateRoom);
    requests.add(QStringLiteral("leaveRoom"), this, &ChatDomain::handleLeaveRoom);
    requests.add(QStringLiteral("requestRoomMembers"), this, &ChatDomain::handleRequestRoomMembers);
    requests.add(QStringLiteral("removeRoomMembers"), this, &ChatDomain::handleRemoveRoomMembers);
    requests.add(QStringLiteral("destroyRoom"), this, &ChatDomain::handleDestroyRoom);
    requests.add(QStringLiteral("joinRoom"), this, &ChatDomain::handleJoinRoom);

    events.add({WorldEvent::ChatMessage}, this, &ChatDomain::carryOutChatMessage);
    events.add({WorldEvent::Typing, WorldEvent::LyncConnected, WorldEvent::MucServerChange}, this,
               &ChatDomain::carryOutChatNotice);
}

// Stores the message and, if the recipient is a directory user with a prepared reply, schedules
// that reply. The answer carries the id and time under which the message was stored, so that they
// agree with what handleFetchChatHistory later returns.
ChatDomain::Reply ChatDomain::handleSendMessage(const QJsonObject &args)
{
    const Account *account = m_State.signedInAccount();
    if (!account)
        return ServerState::notSignedIn();
    const QString to = text(args, "to");
    const QString body = text(args, "text");
    if (to.isEmpty() || body.isEmpty())
        return Reply::failure(ServerLink::BadRequest,
                              QStringLiteral("A message needs a recipient and a text."));
    // Both ends are kept as user keys, not as the client wrote them, because the history requests
    // compare keys. The group branch of handleFetchChatHistory compares the recipient stored here
    // with a lower-cased group address.
    const ServerState::Message message{m_State.nextId(QStringLiteral("msg")),
                                       m_State.userKey(account->username), m_State.userKey(to),
                                       body, QDateTime::currentDateTimeUtc()};
    m_State.messages.append(message);
    m_State.historyChanged();
    // A recipient who is not in the directory gives no entry here; the message is still stored and
    // answered, only without a reply to follow.
    const DirectoryEntry *peer = m_State.findUser(to);
    if (peer && !peer->behaviour.chatReply.isEmpty()) {
        // The peer types while it writes its reply; the reply ends the typing.
        WorldEvent typing;
        typing.kind = WorldEvent::Typing;
        typing.from = peer->id;
        typing.active = true;
        // Both events are of kinds that registerWith routes back to this class: the typing goes to
        // carryOutChatNotice with no delay, the reply to carryOutChatMessage after the peer's
        // replyAfterMs.
        m_Server.schedule(typing, 0);
        WorldEvent reply;
        reply.kind = WorldEvent::ChatMessage;
        reply.from = peer->id;
        reply.text = peer->behaviour.chatReply;
        m_Server.schedule(reply, peer->behaviour.replyAfterMs);
    }
    // The directory entry may be missing for an account; the plain username then stands in for the
    // chat address.
    const DirectoryEntry *own = m_State.ownEntry(*account);
    return Reply{ServerLink::Ok,
                 QString(),
                 {{QStringLiteral("messageId"), message.id},
                  {QStringLiteral("from"), own ? own->jid : account->username},
                  {QStringLiteral("time"), message.time.toString(Qt::ISODateWithMs)}}};
}

// Collects the conversation from two sources, first the world's history and then the messages of
// this run, and appends them in that order without sorting. An address with a comma takes the
// group branch; anything else is read as a single peer.
ChatDomain::Reply ChatDomain::handleFetchChatHistory(const QJsonObject &args)
{
    const Account *account = m_State.signedInAccount();
    if (!account)
        return ServerState::notSignedIn();
    const QString peer = m_State.userKey(text(args, "peer"));
    const QString own = m_State.userKey(account->username);
    // A request without "age" reads as 0 and so gets the last day only, not the whole history.
    const QDateTime since = chatHistoryStart(args.value(QStringLiteral("age")).toInt());
    QJsonArray messages;
    auto add = [&messages, &since](const QString &id, const QString &from, const QString &body,
                                   const QDateTime &time, bool outgoing) {
        // The limit applies only when both times are valid: an invalid start lets everything
        // through, and an entry without a valid time is kept whatever the age. A message exactly
        // at the start is kept as well.
        if (since.isValid() && time.isValid() && time < since)
            return;
        messages.append(QJsonObject{{QStringLiteral("id"), id},
                                    {QStringLiteral("from"), from},
                                    {QStringLiteral("text"), body},
                                    {QStringLiteral("time"), time.toString(Qt::ISODateWithMs)},
                                    {QStringLiteral("outgoing"), outgoing}});
    };
    const QString ownJid = m_State.jidOf(own);
    // The group address is taken as the client sent it, since it is compared as a whole with what
    // groupChatAddress builds; the key made above is for a single peer.
    const QString group = text(args, "peer");
    if (group.contains(QLatin1Char(','))) {
        // A group conversation: by its address, the messages of its members.
        for (const HistoryEntry &entry : qAsConst(m_State.world.history)) {
            // The history stores a group as a list of its members, so the address is built anew
            // for each entry and must match exactly, upper and lower case included. The cheaper
            // tests come first and spare that work for entries that cannot match.
            if (entry.kind == HistoryEntry::Chat && !entry.group.isEmpty()
                && !m_State.deletedChatHistory.contains(entry.id)
                && m_State.userKey(entry.account) == own
                && groupChatAddress(entry.group, own) == group)
                add(entry.id, entry.outgoing ? ownJid : m_State.jidOf(m_State.userKey(entry.peer)),
                    entry.text, entry.time, entry.outgoing);
        }
        for (const ServerState::Message &message : qAsConst(m_State.messages)) {
            // Recipients are stored as user keys, hence the lower-cased address here, while the
            // history loop above compares the address unchanged.
            if (message.to == group.toLower())
                add(message.id, m_State.jidOf(message.from), message.text, message.time,
                    message.from == own);
        }
        return Reply{ServerLink::Ok, QString(), {{QStringLiteral("messages"), messages}}};
    }
    const QString peerJid = m_State.jidOf(peer);
    for (const HistoryEntry &entry : qAsConst(m_State.world.history)) {
        // The empty group keeps what was said in a group out of the conversation with one peer,
        // even when that peer wrote it.
        if (entry.kind == HistoryEntry::Chat && entry.group.isEmpty()
            && !m_State.deletedChatHistory.contains(entry.id)
            && m_State.userKey(entry.account) == own && m_State.userKey(entry.peer) == peer)
            add(entry.id, entry.outgoing ? ownJid : peerJid, entry.text, entry.time,
                entry.outgoing);
    }
    for (const ServerState::Message &message : qAsConst(m_State.messages)) {
        // Both directions belong to the conversation; the sender then decides the address shown
        // and the outgoing flag.
        if ((message.from == own && message.to == peer)
            || (message.from == peer && message.to == own))
            add(message.id, message.from == own ? ownJid : peerJid, message.text, message.time,
                message.from == own);
    }
    return Reply{ServerLink::Ok, QString(), {{QStringLiteral("messages"), messages}}};
}

// The conversation with the peer goes: the world's history of it and the
// messages of this run.
ChatDomain::Reply ChatDomain::handleDeleteChatHistory(const QJsonObject &args)
{
    const Account *account = m_State.signedInAccount();
    if (!account)
        return ServerState::notSignedIn();
    const QString peer = m_State.userKey(text(args, "peer"));
    if (peer.isEmpty())
        return Reply::failure(ServerLink::BadRequest, QStringLiteral("Whose chat history?"));
    const QString own = m_State.userKey(account->username);
    // The world's history itself stays untouched. The ids go into deletedChatHistory, and every
    // reader of chat entries must skip those ids, as handleFetchChatHistory and
    // handleFetchGroupChats do.
    for (const HistoryEntry &entry : qAsConst(m_State.world.history)) {
        if (entry.kind == HistoryEntry::Chat && m_State.userKey(entry.account) == own
            && m_State.userKey(entry.peer) == peer)
            m_State.deletedChatHistory.insert(entry.id);
    }
    // Messages of this run are removed outright, in both directions. remove_if only moves the kept
    // ones to the front; the erase then cuts off the rest.
    m_State.messages.erase(std::remove_if(m_State.messages.begin(), m_State.messages.end(),
                                          [&own, &peer](const ServerState::Message &message) {
                                              return (message.from == own && message.to == peer)
                                                  || (message.from == peer && message.to == own);
                                          }),
                           m_State.messages.end());
    m_State.historyChanged();
    return Reply();
}

// The rooms the signed-in user owns or belongs to.
// The chat history is in step with the server as of now.
ChatDomain::Reply ChatDomain::handleImSync(const QJsonObject &)
{
    if (m_State.signedIn.isEmpty())
        return ServerState::notSignedIn();
    // The time is a number of milliseconds since the start of 1970 in UTC, unlike the ISO texts
    // that the other answers here use.
    return Reply{ServerLink::Ok,
                 QString(),
                 {{QStringLiteral("timestamp"), QDateTime::currentMSecsSinceEpoch()}}};
}

// A session is recorded only when its state first changes, so an id never seen before counts as
// open and needs no registration.
ServerState::SessionState ChatDomain::sessionState(const QString &sessionId) const
{
    return m_State.sessionStates.value(sessionId, ServerState::SessionState::Open);
}

// The common gate of the session requests. It refuses only the Closed state; a session whose
// conference has ended passes here, and changeSession checks that case itself.
ChatDomain::Reply ChatDomain::checkOpenSession(const QJsonObject &args) const
{
    if (m_State.signedIn.isEmpty())
        return ServerState::notSignedIn();
    const QString id = sessionIdOf(args);
    if (id.isEmpty())
        return Reply::failure(ServerLink::BadRequest, QStringLiteral("No session named."));
    if (sessionState(id) == ServerState::SessionState::Closed)
        return Reply::failure(ServerLink::NotFound, QStringLiteral("The session is closed."));
    return Reply();
}

// Moves an open session to state. A closed one, or one without an id,
// refuses; one whose conference has ended can only be closed.
ChatDomain::Reply ChatDomain::changeSession(const QJsonObject &args,
                                            ServerState::SessionState state)
{
    // For example, after closeConference an acceptChat passes this gate but is refused below,
    // while closeSession goes through. A second closeSession then fails here, because the state is
    // already Closed.
    const Reply open = checkOpenSession(args);
    if (!open.ok())
        return open;
    const QString id = sessionIdOf(args);
    const ServerState::SessionState current = sessionState(id);
    if (current == ServerState::SessionState::ConferenceClosed
        && state != ServerState::SessionState::Closed)
        return Reply::failure(ServerLink::NotFound, QStringLiteral("The conference has ended."));
    // The new state replaces the old one, so between accepting and ignoring a chat the last
    // request wins. Closed is final, since no path leads out of it.
    m_State.sessionStates.insert(id, state);
    return Reply();
}

ChatDomain::Reply ChatDomain::handleAcceptChat(const QJsonObject &args)
{
    return changeSession(args, ServerState::SessionState::ChatAccepted);
}

ChatDomain::Reply ChatDomain::handleIgnoreChat(const QJsonObject &args)
{
    return changeSession(args, ServerState::SessionState::ChatIgnored);
}

ChatDomain::Reply ChatDomain::handleCloseConference(const QJsonObject &args)
{
    return changeSession(args, ServerState::SessionState::ConferenceClosed);
}

ChatDomain::Reply ChatDomain::handleCloseSession(const QJsonObject &args)
{
    return changeSession(args, ServerState::SessionState::Closed);
}

// The contacts ("contacts", the client's ids) are invited into the session.
ChatDomain::Reply ChatDomain::handleAddParticipants(const QJsonObject &args)
{
    // The request changes no stored state: once the session is open and the list is not empty, the
    // answer is a plain success.
    const Reply open = checkOpenSession(args);
    if (!open.ok())
        return open;
    if (args.value(QLatin1String("contacts")).toArray().isEmpty())
        return Reply::failure(ServerLink::BadRequest, QStringLiteral("No contacts to add."));
    return Reply();
}

// A file ("name", "size") is offered to the other side of the session.
ChatDomain::Reply ChatDomain::handleTransferFile(const QJsonObject &args)
{
    const Reply open = checkOpenSession(args);
    if (!open.ok())
        return open;
    // Only the name is checked, and nothing about the file is stored.
    if (args.value(QLatin1String("name")).toString().isEmpty())
        return Reply::failure(ServerLink::BadRequest, QStringLiteral("No file named."));
    return Reply();
}

// The result points into the world's list of rooms and is null when no id matches exactly. Adding
// or erasing rooms can leave it dangling, so use it only within the request that looked it up.
Room *ChatDomain::findRoom(const QString &jid)
{
    for (Room &room : m_State.world.rooms) {
        if (room.id == jid)
            return &room;
    }
    return nullptr;
}

// The room of the request when the signed-in user owns it, else the refusal.
ChatDomain::Reply ChatDomain::ownedRoom(const QJsonObject &args, Room **room)
{
    // Callers must look at the reply before they use the room. On a refusal the pointer may be
    // null, or may point to a room that belongs to somebody else, because it is set before the
    // owner is checked.
    const QString me = m_State.ownId();
    if (me.isEmpty())
        return ServerState::notSignedIn();
    *room = findRoom(roomArgument(args));
    if (!*room)
        return Reply::failure(ServerLink::NotFound, QStringLiteral("There is no such room."));
    if ((*room)->owner != me)
        return Reply::failure(ServerLink::Forbidden, QStringLiteral("Only the owner may do that."));
    return Reply();
}

ChatDomain::Reply ChatDomain::handleRequestRoomConfiguration(const QJsonObject &args)
{
    Room *room = nullptr;
    const Reply refusal = ownedRoom(args, &room);
    if (!refusal.ok())
        return refusal;
    return Reply{ServerLink::Ok, QString(), {{QStringLiteral("form"), RoomForm::of(*room)}}};
}

// "fields": the form's values by key. A key the room's form does not have
// is refused as a whole; nothing is stored then.
ChatDomain::Reply ChatDomain::handleConfigureRoom(const QJsonObject &args)
{
    Room *room = nullptr;
    const Reply refusal = ownedRoom(args, &room);
    if (!refusal.ok())
        return refusal;
    const QJsonObject fields = args.value(QLatin1String("fields")).toObject();
    // An empty result means that the fields were taken; otherwise it is the key that the form does
    // not have, and the room must not be marked as configured.
    const QString unknown = RoomForm::apply(fields, room);
    if (!unknown.isEmpty())
        return Reply::failure(ServerLink::BadRequest,
                              QStringLiteral("The room has no field \"%1\".").arg(unknown));
    // From here on handleFetchRooms can list the room and handleLeaveRoom no longer erases it. The
    // name in the answer is read after the form was applied, so it is the current one.
    room->configured = true;
    return Reply{ServerLink::Ok, QString(), {{QStringLiteral("name"), room->name}}};
}

// Reserves a new room owned by the user; it lasts only once configured.
ChatDomain::Reply ChatDomain::handleCreateRoom(const QJsonObject &)
{
    const QString me = m_State.ownId();
    if (me.isEmpty())
        return ServerState::notSignedIn();
    Room room;
    // The counter moves on with each try, so an id already taken by a room of the world is
    // skipped. With nextRoom at 3 and room-3 taken, the second pass yields room-4 and leaves the
    // counter at 5.
    do {
        room.id
            = QStringLiteral("room-%1@rooms.%2").arg(m_State.nextRoom++).arg(m_State.world.domain);
    } while (findRoom(room.id));
    // The first name is the part of the id before the "@", such as "room-4", until the form gives
    // another.
    room.name = room.id.section(QLatin1Char('@'), 0, 0);
    room.owner = me;
    // The owner is listed as a member too, which is why the requests that list or remove members
    // have to leave the owner out themselves.
    room.members = QStringList{me};
    room.configured = false;
    m_State.world.rooms.append(room);
    return Reply{ServerLink::Ok,
                 QString(),
                 {{QStringLiteral("room"), room.id}, {QStringLiteral("form"), RoomForm::of(room)}}};
}

// The user leaves the room; a room the user reserved and never configured goes.
ChatDomain::Reply ChatDomain::handleLeaveRoom(const QJsonObject &args)
{
    const QString me = m_State.ownId();
    const QString jid = roomArgument(args);
    // All three conditions must hold before a room is erased. For a configured room, somebody
    // else's room or an unknown one the list stays as it is, and the request still succeeds.
    m_State.world.rooms.erase(std::remove_if(m_State.world.rooms.begin(), m_State.world.rooms.end(),
                                             [&](const Room &room) {
                                                 return room.id == jid && room.owner == me
                                                     && !room.configured;
                                             }),
                              m_State.world.rooms.end());
    return Reply();
}

// The members' chat addresses, the owner left out.
ChatDomain::Reply ChatDomain::handleRequestRoomMembers(const QJsonObject &args)
{
    Room *room = nullptr;
    const Reply refusal = ownedRoom(args, &room);
    if (!refusal.ok())
        return refusal;
    QJsonArray members;
    for (const QString &member : qAsConst(room->members)) {
        if (member != room->owner)
            members.append(m_State.jidOf(member));
    }
    return Reply{ServerLink::Ok, QString(), {{QStringLiteral("members"), members}}};
}

// "members": chat addresses (or directory ids) of members to remove.
ChatDomain::Reply ChatDomain::handleRemoveRoomMembers(const QJsonObject &args)
{
    Room *room = nullptr;
    const Reply refusal = ownedRoom(args, &room);
    if (!refusal.ok())
        return refusal;
    for (const QJsonValue &member : args.value(QLatin1String("members")).toArray()) {
        // The members are held as user keys, so whatever form the client sent is turned into a key
        // before it is compared.
        const QString key = m_State.userKey(member.toString());
        // The owner's own key is passed over silently and the rest of the list is still worked
        // through. A key that is not a member removes nothing.
        if (key != room->owner)
            room->members.removeAll(key);
    }
    return Reply();
}

ChatDomain::Reply ChatDomain::handleDestroyRoom(const QJsonObject &args)
{
    Room *room = nullptr;
    const Reply refusal = ownedRoom(args, &room);
    if (!refusal.ok())
        return refusal;
    // The id is copied because the room pointer refers to an element of the very list being
    // changed: remove_if moves elements about, so an id read through the pointer could change
    // halfway.
    const QString jid = room->id;
    m_State.world.rooms.erase(std::remove_if(m_State.world.rooms.begin(), m_State.world.rooms.end(),
                                             [&jid](const Room &each) { return each.id == jid; }),
                              m_State.world.rooms.end());
    return Reply();
}

// "room", "password". A refusal's "reason" is the join error the chat
// reports: 1 a password is needed, 2 it is wrong, 3 members only, 4 banned.
// Entering makes the user a member; the answer names the room, whether the
// user owns it, and its other members.
ChatDomain::Reply ChatDomain::handleJoinRoom(const QJsonObject &args)
{
    // The checks run in a fixed order, and the first that fails sets the reason: ban, members
    // only, password missing, password wrong. The user is added only after all of them have
    // passed.
    const QString me = m_State.ownId();
    if (me.isEmpty())
        return ServerState::notSignedIn();
    Room *room = findRoom(roomArgument(args));
    if (!room)
        return Reply::failure(ServerLink::NotFound, QStringLiteral("There is no such room."));
    auto refuse = [](int code, int reason, const QString &text) {
        return Reply{code, text, {{QStringLiteral("reason"), reason}}};
    };
    // The owner counts as a member even when missing from the member list. Members skip the
    // members-only and password checks, but not the ban, which is tested without regard to
    // membership.
    const bool member = room->owner == me || room->members.contains(me);
    if (room->banned.contains(me))
        return refuse(ServerLink::Forbidden, 4, QStringLiteral("You are banned from the room."));
    if (room->membersOnly && !member)
        return refuse(ServerLink::RegistrationRequired, 3,
                      QStringLiteral("The room admits members only."));
    const QString password = args.value(QLatin1String("password")).toString();
    // Take a room with a password and a user who is not a member: no password gives reason 1, a
    // wrong one reason 2. The right one makes the user a member, so the next join passes without
    // any password.
    if (!room->password.isEmpty() && !member && password.isEmpty())
        return refuse(ServerLink::WrongPassword, 1, QStringLiteral("The room needs a password."));
    if (!room->password.isEmpty() && !member && password != room->password)
        return refuse(ServerLink::WrongPassword, 2, QStringLiteral("The password is wrong."));
    // The test keeps a returning user from being listed twice.
    if (!member)
        room->members.append(me);
    QJsonArray participants;
    for (const QString &each : qAsConst(room->members)) {
        if (each == me)
            continue;
        // A member without a directory entry is shown under the stored key instead of a display
        // name.
        const DirectoryEntry *entry = m_State.findUser(each);
        participants.append(
            QJsonObject{{QStringLiteral("jid"), m_State.jidOf(each)},
                        {QStringLiteral("name"), entry ? entry->displayName() : each}});
    }
    return Reply{ServerLink::Ok,
                 QString(),
                 {{QStringLiteral("name"), room->name},
                  {QStringLiteral("owner"), room->owner == me},
                  {QStringLiteral("participants"), participants}}};
}

// The rooms the user belongs to and every listed room, by name.
ChatDomain::Reply ChatDomain::handleFetchRooms(const QJsonObject &)
{
    const QString me = m_State.ownId();
    if (me.isEmpty())
        return ServerState::notSignedIn();
    QJsonArray rooms;
    for (const Room &room : qAsConst(m_State.world.rooms)) {
        // Belonging to a room shows it even when it is not listed, but a room still unconfigured
        // stays hidden, also from the owner who reserved it.
        const bool belongs = room.owner == me || room.members.contains(me);
        if (room.configured && (belongs || room.listed))
            rooms.append(
                QJsonObject{{QStringLiteral("jid"), room.id}, {QStringLiteral("name"), room.name}});
    }
    return Reply{ServerLink::Ok, QString(), {{QStringLiteral("rooms"), rooms}}};
}

// The server hands the owner the form of one of the rooms (a scenario's push).
void ChatDomain::pushRoomConfigurationForm(const QString &jid)
{
    // No request waits for an answer here, so an unknown room can only be logged. The form goes
    // out as a signal of the server.
    Room *room = findRoom(jid);
    if (!room) {
        LOG_WARNING << "No form pushed: there is no room " << jid;
        return;
    }
    emit m_Server.roomConfigurationPushed(jid, RoomForm::of(*room));
}

// The group chat's address is the sorted chat addresses of its members and
// the user's own, joined by commas: the same people always meet in the same
// conversation, and its history is found under that address.
ChatDomain::Reply ChatDomain::handleCreateGroupChat(const QJsonObject &args)
{
    QStringList ids;
    const Reply chosen = m_State.chosenUsers(args, &ids);
    if (!chosen.ok())
        return chosen;
    const QString chat
        = groupChatAddress(ids, m_State.userKey(m_State.signedInAccount()->username));
    // The address is remembered so that handleFetchGroupChats can show a group in which nothing
    // has been said yet. Creating the same group again adds no second entry.
    m_State.groupChats.insert(chat);
    return Reply{ServerLink::Ok, QString(), {{QStringLiteral("chat"), chat}}};
}

// Each id passes through its user key, so different spellings of one user end in the same address.
// Users B and A chosen by C give the addresses of A, B and C in that order, and so do A and C
// chosen by B. Creating, listing and reading group chats all rely on this one form; a change to it
// must hold for all three.
QString ChatDomain::groupChatAddress(const QStringList &ids, const QString &own) const
{
    QStringList addresses;
    for (const QString &id : ids)
        addresses.append(m_State.jidOf(m_State.userKey(id)));
    const QString ownJid = m_State.jidOf(own);
    if (!addresses.contains(ownJid))
        addresses.append(ownJid);
    addresses.sort(Qt::CaseSensitive);
    addresses.removeDuplicates();
    return addresses.join(QLatin1Char(','));
}

ChatDomain::Reply ChatDomain::handleFetchGroupChats(const QJsonObject &)
{
    const Account *account = m_State.signedInAccount();
    if (!account)
        return ServerState::notSignedIn();
    const QString own = m_State.userKey(account->username);
    // Gathers the time of the newest history entry for each group address; entries that are
    // deleted, not of a group or of another account do not count.
    QHash<QString, QDateTime> latest;
    for (const HistoryEntry &entry : qAsConst(m_State.world.history)) {
        if (entry.kind != HistoryEntry::Chat || entry.group.isEmpty()
            || m_State.deletedChatHistory.contains(entry.id)
            || m_State.userKey(entry.account) != own)
            continue;
        // The lookup creates an invalid time for an address met for the first time, so validity is
        // tested before the two times are compared.
        QDateTime &time = latest[groupChatAddress(entry.group, own)];
        if (!time.isValid() || time < entry.time)
            time = entry.time;
    }
    // A group created in this run without any history entry gets the present time, which places it
    // ahead of groups with older entries.
    for (const QString &chat : qAsConst(m_State.groupChats)) {
        if (!latest.contains(chat))
            latest.insert(chat, QDateTime::currentDateTimeUtc());
    }
    QStringList chats = latest.keys();
    // Equal times fall back to the address, so the order does not depend on how the hash happens
    // to arrange its keys.
    std::sort(chats.begin(), chats.end(), [&latest](const QString &a, const QString &b) {
        return latest.value(a) > latest.value(b) || (latest.value(a) == latest.value(b) && a < b);
    });
    const QString ownJid = m_State.jidOf(own);
    QJsonArray result;
    for (const QString &chat : qAsConst(chats)) {
        QJsonArray members;
        QJsonArray names;
        // Undoes the join made by groupChatAddress. Members and names are filled in step, so the
        // same index in both arrays means the same person; without a directory entry the address
        // serves as the name.
        for (const QString &jid : chat.split(QLatin1Char(','))) {
            if (jid == ownJid)
                continue;
            members.append(jid);
            const DirectoryEntry *user = m_State.findUser(jid);
            names.append(user ? user->displayName() : jid);
        }
        result.append(
            QJsonObject{{QStringLiteral("chat"), chat},
                        {QStringLiteral("members"), members},
                        {QStringLiteral("names"), names},
                        {QStringLiteral("time"), latest.value(chat).toString(Qt::ISODateWithMs)}});
    }
    return Reply{ServerLink::Ok, QString(), {{QStringLiteral("groupChats"), result}}};
}

// A peer's message to the user, or one said in a chat room.
void ChatDomain::carryOutChatMessage(const WorldEvent &event)
{
    const DirectoryEntry *sender = m_State.findUser(event.from);
    // The message is stored before any signal goes out, so a client that asks for the history on
    // receiving the signal already finds it there.
    const ServerState::Message message{
        m_State.nextId(QStringLiteral("msg")), m_State.userKey(event.from),
        m_State.userKey(m_State.signedIn), event.text, QDateTime::currentDateTimeUtc()};
    m_State.messages.append(message);
    m_State.historyChanged();
    // A room message is announced by roomMessage alone; the return keeps it from also appearing as
    // a direct chat message.
    if (!event.room.isEmpty()) {
        emit m_Server.roomMessage(event.room, sender ? sender->jid : event.from,
                                  sender ? sender->displayName() : event.from, message.id,
                                  message.text, message.time);
        return;
    }
    emit m_Server.chatMessage(sender ? sender->jid : event.from,
                              sender ? sender->displayName() : event.from, message.id, message.text,
                              message.time);
}

// Typing, and the chat service's own connections changing.
void ChatDomain::carryOutChatNotice(const WorldEvent &event)
{
    switch (event.kind) {
    case WorldEvent::Typing: {
        // A sender unknown to the directory is reported as the event names it, as for chat
        // messages. The active flag is passed on as it is, so one signal serves both the start and
        // the end of typing.
        const DirectoryEntry *typer = m_State.findUser(event.from);
        emit m_Server.typing(typer ? typer->jid : event.from, event.active);
        break;
    }
    case WorldEvent::LyncConnected:
        emit m_Server.lyncConnectionChanged(event.connected);
        break;
    case WorldEvent::MucServerChange:
        emit m_Server.mucServerChanged(event.host);
        break;
    default:
        break;
    }
}

} // namespace Sim
} // namespace Kelvo
