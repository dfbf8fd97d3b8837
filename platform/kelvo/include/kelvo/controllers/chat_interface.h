#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace Kelvo {
namespace Models {
class ChatModel;
}

namespace Controllers {

// The chat of one communication session: its room address, whether it is a
// group chat or a broadcast, the user's own affiliation in the room (a
// Data::CommsSessionParticipant::ChatAffiliation), the conversation and who
// is typing in it.
class KELVO_EXPORT ChatInterface : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString chatId READ getChatId CONSTANT)
    Q_PROPERTY(bool isGroupChat READ isGroupChat CONSTANT)
    Q_PROPERTY(bool isBroadcast READ isBroadcast CONSTANT)
    Q_PROPERTY(int ownAffiliation READ getOwnAffiliation NOTIFY ownAffiliationChanged)
    Q_PROPERTY(QString reason READ reason NOTIFY reasonChanged)
    Q_PROPERTY(QStringList typers READ getTypers NOTIFY typersChanged)
    Q_PROPERTY(int chatType READ getChatType CONSTANT)
    Q_PROPERTY(QString subject READ getSubject NOTIFY subjectChanged)

public:
    struct Info
    {
        QString chatId;
        bool groupChat = false;
        bool broadcast = false;
        int ownAffiliation = 0;
        // A ChatType::Value.
        int chatType = 0;
    };

    explicit ChatInterface(const Info &info, QObject *parent = nullptr);

    QString getChatId() const { return m_Info.chatId; }
    bool isGroupChat() const { return m_Info.groupChat; }
    bool isBroadcast() const { return m_Info.broadcast; }
    int getChatType() const { return m_Info.chatType; }
    // A room's name; empty for other chats.
    QString getSubject() const { return m_Subject; }
    void setSubject(const QString &subject);
    int getOwnAffiliation() const { return m_OwnAffiliation; }
    // Set as the server reports the room's affiliations.
    void setOwnAffiliation(int affiliation);
    // The first incoming text of a chat the peer started; empty for the user's own chats.
    QString reason() const { return m_Reason; }
    void setReason(const QString &reason);
    // The conversation; not owned (it belongs to the session).
    Models::ChatModel *getChatModel() const;
    void setChatModel(Models::ChatModel *model);
    // The number that names the conversation's message store in history queries.
    int getMessageContext() const { return m_MessageContext; }
    void setMessageContext(int context) { m_MessageContext = context; }
    // The addresses of the people typing now.
    QStringList getTypers() const { return m_Typers; }
    void setTyping(const QString &address, bool active);
    // Asks the chat to send text; false when it cannot even be asked.
    virtual bool sendMessage(const QString &text);

signals:
    void ownAffiliationChanged();
    void reasonChanged();
    void subjectChanged();
    void typersChanged(QStringList typers);
    // The chat is over (the session's chat part ended).
    void closed();
    // The server refused the user's access to the chat.
    void authorizationFailed(QString roomJid, int reason);
    void ftRejectedByExtension();
    void noResourcesSupportingFileTransferFound();
    void fileTransferSupportConfirmed();

private:
    const Info m_Info;
    int m_OwnAffiliation;
    QString m_Reason;
    QString m_Subject;
    QPointer<Models::ChatModel> m_ChatModel;
    int m_MessageContext = 0;
    QStringList m_Typers;
};

} // namespace Controllers
} // namespace Kelvo
