#include "kelvo/models/chat_model.h"

#include "../sim/server.h"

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
    beginInsertRows(QModelIndex(), m_Messages.size(), m_Messages.size());
    m_Messages.append(message);
    endInsertRows();
}

void ChatModel::appendMessagesByAge(Controllers::HistoryLinkItems::HistoryLink age)
{
    Sim::Server::instance().record(
        QStringLiteral("fetchChatHistory"),
        {{QStringLiteral("conversation"), m_ConversationId}, {QStringLiteral("age"), age}});
}

void ChatModel::setSmileysSize(const QSize &size)
{
    m_SmileysSize = size;
}

} // namespace Models
} // namespace Kelvo
