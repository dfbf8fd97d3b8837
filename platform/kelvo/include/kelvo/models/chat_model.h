#pragma once

#include "kelvo/controllers/history_link_items.h"
#include "kelvo/data/message_data.h"
#include "kelvo/kelvo_export.h"
#include "kelvo/models/smileys.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QSize>
#include <QtCore/QVector>

namespace Kelvo {
namespace Models {

// The messages of one chat conversation, oldest first as long as the server's
// answers allow (a history block that would interleave with the messages
// held goes last; views sort by time). Role 0 is rich text made from the
// escaped body (with the smileys' pictures, when the model has smileys, at
// the smileys size), made when it is first asked for; role 313 is the body
// as sent.
class KELVO_EXPORT ChatModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int unreadMessageCount READ getUnreadMessageCount NOTIFY unreadMessageCountChanged)
    Q_PROPERTY(
        QDateTime lastMessageReceived READ getLastMessageReceived NOTIFY lastMessageReceivedChanged)
public:
    enum Role {
        MessageIdRole = 288,
        SenderRole = 289,
        LocalTimestampRole = 290,
        UtcTimestampRole = 291,
        DirectionRole = 294,
        PlainTextRole = 313
    };
    Q_ENUM(Role)

    using Message = Data::Message::Data;

    // conversationId is the peer's address; it names the conversation in
    // requests. smileys (may be null) are the chat's, owned elsewhere.
    explicit ChatModel(const QString &conversationId, Smileys *smileys = nullptr,
                       QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString getConversationId() const { return m_ConversationId; }
    // Adds a message; one whose id the model holds already is dropped.
    void appendMessage(const Message &message);
    // Asks the server for the history back to the chosen age; the messages
    // the model lacks arrive as one insertion, then historyFetched follows,
    // or historyFetchFailed.
    void appendMessagesByAge(Kelvo::Controllers::HistoryLinkItems::HistoryLink age);
    QVector<Message> getMessages() const { return m_Messages; }
    int getUnreadMessageCount() const { return m_UnreadIds.size(); }
    // The time of the newest incoming message (UTC), invalid without one.
    QDateTime getLastMessageReceived() const { return m_LastMessageReceived; }
    // The user has seen every message up to this local time: the unread ones
    // up to it are read and the server is told.
    void setMessagesRead(const QDateTime &localLastVisible);
    // Asks the server to delete the conversation's history; the rows go when
    // it agrees, deleteHistoryFailed follows a refusal.
    void deleteHistory();
    Smileys *getSmileys() const { return m_Smileys; }
    QSize smileysSize() const { return m_SmileysSize; }
    // The pictures' size in role 0; a change remakes the texts shown.
    void setSmileysSize(const QSize &size);

    // The display text of a body: escaped, then smileys (when given) and
    // http/https links.
    static QString toRichText(const QString &plainText, const Smileys *smileys = nullptr,
                              const QSize &smileysSize = QSize());

signals:
    // The view should tell the user how to add people to the chat.
    void showAddUsersInfo();
    void messageAdded(Kelvo::Data::Message::Data msg);
    void unreadMessageCountChanged();
    void lastMessageReceivedChanged();
    // added: how many messages the history brought that the model did not have.
    void historyFetched(int added);
    void historyFetchFailed(int code, QString text);
    void deleteHistoryFailed(int code, QString text);

private:
    void insertMessages(const QVector<Message> &messages, bool announce);
    int insertionRow(const QVector<Message> &sortedBlock) const;
    void noteIncoming(const Message &message, bool unread);
    void clearMessages();

    const QString m_ConversationId;
    QVector<Message> m_Messages;
    // Made on first use; a null entry is not made yet.
    mutable QVector<QString> m_RichTexts;
    QSet<QString> m_Ids;
    QSet<QString> m_UnreadIds;
    QDateTime m_LastMessageReceived;
    const QPointer<Smileys> m_Smileys;
    // Until a view chooses, the size the chat view uses.
    QSize m_SmileysSize{15, 15};
};

} // namespace Models
} // namespace Kelvo
