/*
 * Offers views a single list whose rows live in other models, so the class keeps only what those
 * lack: names, the typing text, the history age and a cache of role names. Private helpers
 * translate a row into a Location and read through it, while the public slots carry the sources'
 * changes back to the views. After construction the owner passes in participants and sharing
 * sessions, whose events go straight to the info model and return as rows. The chat and transfer
 * models belong to others and may disappear at any time, so they are held in QPointer and checked
 * before use.
 */
#pragma once

#include <kelvo/controllers/history_link_items.h>
#include <kelvo/data/ft_adapter.h>
#include <kelvo/data/message_data.h>
#include <kelvo/utils/shared_pointer.h>

#include <QtCore/QAbstractListModel>
#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QPointer>

namespace Kelvo {
namespace Contacts {
class Contacts;
class IContact;
} // namespace Contacts
namespace Models {
class ChatModel;
class CommsSessionParticipants;
class FTModel;
} // namespace Models
namespace Webcollab {
class WebcollabExternal;
class WebcollabNew;
} // namespace Webcollab
} // namespace Kelvo

namespace Utils {
class ClientServices;
}

namespace Models {
namespace Chat {

class ChatInfoModel;

// The rows of one chat conversation merged into one list: the chat model's
// messages, the information lines, the file transfers and, last, the
// history-selection row. Adds the kind of row, its date, the sender's name,
// avatar and contact, and keeps the typing notice.
class MessageModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(
        QString typingNotification READ getTypingNotification NOTIFY typingNotificationChanged)
    Q_PROPERTY(
        QDateTime lastMessageReceived READ getLastMessageReceived NOTIFY lastMessageReceivedChanged)
    Q_PROPERTY(int unreadMessageCount READ getUnreadMessageCount NOTIFY unreadMessageCountChanged)
    Q_PROPERTY(int maxMessageLength READ getMaxMessageLength CONSTANT)
    // The chat's smileys (a list model with replaceSmileysAndEmojis); null without.
    Q_PROPERTY(QObject *smileys READ getSmileys CONSTANT)
    Q_PROPERTY(Kelvo::Controllers::HistoryLinkItems::HistoryLink currentHistoryAge READ
                   getCurrentHistoryAge WRITE setCurrentHistoryAge NOTIFY currentHistoryAgeChanged)

public:
    // Returned as a plain int under ItemTypeRole, so a view that compares with numbers depends on
    // these values.
    enum ItemType {
        TypeChatMessage = 0,
        TypeInfoMessage = 1,
        TypeFileTransfer = 2,
        TypeAttachment = 3,
        TypeHistorySelection = 4
    };
    Q_ENUM(ItemType)

    enum Role {
        // Roles up to AttachmentRole are also asked of the source models under the same number, so
        // these values must match theirs; ChatInfoModel, for one, has 290, 291 and 313 too.
        SenderRole = 289,
        LocalTimeRole = 290,
        UtcTimeRole = 291,
        DirectionRole = 294,
        PlainTextRole = 313,
        AttachmentRole = 338,
        // From here on the roles are answered by this model and not passed on. A source role with
        // one of these numbers cannot be reached through it.
        AvatarIdRole = 260,
        DateStringRole = 293,
        ItemTypeRole = 317,
        ContactRole = 326
    };

    // services: whose configuration limits the files; may be null (no limit known).
    MessageModel(Kelvo::Models::ChatModel *chatModel, Kelvo::Models::FTModel *ftModel,
                 QObject *session, Kelvo::Utils::SharedPointer<Kelvo::Contacts::Contacts> contacts,
                 QObject *parent, const Utils::ClientServices *services = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Empty while nobody is typing.
    QString getTypingNotification() const { return m_TypingNotification; }
    QDateTime getLastMessageReceived() const;
    int getUnreadMessageCount() const;
    int getMaxMessageLength() const { return m_MaxMessageLength; }
    QObject *getSmileys() const;
    Kelvo::Controllers::HistoryLinkItems::HistoryLink getCurrentHistoryAge() const
    {
        return m_CurrentHistoryAge;
    }
    // Setting the current age again does nothing; a new one makes both source models load their
    // history.
    void setCurrentHistoryAge(Kelvo::Controllers::HistoryLinkItems::HistoryLink age);

    void setParticipants(Kelvo::Models::CommsSessionParticipants *participants);
    // With skipSharer the closing of the room is still noted in the chat, but changes of the
    // sharer are not.
    void connectWebcollabSignals(Kelvo::Webcollab::WebcollabNew *webcollab, bool skipSharer);
    void connectExternalWebcollabSignal(Kelvo::Webcollab::WebcollabExternal *webcollab);
    void disconnectWebcollabSignals(Kelvo::Webcollab::WebcollabNew *webcollab);
    // Whether the newest event of the conversation is a transfer that asks for a notice.
    bool shouldNotifyFileTransfer() const;
    // Cuts the file-transfer model off both ways and removes its rows.
    void unsetFtModel();
    // Stays owned by this model, so callers must not delete it.
    ChatInfoModel *getChatInfoModel() const { return m_ChatInfoMessageModel; }

    // The time of the newest message the user can see (local time).
    Q_INVOKABLE void lastVisibleDateChanged(const QDateTime &localLastVisibleTime);
    Q_INVOKABLE bool isFileSizeTooLarge(qint64 size, bool outgoing) const;

public slots:
    void deleteHistory();
    void typersChanged(const QStringList &typers);
    void onFtRejectedByExtension();
    void onNoResourcesSupportingFileTransferFound();
    // Each "AboutToBe" slot opens a change that its partner below closes. Both must run, in this
    // order and with no other row change between them, as QAbstractItemModel demands.
    void onChatModelRowsAboutToBeInserted(const QModelIndex &parent, int start, int end);
    void onChatModelRowsInserted();
    void onChatModelRowsAboutToBeRemoved(const QModelIndex &parent, int start, int end);
    void onChatModelRowsRemoved();
    void onSourceModelAboutToBeReset();
    void onSourceModelReset();
    void onChatMessageAdded(const Kelvo::Data::Message::Data &msg);
    void onChatModelDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                                const QVector<int> &roles);
    void onFtModelRowsAboutToBeInserted(const QModelIndex &parent, int start, int end);
    void onFtModelRowsInserted();
    void onFtModelRowsAboutToBeRemoved(const QModelIndex &parent, int start, int end);
    void onFtModelRowsRemoved();
    void onInfoModelRowsAboutToBeInserted(const QModelIndex &parent, int start, int end);
    void onInfoModelRowsInserted();
    void onVideoCallDowngraded();

signals:
    // The sender is handed on as the message holds it, without the name lookup used for
    // SenderRole.
    void incomingMessage(QString message, QString sender);
    void incomingFTMessage(QString sender, QString fileName, qint64 fileSize);
    void outgoingMessage(QString message);
    void typingNotificationChanged();
    void lastMessageReceivedChanged();
    void unreadMessageCountChanged();
    void currentHistoryAgeChanged(int age);

protected slots:
    void addFiletransfer(Kelvo::Data::FTAdapter *ft);
    // QML passes a transfer's transferId.
    void openFileClicked(const QVariant &id);
    void showFileInFolderClicked(const QVariant &id);
    void onFileTransferRejected(Kelvo::Data::FTAdapter::RejectReason reason);
    void onFileTransferPartial(Kelvo::Data::FTAdapter::PartialReason reason);
    void participantNameChanged(int contactId, const QString &newName);

private:
    // The first four stand in the order of the sections in the list. locate() and the offsets in
    // the row slots rely on that order, so a new section means changing them together.
    enum class Source { Chat, Info, Transfer, HistorySelection, None };
    // The default value means that no such row exists. The history row keeps -1 as well, since no
    // model stands behind it.
    struct Location
    {
        Source source = Source::None;
        int row = -1;
    };

    Location locate(int row) const;
    int chatCount() const;
    int infoCount() const;
    int transferCount() const;
    QVariant sourceData(const Location &where, int role) const;
    QVariant messageData(const Location &where, int role) const;
    Kelvo::Contacts::IContact *contactOf(const QString &address) const;
    QString nameOf(const QString &address) const;
    QString senderName(const Location &where) const;
    QString ownName() const;
    void connectChatModel();
    void connectInfoModel();
    void connectFtModel();
    void addNotice(const QString &text, bool showReadMoreLink = false);
    Kelvo::Data::FTAdapter *findTransfer(const QVariant &id) const;

    QPointer<Kelvo::Models::ChatModel> m_ChatModel;
    // Set in the constructor and a child of this object, so unlike the other two models it is used
    // without null checks.
    ChatInfoModel *m_ChatInfoMessageModel;
    QPointer<Kelvo::Models::FTModel> m_FtModel;
    Kelvo::Utils::SharedPointer<Kelvo::Contacts::Contacts> m_Contacts;
    QPointer<const Utils::ClientServices> m_Services;
    QPointer<Kelvo::Models::CommsSessionParticipants> m_Participants;
    // Session names by contact id, filled by setParticipants() and updated on renames. Entries are
    // not removed when someone leaves, so that person's earlier messages keep the name.
    QHash<int, QString> m_ParticipantNames;
    int m_MaxMessageLength;
    // Fixed at construction, as rowCount() adds the row without announcing it; changing it later
    // would need an insert or remove signal.
    bool m_HasHistorySelection;
    Kelvo::Controllers::HistoryLinkItems::HistoryLink m_CurrentHistoryAge;
    QString m_OwnName;
    QString m_TypingNotification;
    // Built on the first call of the const roleNames(), hence mutable. Empty means not built yet,
    // and clearing it forces a new build.
    mutable QHash<int, QByteArray> m_RoleNames;
};

} // namespace Chat
} // namespace Models
