// The server's handling of what the user starts from nothing: ad-hoc group
// chats, invitations to the own room, and the account's external meeting
// platform.
#include "server.h"

#include <quor/apache_logger.h>

#include <QtCore/QJsonArray>
#include <QtCore/QStringList>

namespace Kelvo {
namespace Sim {

// Refused unless someone is signed in and args' "contacts" are known users.
Server::Reply Server::chosenUsers(const QJsonObject &args, QStringList *ids) const
{
    if (!m_World.findAccount(m_SignedIn))
        return Reply::failure(NotSignedIn, QStringLiteral("Nobody is signed in."));
    const QJsonArray contacts = args.value(QLatin1String("contacts")).toArray();
    if (contacts.isEmpty())
        return Reply::failure(BadRequest, QStringLiteral("Nobody was chosen."));
    for (const QJsonValue &value : contacts) {
        const DirectoryEntry *entry = findUser(value.toString());
        if (!entry)
            return Reply::failure(BadRequest,
                                  QStringLiteral("No such user: %1.").arg(value.toString()));
        if (!ids->contains(entry->id))
            ids->append(entry->id);
    }
    return Reply();
}

// The group chat's address is the sorted chat addresses of its members and
// the user's own, joined by commas: the same people always meet in the same
// conversation, and its history is found under that address.
Server::Reply Server::handleCreateGroupChat(const QJsonObject &args)
{
    QStringList ids;
    const Reply chosen = chosenUsers(args, &ids);
    if (!chosen.ok())
        return chosen;
    QStringList addresses;
    for (const QString &id : qAsConst(ids))
        addresses.append(jidOf(id));
    const QString own = jidOf(userKey(m_World.findAccount(m_SignedIn)->username));
    if (!addresses.contains(own))
        addresses.append(own);
    addresses.sort(Qt::CaseSensitive);
    const QString chat = addresses.join(QLatin1Char(','));
    m_GroupChats.insert(chat);
    return Reply{Ok, QString(), {{QStringLiteral("chat"), chat}}};
}

// The invited join the own room's participants when it starts next.
Server::Reply Server::handleInviteToMyRoom(const QJsonObject &args)
{
    QStringList ids;
    const Reply chosen = chosenUsers(args, &ids);
    if (!chosen.ok())
        return chosen;
    for (const QString &id : qAsConst(ids)) {
        if (!m_MyRoomInvited.contains(id))
            m_MyRoomInvited.append(id);
    }
    return Reply{Ok, QString(), {{QStringLiteral("invited"), QJsonArray::fromStringList(ids)}}};
}

void Server::carryOutVyzioMeetingsChange(const WorldEvent &event)
{
    Account *account = m_World.findAccount(m_SignedIn);
    if (!account) {
        LOG_WARNING << "Meeting platform change without a signed-in account; dropped";
        return;
    }
    account->vyzioEnabled = event.enabled;
    account->vyzioPersonalRoomUrl = event.personalRoomUrl;
    emit vyzioMeetingsChanged(event.enabled, event.personalRoomUrl);
}

} // namespace Sim
} // namespace Kelvo
