/*
 * Holds the simulated server's world and the state of the current run, and resolves users for the
 * domains that share it. install() has to come first: it copies in a world and takes over the
 * address index that findUser() reads. Look-ups by user go through addressKey() and findUser(),
 * and userKey() turns different spellings of one user into one comparable key. signedIn is set
 * from outside at sign-in; the methods about the own user start from it, and signOut() empties it.
 */
#include "server_state.h"

#include "kelvo/utils/phone_number_parser.h"

#include <quor/apache_logger.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>

namespace Kelvo {
namespace Sim {

// The addresses' index comes made (for a world file, on the loader's thread).
void ServerState::install(const World &installed, QHash<QString, int> addressIndex)
{
    world = installed;
    calls.clear();
    messages.clear();
    historyChanged();
    connectors.clear();
    callOfEvent.clear();
    latestCall.clear();
    signedIn.clear();
    // The values are positions in world.directory, so the index must be built from this same
    // directory, and the directory must not be reordered while the index is in use. Pointers that
    // findUser() gave out before this call no longer hold.
    m_UserIndex = std::move(addressIndex);
    presence.clear();
    // The records start with the directory's values and then live apart from it: handleSignIn(),
    // for one, changes the record and leaves entry.presence as it was.
    for (const DirectoryEntry &entry : qAsConst(world.directory))
        presence.insert(entry.id, {entry.presence, entry.statusText});
}

// Messages, presence and the id counter stay, so the next sign-in to the same world still finds
// them.
void ServerState::signOut()
{
    signedIn.clear();
    calls.clear();
    sessionStates.clear();
}

QString ServerState::addressKey(const QString &address) const
{
    return Utils::PhoneNumberParser::addressKey(address, world.country);
}

const DirectoryEntry *ServerState::findUser(const QString &idOrAddress) const
{
    const int index = m_UserIndex.value(addressKey(idOrAddress), -1);
    return index < 0 ? nullptr : &world.directory.at(index);
}

QString ServerState::userKey(const QString &idOrAddress) const
{
    const DirectoryEntry *entry = findUser(idOrAddress);
    // An unknown address still gets a key that ignores case: "Bob" and "BOB" both give "bob".
    return entry ? entry->id : idOrAddress.toLower();
}

const DirectoryEntry *ServerState::ownEntry(const Account &account) const
{
    return findUser(account.contactId.isEmpty() ? account.username : account.contactId);
}

Account *ServerState::signedInAccount()
{
    return world.findAccount(signedIn);
}

const Account *ServerState::signedInAccount() const
{
    return world.findAccount(signedIn);
}

QString ServerState::ownId() const
{
    const Account *account = signedInAccount();
    if (!account)
        return QString();
    const DirectoryEntry *own = ownEntry(*account);
    return own ? own->id : account->contactId;
}

int ServerState::presenceOf(const QString &user) const
{
    // A user without a record reads as a default record, which is state 0.
    return presence.value(userKey(user)).state;
}

QString ServerState::jidOf(const QString &key) const
{
    const DirectoryEntry *entry = findUser(key);
    return entry && !entry->jid.isEmpty() ? entry->jid : key;
}

bool ServerState::isOwnHistory(const QString &account) const
{
    // Both sides go through userKey(), so a history may name the account by any of its addresses.
    // Without the first test, an empty account name would match while nobody is signed in.
    return !signedIn.isEmpty() && userKey(account) == userKey(signedIn);
}

QString ServerState::nextId(const QString &prefix)
{
    // One counter serves all prefixes: "call" may give "call-1" and then "t" gives "t-2".
    // install() does not reset it, so ids stay distinct across worlds.
    return prefix + QLatin1Char('-') + QString::number(m_NextId++);
}

QJsonObject ServerState::userJson(const DirectoryEntry &entry) const
{
    const PresenceRecord record = presence.value(entry.id);
    return {{QStringLiteral("id"), entry.id},
            {QStringLiteral("firstName"), entry.firstName},
            {QStringLiteral("lastName"), entry.lastName},
            {QStringLiteral("displayName"), entry.displayName()},
            {QStringLiteral("title"), entry.title},
            {QStringLiteral("department"), entry.department},
            {QStringLiteral("email"), entry.email},
            {QStringLiteral("phone"), entry.phone},
            {QStringLiteral("mobile"), entry.mobile},
            {QStringLiteral("extension"), entry.extension},
            {QStringLiteral("jid"), entry.jid},
            {QStringLiteral("roomChat"), myRoomChatOf(entry.jid)},
            {QStringLiteral("presence"), record.state},
            {QStringLiteral("statusText"), record.text},
            {QStringLiteral("picture"), picturePath(entry.picture)}};
}

QString ServerState::picturePath(const QString &picture)
{
    if (picture.isEmpty() || QFileInfo(picture).isAbsolute())
        return picture;
    const QString worldFile = qEnvironmentVariable("KELVO_WORLD_FILE");
    // With the world file at /data/world.json, "pics/a.png" becomes "/data/pics/a.png"; without a
    // world file the relative name is returned unchanged.
    return worldFile.isEmpty() ? picture : QFileInfo(worldFile).dir().filePath(picture);
}

QJsonObject ServerState::configurationJson(const Account &account) const
{
    QJsonObject items;
    // The account's items come second because insert() replaces an existing key: if the world sets
    // 12 to false and the account sets it to true, the result holds "12": true.
    for (const QMap<int, QVariant> *source : {&world.configuration, &account.configuration}) {
        for (auto it = source->begin(); it != source->end(); ++it)
            items.insert(QString::number(it.key()), QJsonValue::fromVariant(it.value()));
    }
    return items;
}

QString ServerState::myRoomChatOf(const QString &jid)
{
    const int at = jid.indexOf(QLatin1Char('@'));
    // Covers a missing "@" (-1) as well as one with nothing before it (0).
    if (at <= 0)
        return QString();
    return jid.left(at) + QStringLiteral("@myroom.") + jid.mid(at + 1);
}

QString ServerState::ownRoomChat() const
{
    const Account *account = signedInAccount();
    if (!account)
        return QString();
    const DirectoryEntry *own = ownEntry(*account);
    return myRoomChatOf(own ? own->jid : account->username);
}

bool ServerState::requireSession(const WorldEvent &event) const
{
    if (!signedIn.isEmpty())
        return true;
    LOG_WARNING << "Server event " << WorldEvent::kindName(event.kind)
                << " dropped: nobody is signed in";
    return false;
}

// Refused unless someone is signed in and args' "contacts" are known users.
ServerState::Reply ServerState::chosenUsers(const QJsonObject &args, QStringList *ids) const
{
    if (!signedInAccount())
        return notSignedIn();
    const QJsonArray contacts = args.value(QLatin1String("contacts")).toArray();
    if (contacts.isEmpty())
        return Reply::failure(ServerLink::BadRequest, QStringLiteral("Nobody was chosen."));
    for (const QJsonValue &value : contacts) {
        const DirectoryEntry *entry = findUser(value.toString());
        if (!entry)
            return Reply::failure(ServerLink::BadRequest,
                                  QStringLiteral("No such user: %1.").arg(value.toString()));
        // Two addresses of one person resolve to the same id and are added once, in the order
        // chosen. The ids found before an unknown user stay in the list, so callers must not use
        // it after a failure.
        if (!ids->contains(entry->id))
            ids->append(entry->id);
    }
    return Reply();
}

ServerLink::Reply ServerState::notSignedIn()
{
    return Reply::failure(ServerLink::NotSignedIn, QStringLiteral("Nobody is signed in."));
}

} // namespace Sim
} // namespace Kelvo
