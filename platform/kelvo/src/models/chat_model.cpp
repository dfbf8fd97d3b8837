#include "kelvo/models/chat_model.h"

#include "../sim/server_link.h"

#include <quor/apache_logger.h>

#include <QtCore/QJsonArray>

#include <algorithm>

namespace Kelvo {
namespace Models {

ChatModel::ChatModel(const QString &conversationId, QObject *parent)
    : QAbstractListModel(parent)
    , m_ConversationId(conversationId)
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
    case Qt::DisplayRole:
    case TextRole:
        return message.text;
    case MessageIdRole:
        return message.id;
    case SenderRole:
        return message.senderJid;
    case TimestampRole:
        return message.timestamp;
    case OutgoingRole:
        return message.outgoing;
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> ChatModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(MessageIdRole, "messageId");
    names.insert(SenderRole, "sender");
    names.insert(TextRole, "text");
    names.insert(TimestampRole, "timestamp");
    names.insert(OutgoingRole, "outgoing");
    return names;
}

void ChatModel::appendMessage(const Message &message)
{
    for (const Message &known : qAsConst(m_Messages)) {
        if (!message.id.isEmpty() && known.id == message.id)
            return;
    }
    auto later = std::upper_bound(
        m_Messages.cbegin(), m_Messages.cend(), message,
        [](const Message &a, const Message &b) { return a.timestamp < b.timestamp; });
    const int row = int(later - m_Messages.cbegin());
    beginInsertRows(QModelIndex(), row, row);
    m_Messages.insert(row, message);
    endInsertRows();
}

void ChatModel::appendMessagesByAge(Controllers::HistoryLinkItems::HistoryLink age)
{
    Sim::ServerLink *server = Sim::ServerLink::of(this);
    if (!server) {
        LOG_ERROR << "Chat history of " << m_ConversationId << " not fetched: no server";
        emit historyFetchFailed(Sim::ServerLink::NotServed, QStringLiteral("No server"));
        return;
    }
    server->send(
        this, QStringLiteral("fetchChatHistory"),
        {{QStringLiteral("peer"), m_ConversationId}, {QStringLiteral("age"), age}},
        [this](const Sim::ServerLink::Reply &reply) {
            if (!reply.ok()) {
                emit historyFetchFailed(reply.code, reply.text);
                return;
            }
            const int before = m_Messages.size();
            const QJsonArray messages = reply.result.value(QStringLiteral("messages")).toArray();
            for (const QJsonValue &value : messages) {
                const QJsonObject message = value.toObject();
                appendMessage(
                    {message.value(QStringLiteral("id")).toString(),
                     message.value(QStringLiteral("from")).toString(),
                     message.value(QStringLiteral("text")).toString(),
                     QDateTime::fromString(message.value(QStringLiteral("time")).toString(),
                                           Qt::ISODateWithMs),
                     message.value(QStringLiteral("outgoing")).toBool()});
            }
            emit historyFetched(m_Messages.size() - before);
        });
}

void ChatModel::setSmileysSize(const QSize &size)
{
    m_SmileysSize = size;
}

} // namespace Models
} // namespace Kelvo
