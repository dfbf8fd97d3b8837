// The server's handling of the signed-in user's own presence: the status
// text, the location, the avatar and the requests of other users to see the
// user's availability.
#include "server.h"

#include <quor/apache_logger.h>

#include <QtCore/QFileInfo>

namespace Kelvo {
namespace Sim {

namespace {

// A missing argument and one that is not text both read as empty, so the callers below cannot tell
// them from an empty text.
QString argText(const QJsonObject &args, const char *key)
{
    return args.value(QLatin1String(key)).toString();
}

// The text contacts see: what the user typed, else the city and the country.
QString locationText(const QJsonObject &args)
{
    if (!argText(args, "manualText").isEmpty())
        return argText(args, "manualText");
    // The city "Oslo" and the country "Norway" give "Oslo, Norway"; with either one empty the
    // other stands alone without a comma, and with both empty the text is empty.
    QStringList parts;
    for (const char *key : {"city", "country"})
        if (!argText(args, key).isEmpty())
            parts.append(argText(args, key));
    return parts.join(QStringLiteral(", "));
}

} // namespace

Server::Reply Server::handleSetStatusText(const QJsonObject &args)
{
    const Account *account = m_World.findAccount(m_SignedIn);
    if (!account)
        return Reply::failure(NotSignedIn, QStringLiteral("Nobody is signed in."));
    const DirectoryEntry *own = ownEntry(*account);
    // The key is the directory id, or the user name in lower case for an account without an entry.
    // The index operator creates the presence record if there is none, and an empty text clears
    // the status.
    m_Presence[own ? own->id : account->username.toLower()].text = argText(args, "text");
    return Reply{Ok, QString(), {{QStringLiteral("text"), argText(args, "text")}}};
}

// The server keeps nothing of the location; the text goes back in the reply.
Server::Reply Server::handleSetLocation(const QJsonObject &args)
{
    if (m_SignedIn.isEmpty())
        return Reply::failure(NotSignedIn, QStringLiteral("Nobody is signed in."));
    return Reply{Ok, QString(), {{QStringLiteral("location"), locationText(args)}}};
}

Server::Reply Server::handleSetAvatar(const QJsonObject &args)
{
    if (m_SignedIn.isEmpty())
        return Reply::failure(NotSignedIn, QStringLiteral("Nobody is signed in."));
    const QFileInfo file(argText(args, "file"));
    if (!file.isFile() || !file.isReadable())
        return Reply::failure(BadRequest, QStringLiteral("The picture cannot be read."));
    // The picture is only checked, not read, and the id is drawn after the check, so a refused
    // file uses none up.
    return Reply{Ok, QString(), {{QStringLiteral("id"), nextId(QStringLiteral("avatar"))}}};
}

// "answer": "accept", "decline" or "handled"; the request is answered once.
Server::Reply Server::handlePresenceRequest(const QJsonObject &args)
{
    if (m_SignedIn.isEmpty())
        return Reply::failure(NotSignedIn, QStringLiteral("Nobody is signed in."));
    const QString answer = argText(args, "answer");
    if (!QStringList{QStringLiteral("accept"), QStringLiteral("decline"), QStringLiteral("handled")}
             .contains(answer))
        return Reply::failure(BadRequest, QStringLiteral("Unknown answer."));
    // Removing is also the test: a second answer finds nothing and gets NotFound. The answer was
    // checked before, so an unknown one leaves the request pending. The three valid answers have
    // the same effect here.
    if (!m_PresenceRequests.removeOne(argText(args, "contact")))
        return Reply::failure(NotFound, QStringLiteral("No such request."));
    return Reply();
}

// Every kind but Location is treated as a presence request, so no other kinds may be routed here.
void Server::carryOutOwnPresenceEvent(const WorldEvent &event)
{
    if (event.kind == WorldEvent::Location) {
        emit locationReceived(event.source, event.location);
        return;
    }
    const DirectoryEntry *user = findUser(event.from);
    if (!user) {
        LOG_WARNING << "Presence request of " << event.from << " dropped: not in the directory";
        return;
    }
    // Pending requests are kept by directory id, and the answer has to name that same id as
    // "contact".
    if (m_PresenceRequests.contains(user->id)) {
        LOG_WARNING << "Presence request of " << user->id << " is pending already";
        return;
    }
    // Recorded before the signal, so that a slot answering at once finds the request.
    m_PresenceRequests.append(user->id);
    emit presenceRequested(userJson(*user));
}

} // namespace Sim
} // namespace Kelvo
