// The server's marks on the signed-in user's history: a missed call seen, the
// chats with a peer read, and every mark of one kind at once. The history
// fetched afterwards reports the marks, so every view of the history agrees.
#include "server.h"

#include <QtCore/QStringList>

namespace Kelvo {
namespace Sim {

namespace {

const QStringList s_MissedKinds{QStringLiteral("chats"), QStringLiteral("calls"),
                                QStringLiteral("voicemails"), QStringLiteral("all")};

QString entryIdOf(const QJsonObject &args)
{
    return args.value(QLatin1String("entryId")).toString();
}

} // namespace

bool Server::isOwnHistory(const QString &account) const
{
    return !m_SignedIn.isEmpty() && userKey(account) == userKey(m_SignedIn);
}

// A missed call of the history ("entryId") is seen: it is no longer new.
Server::Reply Server::handleResetMissedCalls(const QJsonObject &args)
{
    if (m_SignedIn.isEmpty())
        return Reply::failure(NotSignedIn, QStringLiteral("Nobody is signed in."));
    for (HistoryEntry &entry : m_World.history) {
        if (entry.id != entryIdOf(args) || entry.kind != HistoryEntry::Call
            || !isOwnHistory(entry.account))
            continue;
        if (!entry.missed)
            return Reply::failure(BadRequest, QStringLiteral("The call was not missed."));
        entry.seen = true;
        return Reply();
    }
    return Reply::failure(NotFound, QStringLiteral("No such call in the history."));
}

// The chat of the history ("entryId", the latest message with a peer) or
// the conversation with "peer" is read: every message the peer sent the user is.
Server::Reply Server::handleDismissUnreadMessages(const QJsonObject &args)
{
    if (m_SignedIn.isEmpty())
        return Reply::failure(NotSignedIn, QStringLiteral("Nobody is signed in."));
    if (args.contains(QStringLiteral("peer"))) {
        const QString peer = args.value(QStringLiteral("peer")).toString();
        if (peer.isEmpty())
            return Reply::failure(BadRequest, QStringLiteral("Whose messages?"));
        readChatsWith(userKey(peer));
        return Reply();
    }
    const QString id = entryIdOf(args);
    const QString own = userKey(m_SignedIn);
    QString peer;
    for (const HistoryEntry &entry : qAsConst(m_World.history)) {
        if (entry.id == id && entry.kind == HistoryEntry::Chat && isOwnHistory(entry.account))
            peer = userKey(entry.peer);
    }
    for (const Message &message : qAsConst(m_Messages)) {
        if (message.id == id && (message.from == own || message.to == own))
            peer = message.from == own ? message.to : message.from;
    }
    if (peer.isEmpty())
        return Reply::failure(NotFound, QStringLiteral("No such chat in the history."));
    readChatsWith(peer);
    return Reply();
}

// The messages the peer (a user key; every peer when empty) sent the user are read.
void Server::readChatsWith(const QString &peer)
{
    const QString own = userKey(m_SignedIn);
    for (Message &message : m_Messages) {
        if (message.to == own && (peer.isEmpty() || message.from == peer))
            message.read = true;
    }
}

// Every mark of a kind at once: "calls" (missed calls seen), "chats" (read),
// "voicemails" (heard) or "all".
Server::Reply Server::handleClearMissed(const QJsonObject &args)
{
    if (m_SignedIn.isEmpty())
        return Reply::failure(NotSignedIn, QStringLiteral("Nobody is signed in."));
    const QString kind = args.value(QLatin1String("kind")).toString();
    if (!s_MissedKinds.contains(kind))
        return Reply::failure(BadRequest, QStringLiteral("Unknown kind of history."));
    const bool all = kind == QLatin1String("all");
    if (all || kind == QLatin1String("calls")) {
        for (HistoryEntry &entry : m_World.history) {
            if (entry.kind == HistoryEntry::Call && entry.missed && isOwnHistory(entry.account))
                entry.seen = true;
        }
    }
    if (all || kind == QLatin1String("chats"))
        readChatsWith(QString());
    if (all || kind == QLatin1String("voicemails")) {
        for (VoicemailMessage &message : m_World.voicemail) {
            if (isOwnHistory(message.account))
                message.heard = true;
        }
    }
    return Reply();
}

} // namespace Sim
} // namespace Kelvo
