#pragma once

#include "kelvo/controllers/history_link_items.h"
#include "kelvo/kelvo_export.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QDateTime>
#include <QtCore/QSize>
#include <QtCore/QVector>

namespace Kelvo {
namespace Models {

// The messages of one chat conversation, oldest first.
class KELVO_EXPORT ChatModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role {
        MessageIdRole = Qt::UserRole + 1,
        SenderRole,
        TextRole,
        TimestampRole,
        OutgoingRole
    };
    Q_ENUM(Role)

    struct Message
    {
        QString id;
        QString senderJid;
        QString text;
        QDateTime timestamp;
        bool outgoing = false;
    };

    // conversationId names the conversation in requests to the server.
    explicit ChatModel(const QString &conversationId, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Adds a message in time order; a message already in the model is not added again.
    void appendMessage(const Message &message);
    // Asks the server for the history back to the chosen age (the conversation id
    // names the peer); historyFetched or historyFetchFailed follows.
    void appendMessagesByAge(Kelvo::Controllers::HistoryLinkItems::HistoryLink age);
    QSize smileysSize() const { return m_SmileysSize; }
    void setSmileysSize(const QSize &size);

signals:
    // The view should tell the user how to add people to the chat.
    void showAddUsersInfo();
    // added: how many messages the history brought that the model did not have.
    void historyFetched(int added);
    void historyFetchFailed(int code, QString text);

private:
    const QString m_ConversationId;
    QVector<Message> m_Messages;
    QSize m_SmileysSize;
};

} // namespace Models
} // namespace Kelvo
