// The chat rooms of the chat service: their configuration forms (XMPP
// multi-user chat fields), members, passwords, creation and destruction.
// Only a room's owner may read or change its form, remove its members or
// destroy it; anybody may try to join it.
#include "server.h"

#include <quor/apache_logger.h>

#include <QtCore/QJsonArray>

#include <algorithm>

namespace Kelvo {
namespace Sim {

namespace {

const char s_FormType[] = "http://jabber.org/protocol/muc#roomconfig";

QString roomJidOf(const QJsonObject &args)
{
    return args.value(QLatin1String("room")).toString();
}

QJsonObject formField(const QString &key, const QString &type, const QJsonValue &value)
{
    return {{QStringLiteral("var"), key},
            {QStringLiteral("type"), type},
            {QStringLiteral("value"), value}};
}

// The fields of a room's form, as a room's owner is sent them.
QJsonArray roomForm(const Room &room)
{
    return {
        formField(QStringLiteral("FORM_TYPE"), QStringLiteral("hidden"), QLatin1String(s_FormType)),
        formField(QStringLiteral("muc#roomconfig_roomname"), QStringLiteral("text-single"),
                  room.name),
        formField(QStringLiteral("muc#roomconfig_roomdesc"), QStringLiteral("text-single"),
                  room.description),
        formField(QStringLiteral("muc#roomconfig_publicroom"), QStringLiteral("boolean"),
                  room.listed),
        formField(QStringLiteral("muc#roomconfig_persistentroom"), QStringLiteral("boolean"),
                  room.configured),
        formField(QStringLiteral("muc#roomconfig_passwordprotectedroom"), QStringLiteral("boolean"),
                  !room.password.isEmpty()),
        formField(QStringLiteral("muc#roomconfig_roomsecret"), QStringLiteral("text-private"),
                  room.password),
        formField(QStringLiteral("muc#roomconfig_membersonly"), QStringLiteral("boolean"),
                  room.membersOnly),
        formField(QStringLiteral("muc#maxhistoryfetch"), QStringLiteral("text-single"),
                  QString::number(room.history)),
        formField(QStringLiteral("muc#roomconfig_whois"), QStringLiteral("list-single"),
                  room.whois)};
}

bool formHas(const QJsonArray &form, const QString &key)
{
    for (const QJsonValue &field : form) {
        if (field[QLatin1String("var")].toString() == key)
            return true;
    }
    return false;
}

// A form value as a number, whether the client sent it as a number or as text.
int numberOf(const QJsonValue &value)
{
    return value.isString() ? value.toString().toInt() : value.toInt();
}

bool boolOf(const QJsonValue &value)
{
    if (value.isString())
        return value.toString() == QLatin1String("1") || value.toString() == QLatin1String("true");
    return value.toBool();
}

} // namespace

QString Server::ownId() const
{
    const Account *account = m_World.findAccount(m_SignedIn);
    if (!account)
        return QString();
    const DirectoryEntry *own = ownEntry(*account);
    return own ? own->id : account->contactId;
}

Room *Server::findRoom(const QString &jid)
{
    for (Room &room : m_World.rooms) {
        if (room.id == jid)
            return &room;
    }
    return nullptr;
}

// The room of the request when the signed-in user owns it, else the refusal.
Server::Reply Server::ownedRoom(const QJsonObject &args, Room **room)
{
    const QString me = ownId();
    if (me.isEmpty())
        return Reply::failure(NotSignedIn, QStringLiteral("Nobody is signed in."));
    *room = findRoom(roomJidOf(args));
    if (!*room)
        return Reply::failure(NotFound, QStringLiteral("There is no such room."));
    if ((*room)->owner != me)
        return Reply::failure(Forbidden, QStringLiteral("Only the owner may do that."));
    return Reply();
}

Server::Reply Server::handleRequestRoomConfiguration(const QJsonObject &args)
{
    Room *room = nullptr;
    const Reply refusal = ownedRoom(args, &room);
    if (!refusal.ok())
        return refusal;
    return Reply{Ok, QString(), {{QStringLiteral("form"), roomForm(*room)}}};
}

// "fields": the form's values by key. A key the room's form does not have
// is refused as a whole; nothing is stored then.
Server::Reply Server::handleConfigureRoom(const QJsonObject &args)
{
    Room *room = nullptr;
    const Reply refusal = ownedRoom(args, &room);
    if (!refusal.ok())
        return refusal;
    const QJsonObject fields = args.value(QLatin1String("fields")).toObject();
    const QJsonArray form = roomForm(*room);
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        if (!formHas(form, it.key()))
            return Reply::failure(BadRequest,
                                  QStringLiteral("The room has no field \"%1\".").arg(it.key()));
    }
    auto has = [&fields](const char *key) { return fields.contains(QLatin1String(key)); };
    auto value = [&fields](const char *key) { return fields.value(QLatin1String(key)); };
    if (has("muc#roomconfig_roomname") && !value("muc#roomconfig_roomname").toString().isEmpty())
        room->name = value("muc#roomconfig_roomname").toString();
    if (has("muc#roomconfig_roomdesc"))
        room->description = value("muc#roomconfig_roomdesc").toString();
    if (has("muc#roomconfig_publicroom"))
        room->listed = boolOf(value("muc#roomconfig_publicroom"));
    if (has("muc#roomconfig_membersonly"))
        room->membersOnly = boolOf(value("muc#roomconfig_membersonly"));
    if (has("muc#maxhistoryfetch"))
        room->history = qMax(0, numberOf(value("muc#maxhistoryfetch")));
    if (has("muc#roomconfig_whois"))
        room->whois = value("muc#roomconfig_whois").toString();
    if (has("muc#roomconfig_roomsecret"))
        room->password = value("muc#roomconfig_roomsecret").toString();
    if (has("muc#roomconfig_passwordprotectedroom")
        && !boolOf(value("muc#roomconfig_passwordprotectedroom")))
        room->password.clear();
    room->configured = true;
    return Reply{Ok, QString(), {{QStringLiteral("name"), room->name}}};
}

// Reserves a new room owned by the user; it lasts only once configured.
Server::Reply Server::handleCreateRoom(const QJsonObject &)
{
    const QString me = ownId();
    if (me.isEmpty())
        return Reply::failure(NotSignedIn, QStringLiteral("Nobody is signed in."));
    Room room;
    do {
        room.id = QStringLiteral("room-%1@rooms.%2").arg(m_NextRoom++).arg(m_World.domain);
    } while (findRoom(room.id));
    room.name = room.id.section(QLatin1Char('@'), 0, 0);
    room.owner = me;
    room.members = QStringList{me};
    room.configured = false;
    m_World.rooms.append(room);
    return Reply{Ok,
                 QString(),
                 {{QStringLiteral("room"), room.id}, {QStringLiteral("form"), roomForm(room)}}};
}

// The user leaves the room; a room the user reserved and never configured goes.
Server::Reply Server::handleLeaveRoom(const QJsonObject &args)
{
    const QString me = ownId();
    const QString jid = roomJidOf(args);
    m_World.rooms.erase(std::remove_if(m_World.rooms.begin(), m_World.rooms.end(),
                                       [&](const Room &room) {
                                           return room.id == jid && room.owner == me
                                               && !room.configured;
                                       }),
                        m_World.rooms.end());
    return Reply();
}

// The members' chat addresses, the owner left out.
Server::Reply Server::handleRequestRoomMembers(const QJsonObject &args)
{
    Room *room = nullptr;
    const Reply refusal = ownedRoom(args, &room);
    if (!refusal.ok())
        return refusal;
    QJsonArray members;
    for (const QString &member : qAsConst(room->members)) {
        if (member != room->owner)
            members.append(jidOf(member));
    }
    return Reply{Ok, QString(), {{QStringLiteral("members"), members}}};
}

// "members": chat addresses (or directory ids) of members to remove.
Server::Reply Server::handleRemoveRoomMembers(const QJsonObject &args)
{
    Room *room = nullptr;
    const Reply refusal = ownedRoom(args, &room);
    if (!refusal.ok())
        return refusal;
    for (const QJsonValue &member : args.value(QLatin1String("members")).toArray()) {
        const QString key = userKey(member.toString());
        if (key != room->owner)
            room->members.removeAll(key);
    }
    return Reply();
}

Server::Reply Server::handleDestroyRoom(const QJsonObject &args)
{
    Room *room = nullptr;
    const Reply refusal = ownedRoom(args, &room);
    if (!refusal.ok())
        return refusal;
    const QString jid = room->id;
    m_World.rooms.erase(std::remove_if(m_World.rooms.begin(), m_World.rooms.end(),
                                       [&jid](const Room &each) { return each.id == jid; }),
                        m_World.rooms.end());
    return Reply();
}

// "room", "password". A refusal's "reason" is the join error the chat
// reports: 1 a password is needed, 2 it is wrong, 3 members only, 4 banned.
// Entering makes the user a member; the answer names the room, whether the
// user owns it, and its other members.
Server::Reply Server::handleJoinRoom(const QJsonObject &args)
{
    const QString me = ownId();
    if (me.isEmpty())
        return Reply::failure(NotSignedIn, QStringLiteral("Nobody is signed in."));
    Room *room = findRoom(roomJidOf(args));
    if (!room)
        return Reply::failure(NotFound, QStringLiteral("There is no such room."));
    auto refuse = [](int code, int reason, const QString &text) {
        return Reply{code, text, {{QStringLiteral("reason"), reason}}};
    };
    const bool member = room->owner == me || room->members.contains(me);
    if (room->banned.contains(me))
        return refuse(Forbidden, 4, QStringLiteral("You are banned from the room."));
    if (room->membersOnly && !member)
        return refuse(RegistrationRequired, 3, QStringLiteral("The room admits members only."));
    const QString password = args.value(QLatin1String("password")).toString();
    if (!room->password.isEmpty() && !member && password.isEmpty())
        return refuse(WrongPassword, 1, QStringLiteral("The room needs a password."));
    if (!room->password.isEmpty() && !member && password != room->password)
        return refuse(WrongPassword, 2, QStringLiteral("The password is wrong."));
    if (!member)
        room->members.append(me);
    QJsonArray participants;
    for (const QString &each : qAsConst(room->members)) {
        if (each == me)
            continue;
        const DirectoryEntry *entry = findUser(each);
        participants.append(
            QJsonObject{{QStringLiteral("jid"), jidOf(each)},
                        {QStringLiteral("name"), entry ? entry->displayName() : each}});
    }
    return Reply{Ok,
                 QString(),
                 {{QStringLiteral("name"), room->name},
                  {QStringLiteral("owner"), room->owner == me},
                  {QStringLiteral("participants"), participants}}};
}

// The rooms the user belongs to and every listed room, by name.
Server::Reply Server::handleFetchRooms(const QJsonObject &)
{
    const QString me = ownId();
    if (me.isEmpty())
        return Reply::failure(NotSignedIn, QStringLiteral("Nobody is signed in."));
    QJsonArray rooms;
    for (const Room &room : qAsConst(m_World.rooms)) {
        const bool belongs = room.owner == me || room.members.contains(me);
        if (room.configured && (belongs || room.listed))
            rooms.append(
                QJsonObject{{QStringLiteral("jid"), room.id}, {QStringLiteral("name"), room.name}});
    }
    return Reply{Ok, QString(), {{QStringLiteral("rooms"), rooms}}};
}

// The server hands the owner the form of one of the rooms (a scenario's push).
void Server::pushRoomConfigurationForm(const QString &jid)
{
    Room *room = findRoom(jid);
    if (!room) {
        LOG_WARNING << "No form pushed: there is no room " << jid;
        return;
    }
    emit roomConfigurationPushed(jid, roomForm(*room));
}

} // namespace Sim
} // namespace Kelvo
