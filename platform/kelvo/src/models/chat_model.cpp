/*
 * Holds the messages of one conversation and exchanges its history with the server. Live messages
 * and fetched history both pass through insertMessages, which drops known ids, sorts the block,
 * picks its row and then updates the unread and last-received state. Rich text is rendered on
 * first display and cached in m_RichTexts, which must keep one entry per message in the same
 * order. Fetching and deleting report failures by signal, and the model changes only once a good
 * reply is in.
 */
#include "kelvo/models/chat_model.h"

#include "kelvo/models/smileys.h"

#include "chat_rich_text.h"
#include "link/requests.h"
#include "link/server_link.h"

#include <quor/apache_logger.h>

#include <QtCore/QJsonArray>

#include <algorithm>

namespace Kelvo {
namespace Models {

namespace {

// Missing fields become empty strings, and a message without "outgoing" counts as incoming. Times
// are turned into UTC, so 10:00+02:00 is stored as 08:00; a time that cannot be parsed stays
// invalid.
Data::Message::Data messageFromJson(const QJsonObject &message)
{
    const bool outgoing = message.value(QStringLiteral("outgoing")).toBool();
    return {
        message.value(QStringLiteral("id")).toString(),
        message.value(QStringLiteral("from")).toString(),
        message.value(QStringLiteral("text")).toString(),
        QDateTime::fromString(message.value(QStringLiteral("time")).toString(), Qt::ISODateWithMs)
            .toUTC(),
        outgoing ? Data::Message::Data::Outgoing : Data::Message::Data::Incoming};
}

} // namespace

ChatModel::ChatModel(const QString &conversationId, Smileys *smileys, QObject *parent)
    : QAbstractListModel(parent)
    , m_ConversationId(conversationId)
    , m_Smileys(smileys)
{ }

int ChatModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_Messages.size();
}

QVariant ChatModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return QVariant();
    const Message &message = m_Messages.at(index.row());
    switch (role) {
    case Qt::DisplayRole: {
        // A reference into the cache, so the rendered text is stored for the next call. A null
        // string marks a row that has not been rendered yet.
        QString &richText = m_RichTexts[index.row()];
        if (richText.isNull())
            richText = toRichText(message.getContent(), m_Smileys, m_SmileysSize);
        return richText;
    }
    case PlainTextRole:
        return message.getContent();
    case MessageIdRole:
        return message.getId();
    case SenderRole:
        return message.getSender();
    case LocalTimestampRole:
        return message.getLocalTimestamp();
    case UtcTimestampRole:
        return message.getUtcTimestamp();
    case DirectionRole:
        return int(message.getDirection());
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> ChatModel::roleNames() const
{
    // Built once, on the first call by any instance, and shared by all of them; the result does
    // not depend on the conversation.
    static const QHash<int, QByteArray> names = [this] {
        QHash<int, QByteArray> all = QAbstractListModel::roleNames();
        all.insert(MessageIdRole, "messageId");
        all.insert(SenderRole, "sender");
        all.insert(LocalTimestampRole, "timestamp");
        all.insert(UtcTimestampRole, "utcTimestamp");
        all.insert(DirectionRole, "direction");
        all.insert(PlainTextRole, "plainText");
        return all;
    }();
    return names;
}

QString ChatModel::toRichText(const QString &plainText, const Smileys *smileys,
                              const QSize &smileysSize)
{
    return ChatRichText::fromPlainText(plainText, smileys, smileysSize);
}

void ChatModel::appendMessage(const Message &message)
{
    insertMessages({message}, true);
}

// Messages the model holds already (by id) are dropped; the rest join the
// end of the model as one insertion, in the order given.
void ChatModel::insertMessages(const QVector<Message> &messages, bool announce)
{
    QVector<Message> fresh;
    fresh.reserve(messages.size());
    for (const Message &message : messages) {
        // Messages without an id cannot be recognised again and are let through each time. Ids are
        // recorded during the loop, so a duplicate within the same batch is dropped too.
        if (!message.getId().isEmpty()) {
            if (m_Ids.contains(message.getId()))
                continue;
            m_Ids.insert(message.getId());
        }
        fresh.append(message);
    }
    if (fresh.isEmpty())
        return;
    // The row search needs the block's earliest and latest time at its ends. The stable sort
    // leaves messages with equal times in the order given.
    std::stable_sort(fresh.begin(), fresh.end(), [](const Message &a, const Message &b) {
        return a.getUtcTimestamp() < b.getUtcTimestamp();
    });
    const int first = insertionRow(fresh);
    beginInsertRows(QModelIndex(), first, first + fresh.size() - 1);
    // Both lists get their empty slots at the same row between the begin and end calls, so data()
    // finds matching entries as soon as views ask for the new rows.
    m_Messages.insert(first, fresh.size(), Message());
    m_RichTexts.insert(first, fresh.size(), QString());
    std::copy(fresh.cbegin(), fresh.cend(), m_Messages.begin() + first);
    endInsertRows();
    // Signals go out after the insertion is complete, so a receiver already sees the messages in
    // the model. The loop runs over the local copy, which stays intact if a receiver changes the
    // model.
    for (const Message &message : qAsConst(fresh)) {
        if (message.getDirection() == Message::Incoming)
            noteIncoming(message, announce);
        if (announce)
            emit messageAdded(message);
    }
}

// The block goes where it keeps the model in time order when it fits
// between two neighbours; a block that would interleave goes last.
int ChatModel::insertionRow(const QVector<Message> &sortedBlock) const
{
    const auto later = [](const QDateTime &time, const Message &message) {
        return time < message.getUtcTimestamp();
    };
    // Finds the first message later than the start of the block, so the block lands behind
    // messages of equal time. With 10, 20, 30 in the model, a block from 21 to 25 goes to row 2. A
    // block from 15 to 25 would have to enclose the 20 and goes to row 3, the end.
    const auto at = std::upper_bound(m_Messages.cbegin(), m_Messages.cend(),
                                     sortedBlock.first().getUtcTimestamp(), later);
    if (at == m_Messages.cend() || !(at->getUtcTimestamp() < sortedBlock.last().getUtcTimestamp()))
        return int(at - m_Messages.cbegin());
    return m_Messages.size();
}

void ChatModel::noteIncoming(const Message &message, bool unread)
{
    // Only announced messages count as unread; fetched history does not raise the count.
    if (unread) {
        m_UnreadIds.insert(message.getId());
        emit unreadMessageCountChanged();
    }
    // The time only moves forward, so loading older history does not set it back.
    if (!m_LastMessageReceived.isValid() || m_LastMessageReceived < message.getUtcTimestamp()) {
        m_LastMessageReceived = message.getUtcTimestamp();
        emit lastMessageReceivedChanged();
    }
}

void ChatModel::appendMessagesByAge(Controllers::HistoryLinkItems::HistoryLink age)
{
    Link::ServerLink *server = Link::ServerLink::of(this);
    if (!server) {
        LOG_ERROR << "Chat history of " << m_ConversationId << " not fetched: no server";
        // Reported by the same signal as a refusal from the server, so callers need to handle only
        // one kind of failure.
        emit historyFetchFailed(Link::ServerLink::NotServed, QStringLiteral("No server"));
        return;
    }
    server->send(this, Link::Requests::FetchChatHistory{m_ConversationId, age},
                 [this](const Link::Requests::FetchChatHistory::Reply &reply) {
                     if (!reply.ok()) {
                         LOG_WARNING << "Chat history of " << m_ConversationId
                                     << " not fetched: " << reply.code() << " "
                                     << reply.errorText();
                         emit historyFetchFailed(reply.code(), reply.errorText());
                         return;
                     }
                     const QJsonArray messages = reply.messages();
                     QVector<Message> history;
                     history.reserve(messages.size());
                     for (const QJsonValue &value : messages)
                         history.append(messageFromJson(value.toObject()));
                     // The size difference counts what was really added: of 50 fetched messages
                     // with 20 already held, 30 are reported. Passing false to insertMessages
                     // keeps history from being announced.
                     const int before = m_Messages.size();
                     insertMessages(history, false);
                     emit historyFetched(m_Messages.size() - before);
                 });
}

void ChatModel::setMessagesRead(const QDateTime &localLastVisible)
{
    if (m_UnreadIds.isEmpty())
        return;
    // Message times are in UTC, so the local limit is converted first. An invalid limit marks all
    // unread messages as read.
    const QDateTime upTo = localLastVisible.toUTC();
    int read = 0;
    for (const Message &message : qAsConst(m_Messages)) {
        if (m_UnreadIds.contains(message.getId())
            && (!upTo.isValid() || message.getUtcTimestamp() <= upTo)) {
            m_UnreadIds.remove(message.getId());
            ++read;
        }
    }
    // Nothing became read, so neither a signal nor a request is due.
    if (!read)
        return;
    // The local count drops without waiting for the server; a failed request is only logged and
    // the messages stay read here.
    emit unreadMessageCountChanged();
    if (Link::ServerLink *server = Link::ServerLink::of(this)) {
        server->send(this, Link::Requests::DismissUnreadMessages{m_ConversationId},
                     [this](const Link::Requests::DismissUnreadMessages::Reply &reply) {
                         if (!reply.ok())
                             LOG_WARNING << "Unread messages of " << m_ConversationId
                                         << " not dismissed: " << reply.code() << " "
                                         << reply.errorText();
                     });
    }
}

void ChatModel::deleteHistory()
{
    Link::ServerLink *server = Link::ServerLink::of(this);
    if (!server) {
        LOG_ERROR << "Chat history of " << m_ConversationId << " not deleted: no server";
        emit deleteHistoryFailed(Link::ServerLink::NotServed, QStringLiteral("No server"));
        return;
    }
    server->send(this, Link::Requests::DeleteChatHistory{m_ConversationId},
                 [this](const Link::Requests::DeleteChatHistory::Reply &reply) {
                     if (!reply.ok()) {
                         LOG_WARNING << "Chat history of " << m_ConversationId
                                     << " not deleted: " << reply.code() << " "
                                     << reply.errorText();
                         emit deleteHistoryFailed(reply.code(), reply.errorText());
                         return;
                     }
                     // The messages go only after the server has confirmed; on failure the model
                     // is left as it was.
                     clearMessages();
                 });
}

void ChatModel::clearMessages()
{
    // Remembered before the set is emptied, because the signal has to wait until the reset is
    // finished.
    const bool hadUnread = !m_UnreadIds.isEmpty();
    beginResetModel();
    m_Messages.clear();
    m_RichTexts.clear();
    // Forgetting the ids lets the same messages be inserted again later.
    m_Ids.clear();
    m_UnreadIds.clear();
    endResetModel();
    if (hadUnread)
        emit unreadMessageCountChanged();
}

void ChatModel::setSmileysSize(const QSize &size)
{
    if (size == m_SmileysSize)
        return;
    m_SmileysSize = size;
    // Without rows there is nothing to render again, and the last index below would be invalid.
    if (m_Messages.isEmpty())
        return;
    // Nulling the cache makes data() render each row with the new size when it is next shown. Only
    // the display role is reported as changed, since the plain text does not depend on the size.
    m_RichTexts.fill(QString());
    emit dataChanged(index(0), index(m_Messages.size() - 1), {Qt::DisplayRole});
}

} // namespace Models
} // namespace Kelvo
