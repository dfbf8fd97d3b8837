// The signed-in user's timeline: calls, voice mails and, per peer, the latest
// chat message, newest first, served whole or a page at a time. The order is
// worked out on plain records; only the entries of the page asked for are
// written out, so a page of a large history costs little more than its rows.
#include "server.h"

#include <QtCore/QJsonArray>

#include <algorithm>

namespace Kelvo {
namespace Sim {

namespace {

// The most entries one page of the timeline holds.
constexpr int s_MaxTimelinePage = 1000;

} // namespace

QJsonObject Server::peerJson(const QString &peer) const
{
    const DirectoryEntry *entry = findUser(peer);
    if (!entry)
        return {{QStringLiteral("peer"), peer}, {QStringLiteral("number"), peer}};
    return {{QStringLiteral("peer"), entry->jid},
            {QStringLiteral("name"), entry->displayName()},
            {QStringLiteral("number"), entry->phone}};
}

const QVector<Server::TimelineItem> &Server::timelineOf(const QString &own) const
{
    if (!m_Timeline || m_Timeline->own != own)
        m_Timeline.reset(new KeptTimeline{own, buildTimeline(own)});
    return m_Timeline->items;
}

QVector<Server::TimelineItem> Server::buildTimeline(const QString &own) const
{
    QVector<TimelineItem> items;
    QHash<QString, int> chatOfPeer;
    // Each address is looked up once: a history names few accounts, many times each.
    QHash<QString, QString> keys;
    auto keyOf = [this, &keys](const QString &address) {
        auto it = keys.constFind(address);
        return it != keys.constEnd() ? *it : *keys.insert(address, userKey(address));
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
    for (int i = 0; i < m_World.history.size(); ++i) {
        const HistoryEntry &entry = m_World.history.at(i);
        if (!entry.time.isValid() || keyOf(entry.account) != own)
            continue;
        if (entry.kind == HistoryEntry::Chat)
            addChat(TimelineItem::WorldHistory, i, entry.peer, entry.time);
        else
            items.append({entry.time.toMSecsSinceEpoch(), TimelineItem::WorldHistory, i, true});
    }
    for (int i = 0; i < m_Messages.size(); ++i) {
        const Message &message = m_Messages.at(i);
        if (message.time.isValid() && (message.from == own || message.to == own))
            addChat(TimelineItem::SentMessage, i, message.from == own ? message.to : message.from,
                    message.time);
    }
    for (int i = 0; i < m_World.voicemail.size(); ++i) {
        const VoicemailMessage &message = m_World.voicemail.at(i);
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

QJsonObject Server::timelineJson(const TimelineItem &item, const QString &own) const
{
    QJsonObject json;
    QString type;
    QString id;
    QString peer;
    QDateTime time;
    switch (item.source) {
    case TimelineItem::WorldHistory: {
        const HistoryEntry &entry = m_World.history.at(item.index);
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
        const Message &message = m_Messages.at(item.index);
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
        const VoicemailMessage &message = m_World.voicemail.at(item.index);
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
QJsonObject Server::timelineNews(const TimelineItem *begin, const TimelineItem *end,
                                 const QString &own, const QDateTime &since) const
{
    const qint64 after = since.isValid() ? since.toMSecsSinceEpoch() : 0;
    int calls = 0;
    int chats = 0;
    int voiceMails = 0;
    for (const TimelineItem *item = begin; item != end; ++item) {
        switch (item->source) {
        case TimelineItem::WorldHistory: {
            const HistoryEntry &entry = m_World.history.at(item->index);
            calls += entry.kind == HistoryEntry::Call && entry.missed && !entry.seen
                && (!since.isValid() || item->time > after);
            break;
        }
        case TimelineItem::SentMessage: {
            const Message &message = m_Messages.at(item->index);
            chats += message.to == own && !message.read;
            break;
        }
        case TimelineItem::VoiceMail:
            voiceMails += !m_World.voicemail.at(item->index).heard;
            break;
        }
    }
    return {{QStringLiteral("newCalls"), calls},
            {QStringLiteral("unreadChats"), chats},
            {QStringLiteral("unheardVoiceMails"), voiceMails}};
}

// The timeline, newest first: every entry, or "limit" entries from "offset"
// with the count of all of them ("total"), whether more follow ("more") and
// what is new among those after the page ("rest", missed calls counted when
// later than "since").
Server::Reply Server::handleFetchTimeline(const QJsonObject &args)
{
    const Account *account = m_World.findAccount(m_SignedIn);
    if (!account)
        return Reply::failure(NotSignedIn, QStringLiteral("Nobody is signed in."));
    const QString own = userKey(account->username);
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
        Ok,
        QString(),
        {{QStringLiteral("entries"), entries},
         {QStringLiteral("offset"), offset},
         {QStringLiteral("total"), items.size()},
         {QStringLiteral("more"), end < items.size()},
         {QStringLiteral("rest"),
          timelineNews(items.constData() + end, items.constData() + items.size(), own, since)}}};
}

} // namespace Sim
} // namespace Kelvo
