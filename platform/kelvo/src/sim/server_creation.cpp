// The server's handling of what the user starts from nothing: ad-hoc group
// chats, invitations to the own room, and the account's external meeting
// platform.
#include "server.h"

#include <quor/apache_logger.h>

#include <algorithm>

#include <QtCore/QHash>
#include <QtCore/QJsonArray>
#include <QtCore/QStringList>

namespace Kelvo {
namespace Sim {

// Refused unless someone is signed in and args' "contacts" are known users.
Server::Reply Server::chosenUsers(const QJsonObject &args, QStringList *ids) const
{
    // An ok reply from here means the account was found, which is why handleCreateGroupChat
    // dereferences it without a check of its own.
    if (!m_World.findAccount(m_SignedIn))
        return Reply::failure(NotSignedIn, QStringLiteral("Nobody is signed in."));
    // A missing "contacts", or one that is not an array, becomes an empty array and is refused
    // like an empty choice.
    const QJsonArray contacts = args.value(QLatin1String("contacts")).toArray();
    if (contacts.isEmpty())
        return Reply::failure(BadRequest, QStringLiteral("Nobody was chosen."));
    for (const QJsonValue &value : contacts) {
        const DirectoryEntry *entry = findUser(value.toString());
        if (!entry)
            return Reply::failure(BadRequest,
                                  QStringLiteral("No such user: %1.").arg(value.toString()));
        // Compared by the directory's id and not by the text sent, so two inputs that find the
        // same entry count once. After a failure the list may already hold the users found before
        // the unknown one, so callers test the reply before they use it.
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
    const QString chat = groupChatAddress(ids, userKey(m_World.findAccount(m_SignedIn)->username));
    // A new chat has no history entry yet; handleFetchGroupChats lists it from this set. Creating
    // a chat of the same people again gives the same address and adds nothing.
    m_GroupChats.insert(chat);
    return Reply{Ok, QString(), {{QStringLiteral("chat"), chat}}};
}

// Members "b" and "a" with the own address "c" give "a,b,c", in whatever order the ids come.
// Created chats and history entries both get their address here, so they meet under one key.
QString Server::groupChatAddress(const QStringList &ids, const QString &own) const
{
    QStringList addresses;
    for (const QString &id : ids)
        addresses.append(jidOf(userKey(id)));
    const QString ownJid = jidOf(own);
    // A history entry's group may already name the user, so the own address is added only when it
    // is absent.
    if (!addresses.contains(ownJid))
        addresses.append(ownJid);
    addresses.sort(Qt::CaseSensitive);
    // Ids that repeat or share an address would otherwise give the same people a second address.
    // The first of equal strings is kept, so the sorted order stays.
    addresses.removeDuplicates();
    return addresses.join(QLatin1Char(','));
}

// Collects the latest time per chat address from the user's history, adds created chats that have
// none, sorts them, and splits each address back into its members for the reply.
Server::Reply Server::handleFetchGroupChats(const QJsonObject &)
{
    const Account *account = m_World.findAccount(m_SignedIn);
    if (!account)
        return Reply::failure(NotSignedIn, QStringLiteral("Nobody is signed in."));
    const QString own = userKey(account->username);
    QHash<QString, QDateTime> latest;
    for (const HistoryEntry &entry : qAsConst(m_World.history)) {
        if (entry.kind != HistoryEntry::Chat || entry.group.isEmpty()
            || m_DeletedChatHistory.contains(entry.id) || userKey(entry.account) != own)
            continue;
        // For an address not seen before, the index operator puts in a null time, which is
        // invalid, so the first entry's time is taken whatever it is.
        QDateTime &time = latest[groupChatAddress(entry.group, own)];
        if (!time.isValid() || time < entry.time)
            time = entry.time;
    }
    for (const QString &chat : qAsConst(m_GroupChats)) {
        // A chat without remaining history entries gets the time of this fetch, which places it
        // ahead of chats whose last message lies in the past.
        if (!latest.contains(chat))
            latest.insert(chat, QDateTime::currentDateTimeUtc());
    }
    QStringList chats = latest.keys();
    // Newest first. Equal times fall back to the address, because the hash returns its keys in no
    // particular order and the list could otherwise change between fetches.
    std::sort(chats.begin(), chats.end(), [&latest](const QString &a, const QString &b) {
        return latest.value(a) > latest.value(b) || (latest.value(a) == latest.value(b) && a < b);
    });
    const QString ownJid = jidOf(own);
    QJsonArray result;
    for (const QString &chat : qAsConst(chats)) {
        QJsonArray members;
        QJsonArray names;
        // The address itself is the member list, which relies on no single address containing a
        // comma.
        for (const QString &jid : chat.split(QLatin1Char(','))) {
            if (jid == ownJid)
                continue;
            members.append(jid);
            const DirectoryEntry *user = findUser(jid);
            // Somebody outside the directory is named by the address, so that names and members
            // keep the same length and index.
            names.append(user ? user->displayName() : jid);
        }
        result.append(
            QJsonObject{{QStringLiteral("chat"), chat},
                        {QStringLiteral("members"), members},
                        {QStringLiteral("names"), names},
                        {QStringLiteral("time"), latest.value(chat).toString(Qt::ISODateWithMs)}});
    }
    return Reply{Ok, QString(), {{QStringLiteral("groupChats"), result}}};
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
    // The reply lists everybody chosen in this request, also those invited earlier, while
    // m_MyRoomInvited gathers the invited of several requests without repeats.
    return Reply{Ok, QString(), {{QStringLiteral("invited"), QJsonArray::fromStringList(ids)}}};
}

// The setting is stored in the signed-in account before the signal goes out, so a slot that runs
// at once finds the new values there. Without an account the event is dropped, not kept for a
// later sign-in.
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
