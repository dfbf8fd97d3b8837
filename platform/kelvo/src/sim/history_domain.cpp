// The signed-in user's timeline: calls, voice mails and, per peer, the latest
// chat message, newest first, served whole or a page at a time. The order is
// worked out on plain records; only the entries of the page asked for are
// written out, so a page of a large history costs little more than its rows.
// The marks on the history are reported by the history fetched afterwards, so
// every view of the history agrees. A voice mail's media is the file the world
// names, or for a video message without one a short clip made on first
// request in the user's private temporary folder.
#include "history_domain.h"

#include "server.h"
#include "voice_mail_clip.h"

#include "kelvo/utils/path.h"

#include <quor/apache_logger.h>

#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>

#include <algorithm>

namespace Kelvo {
namespace Sim {

namespace {

// The most entries one page of the timeline holds.
constexpr int s_MaxTimelinePage = 1000;

const QStringList s_MissedKinds{QStringLiteral("chats"), QStringLiteral("calls"),
                                QStringLiteral("voicemails"), QStringLiteral("all")};

QString historyEntryIdOf(const QJsonObject &args)
{
    return args.value(QLatin1String("entryId")).toString();
}

// The clip shows a few seconds; a long message is not worth drawing whole.
constexpr int s_MaxClipSeconds = 6;
constexpr int s_DefaultClipSeconds = 4;

} // namespace

// The domain carries out no world event of its own.
void HistoryDomain::registerWith(RequestTable &requests, EventRoutes &)
{
    requests.add(QStringLiteral("fetchTimeline"), this, &HistoryDomain::handleFetchTimeline);
    requests.add(QStringLiteral("resetMissedCalls"), this, &HistoryDomain::handleResetMissedCalls);
    requests.add(QStringLiteral("dismissUnreadMessages"), this,
                 &HistoryDomain::handleDismissUnreadMessages);
    requests.add(QStringLiteral("clearMissed"), this, &HistoryDomain::handleClearMissed);
    requests.add(QStringLiteral("markVoiceMailRead"), this, &HistoryDomain::handleVoiceMailRead);
    requests.add(QStringLiteral("markVoiceMailUnread"), this,
                 &HistoryDomain::handleVoiceMailUnread);
    requests.add(QStringLiteral("deleteVoiceMail"), this, &HistoryDomain::handleDeleteVoiceMail);
    requests.add(QStringLiteral("fetchVoiceMailMedia"), this,
                 &HistoryDomain::handleFetchVoiceMailMedia);
}

// The timeline, newest first: every entry, or "limit" entries from "offset"
// with the count of all of them ("total"), whether more follow ("more") and
// what is new among those after the page ("rest", missed calls counted when
// later than "since").
HistoryDomain::Reply HistoryDomain::handleFetchTimeline(const QJsonObject &args)
{
    const Account *account = m_State.signedInAccount();
    if (!account)
        return ServerState::notSignedIn();
    const QString own = m_State.userKey(account->username);
    const QVector<TimelineItem> &items = timelineOf(own);
    const int offset = qBound(0, args.value(QStringLiteral("offset")).toInt(), items.size());
    const int limit = args.contains(QStringLiteral("limit"))
        ? qBound(1, args.value(QStringLiteral("limit")).toInt(), s_MaxTimelinePage)
        : items.size();
    const int end = int(qMin<qint64>(qint64(offset) + limit, items.size()));
    QJsonArray entries;
    for (int i = offset; i < end; ++i)
        entries.append(timelineJson(items.at(i), own));
    const QDateTime since
        = QDateTime::fromString(args.value(QStringLiteral("since")).toString(), Qt::ISODateWithMs);
    return Reply{
        ServerLink::Ok,
        QString(),
        {{QStringLiteral("entries"), entries},
         {QStringLiteral("offset"), offset},
         {QStringLiteral("total"), items.size()},
         {QStringLiteral("more"), end < items.size()},
         {QStringLiteral("rest"),
          timelineNews(items.constData() + end, items.constData() + items.size(), own, since)}}};
}

QJsonObject HistoryDomain::peerJson(const QString &peer) const
{
    const DirectoryEntry *entry = m_State.findUser(peer);
    if (!entry)
        return {{QStringLiteral("peer"), peer}, {QStringLiteral("number"), peer}};
    return {{QStringLiteral("peer"), entry->jid},
            {QStringLiteral("name"), entry->displayName()},
            {QStringLiteral("number"), entry->phone}};
}

const QVector<HistoryDomain::TimelineItem> &HistoryDomain::timelineOf(const QString &own) const
{
    const int revision = m_State.historyRevision();
    if (!m_Timeline || m_Timeline->own != own || m_Timeline->revision != revision)
        m_Timeline.reset(new KeptTimeline{own, revision, buildTimeline(own)});
    return m_Timeline->items;
}

QVector<HistoryDomain::TimelineItem> HistoryDomain::buildTimeline(const QString &own) const
{
    QVector<TimelineItem> items;
    QHash<QString, int> chatOfPeer;
    // Each address is looked up once: a history names few accounts, many times each.
    QHash<QString, QString> keys;
    auto keyOf = [this, &keys](const QString &address) {
        auto it = keys.constFind(address);
        return it != keys.constEnd() ? *it : *keys.insert(address, m_State.userKey(address));
    };
    auto addChat
        = [&](TimelineItem::Source source, int index, const QString &peer, const QDateTime &time) {
              const QString key = keyOf(peer);
              const int existing = chatOfPeer.value(key, -1);
              if (existing >= 0 && items.at(existing).time > time.toMSecsSinceEpoch())
                  return;
              if (existing >= 0)
                  items[existing].shown = false;
              chatOfPeer.insert(key, items.size());
              items.append({time.toMSecsSinceEpoch(), source, index, true});
          };
    for (int i = 0; i < m_State.world.history.size(); ++i) {
        const HistoryEntry &entry = m_State.world.history.at(i);
        if (!entry.time.isValid() || keyOf(entry.account) != own)
            continue;
        if (entry.kind == HistoryEntry::Chat)
            addChat(TimelineItem::WorldHistory, i, entry.peer, entry.time);
        else
            items.append({entry.time.toMSecsSinceEpoch(), TimelineItem::WorldHistory, i, true});
    }
    for (int i = 0; i < m_State.messages.size(); ++i) {
        const ServerState::Message &message = m_State.messages.at(i);
        if (message.time.isValid() && (message.from == own || message.to == own))
            addChat(TimelineItem::SentMessage, i, message.from == own ? message.to : message.from,
                    message.time);
    }
    for (int i = 0; i < m_State.world.voicemail.size(); ++i) {
        const VoicemailMessage &message = m_State.world.voicemail.at(i);
        if (message.time.isValid() && keyOf(message.account) == own)
            items.append({message.time.toMSecsSinceEpoch(), TimelineItem::VoiceMail, i, true});
    }
    // A chat replaced by a later message of the same peer is not shown.
    items.erase(std::remove_if(items.begin(), items.end(),
                               [](const TimelineItem &item) { return !item.shown; }),
                items.end());
    std::stable_sort(items.begin(), items.end(),
                     [](const TimelineItem &a, const TimelineItem &b) { return a.time > b.time; });
    return items;
}

QJsonObject HistoryDomain::timelineJson(const TimelineItem &item, const QString &own) const
{
    QJsonObject json;
    QString type;
    QString id;
    QString peer;
    QDateTime time;
    switch (item.source) {
    case TimelineItem::WorldHistory: {
        const HistoryEntry &entry = m_State.world.history.at(item.index);
        id = entry.id;
        peer = entry.peer;
        time = entry.time;
        if (entry.kind == HistoryEntry::Chat) {
            type = QStringLiteral("chat");
            json = {{QStringLiteral("text"), entry.text},
                    {QStringLiteral("outgoing"), entry.outgoing},
                    {QStringLiteral("unread"), false}};
        } else {
            type = QStringLiteral("call");
            json = {{QStringLiteral("outgoing"), entry.outgoing},
                    {QStringLiteral("missed"), entry.missed},
                    {QStringLiteral("seen"), entry.seen},
                    {QStringLiteral("durationSec"), entry.durationSec}};
        }
        break;
    }
    case TimelineItem::SentMessage: {
        const ServerState::Message &message = m_State.messages.at(item.index);
        const bool outgoing = message.from == own;
        type = QStringLiteral("chat");
        id = message.id;
        peer = outgoing ? message.to : message.from;
        time = message.time;
        json = {{QStringLiteral("text"), message.text},
                {QStringLiteral("outgoing"), outgoing},
                {QStringLiteral("unread"), !outgoing && !message.read}};
        break;
    }
    case TimelineItem::VoiceMail: {
        const VoicemailMessage &message = m_State.world.voicemail.at(item.index);
        type = QStringLiteral("voicemail");
        id = message.id;
        peer = message.from;
        time = message.time;
        json = {{QStringLiteral("durationSec"), message.durationSec},
                {QStringLiteral("heard"), message.heard},
                {QStringLiteral("video"), message.video}};
        break;
    }
    }
    const QJsonObject side = peerJson(peer);
    for (auto it = side.begin(); it != side.end(); ++it)
        json.insert(it.key(), it.value());
    json.insert(QStringLiteral("type"), type);
    json.insert(QStringLiteral("id"), id);
    json.insert(QStringLiteral("time"), time.toString(Qt::ISODateWithMs));
    return json;
}

// What is new among items: missed calls not seen and later than since (every
// one when since is not valid), unread chats, voice mails not heard.
QJsonObject HistoryDomain::timelineNews(const TimelineItem *begin, const TimelineItem *end,
                                        const QString &own, const QDateTime &since) const
{
    const qint64 after = since.isValid() ? since.toMSecsSinceEpoch() : 0;
    int calls = 0;
    int chats = 0;
    int voiceMails = 0;
    for (const TimelineItem *item = begin; item != end; ++item) {
        switch (item->source) {
        case TimelineItem::WorldHistory: {
            const HistoryEntry &entry = m_State.world.history.at(item->index);
            calls += entry.kind == HistoryEntry::Call && entry.missed && !entry.seen
                && (!since.isValid() || item->time > after);
            break;
        }
        case TimelineItem::SentMessage: {
            const ServerState::Message &message = m_State.messages.at(item->index);
            chats += message.to == own && !message.read;
            break;
        }
        case TimelineItem::VoiceMail:
            voiceMails += !m_State.world.voicemail.at(item->index).heard;
            break;
        }
    }
    return {{QStringLiteral("newCalls"), calls},
            {QStringLiteral("unreadChats"), chats},
            {QStringLiteral("unheardVoiceMails"), voiceMails}};
}

// A missed call of the history ("entryId") is seen: it is no longer new.
HistoryDomain::Reply HistoryDomain::handleResetMissedCalls(const QJsonObject &args)
{
    if (m_State.signedIn.isEmpty())
        return ServerState::notSignedIn();
    for (HistoryEntry &entry : m_State.world.history) {
        if (entry.id != historyEntryIdOf(args) || entry.kind != HistoryEntry::Call
            || !m_State.isOwnHistory(entry.account))
            continue;
        if (!entry.missed)
            return Reply::failure(ServerLink::BadRequest,
                                  QStringLiteral("The call was not missed."));
        entry.seen = true;
        return Reply();
    }
    return Reply::failure(ServerLink::NotFound, QStringLiteral("No such call in the history."));
}

// The chat of the history ("entryId", the latest message with a peer) or
// the conversation with "peer" is read: every message the peer sent the user is.
HistoryDomain::Reply HistoryDomain::handleDismissUnreadMessages(const QJsonObject &args)
{
    if (m_State.signedIn.isEmpty())
        return ServerState::notSignedIn();
    if (args.contains(QStringLiteral("peer"))) {
        const QString peer = args.value(QStringLiteral("peer")).toString();
        if (peer.isEmpty())
            return Reply::failure(ServerLink::BadRequest, QStringLiteral("Whose messages?"));
        readChatsWith(m_State.userKey(peer));
        return Reply();
    }
    const QString id = historyEntryIdOf(args);
    const QString own = m_State.userKey(m_State.signedIn);
    QString peer;
    for (const HistoryEntry &entry : qAsConst(m_State.world.history)) {
        if (entry.id == id && entry.kind == HistoryEntry::Chat
            && m_State.isOwnHistory(entry.account))
            peer = m_State.userKey(entry.peer);
    }
    for (const ServerState::Message &message : qAsConst(m_State.messages)) {
        if (message.id == id && (message.from == own || message.to == own))
            peer = message.from == own ? message.to : message.from;
    }
    if (peer.isEmpty())
        return Reply::failure(ServerLink::NotFound, QStringLiteral("No such chat in the history."));
    readChatsWith(peer);
    return Reply();
}

// The messages the peer (a user key; every peer when empty) sent the user are read.
void HistoryDomain::readChatsWith(const QString &peer)
{
    const QString own = m_State.userKey(m_State.signedIn);
    for (ServerState::Message &message : m_State.messages) {
        if (message.to == own && (peer.isEmpty() || message.from == peer))
            message.read = true;
    }
}

// Every mark of a kind at once: "calls" (missed calls seen), "chats" (read),
// "voicemails" (heard) or "all".
HistoryDomain::Reply HistoryDomain::handleClearMissed(const QJsonObject &args)
{
    if (m_State.signedIn.isEmpty())
        return ServerState::notSignedIn();
    const QString kind = args.value(QLatin1String("kind")).toString();
    if (!s_MissedKinds.contains(kind))
        return Reply::failure(ServerLink::BadRequest, QStringLiteral("Unknown kind of history."));
    const bool all = kind == QLatin1String("all");
    if (all || kind == QLatin1String("calls")) {
        for (HistoryEntry &entry : m_State.world.history) {
            if (entry.kind == HistoryEntry::Call && entry.missed
                && m_State.isOwnHistory(entry.account))
                entry.seen = true;
        }
    }
    if (all || kind == QLatin1String("chats"))
        readChatsWith(QString());
    if (all || kind == QLatin1String("voicemails")) {
        for (VoicemailMessage &message : m_State.world.voicemail) {
            if (m_State.isOwnHistory(message.account))
                message.heard = true;
        }
    }
    return Reply();
}

HistoryDomain::Reply HistoryDomain::handleVoiceMailRead(const QJsonObject &args)
{
    return markVoiceMail(args, true);
}

HistoryDomain::Reply HistoryDomain::handleVoiceMailUnread(const QJsonObject &args)
{
    return markVoiceMail(args, false);
}

HistoryDomain::Reply HistoryDomain::markVoiceMail(const QJsonObject &args, bool heard)
{
    for (VoicemailMessage &message : m_State.world.voicemail) {
        if (message.id == text(args, "entryId")
            && message.account.compare(m_State.signedIn, Qt::CaseInsensitive) == 0) {
            message.heard = heard;
            return Reply();
        }
    }
    return Reply::failure(ServerLink::NotFound, QStringLiteral("No such voicemail message."));
}

HistoryDomain::Reply HistoryDomain::handleDeleteVoiceMail(const QJsonObject &args)
{
    for (int i = 0; i < m_State.world.voicemail.size(); ++i) {
        const VoicemailMessage &message = m_State.world.voicemail.at(i);
        if (message.id == text(args, "id")
            && message.account.compare(m_State.signedIn, Qt::CaseInsensitive) == 0) {
            m_State.world.voicemail.removeAt(i);
            m_State.historyChanged();
            return Reply();
        }
    }
    return Reply::failure(ServerLink::NotFound, QStringLiteral("No such voicemail message."));
}

HistoryDomain::Reply HistoryDomain::handleFetchVoiceMailMedia(const QJsonObject &args)
{
    const QString id = args.value(QLatin1String("entryId")).toString();
    for (const VoicemailMessage &message : qAsConst(m_State.world.voicemail)) {
        if (message.id != id || !m_State.isOwnHistory(message.account))
            continue;
        const QString path = message.media.isEmpty() ? generatedVoiceMailMedia(message)
                                                     : ServerState::picturePath(message.media);
        if (path.isEmpty() && !message.video)
            return Reply::failure(ServerLink::NotFound,
                                  QStringLiteral("The voice mail has no media."));
        if (!QFileInfo(path).isFile()) {
            LOG_WARNING << "Voice mail " << id << ": media " << path << " cannot be read";
            return Reply::failure(ServerLink::NotFound,
                                  QStringLiteral("The voice mail's media is missing."));
        }
        return Reply{ServerLink::Ok,
                     QString(),
                     {{QStringLiteral("path"), QFileInfo(path).absoluteFilePath()}}};
    }
    return Reply::failure(ServerLink::NotFound, QStringLiteral("No such voicemail message."));
}

// Empty for an audio message (it has no clip) or when the folder or the file
// cannot be written (logged).
QString HistoryDomain::generatedVoiceMailMedia(const VoicemailMessage &message)
{
    if (!message.video)
        return QString();
    const QString known = m_GeneratedVoiceMailMedia.value(message.id);
    if (!known.isEmpty() && QFileInfo(known).isFile())
        return known;
    const QString folder = Utils::Path::tempPath();
    if (folder.isEmpty())
        return QString();
    QString name = message.id;
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]")), QStringLiteral("_"));
    const QString path = folder + QStringLiteral("/voice-mail-") + name + QStringLiteral(".avi");
    const DirectoryEntry *caller = m_State.findUser(message.from);
    const int seconds = message.durationSec > 0 ? qMin(s_MaxClipSeconds, message.durationSec)
                                                : s_DefaultClipSeconds;
    const VoiceMailClip clip(caller ? caller->displayName() : message.from, seconds);
    if (!clip.write(path))
        return QString();
    LOG_INFO << "Video voice mail " << message.id << " made: " << clip.frameCount() << " frames in "
             << path;
    m_GeneratedVoiceMailMedia.insert(message.id, path);
    return path;
}

} // namespace Sim
} // namespace Kelvo
