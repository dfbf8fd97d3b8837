#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

namespace Kelvo {
namespace Controllers {
class CommunicationSession;
}
namespace Sessions {
class SessionManagerBase;
}
} // namespace Kelvo
namespace Models {
namespace Chat {
class MessageModel;
class SortedMessageModel;
} // namespace Chat
} // namespace Models
namespace Providers {
class Factory;
}

namespace Utils {
namespace Communications {

// The conversation of one communication session: its message model and the
// sorted view QML shows, the history links, the unsent text of the input,
// sending, a refused message's way back into the input, and deleting the
// history.
class SessionChat : public QObject
{
    Q_OBJECT

public:
    SessionChat(Kelvo::Controllers::CommunicationSession *session,
                Kelvo::Sessions::SessionManagerBase *sessionManager, Providers::Factory *factory,
                QObject *parent);

    // The conversation itself (unsorted); null without a chat.
    Models::Chat::MessageModel *messageModel() const { return m_MessageModel; }
    // The sorted view of the conversation; null without a chat.
    QObject *sortedMessageModel() const;
    QObject *historyLinksModel() const { return m_HistoryLinksModel; }
    // Takes the conversation model over (the previous one is deleted) and
    // publishes a new sorted view of it.
    void setMessageModel(Models::Chat::MessageModel *model);
    void setHistoryLinksModel(QObject *model);
    // Both models go once the events under way are done (the chat ended).
    void dropMessageModel();
    bool lastEventIsFileTransfer() const;
    QString inputText() const { return m_InputText; }
    void setInputText(const QString &text) { m_InputText = text; }
    void sendMessage(const QString &text);
    // The server refused a message: its text goes back to an empty input.
    void onMessageSendingFailed(const QString &text);
    // Asks (unless the user said not to) and deletes the history.
    void deleteHistory();
    void deleteHistoryAccepted(bool accepted, bool dontAskAgain);
    void setHistoryAgeSelected(int historyLink);
    void removeAllFileTransfers();

signals:
    // A new model was taken over, before its sorted view is published.
    void messageModelAdopted(Models::Chat::MessageModel *model);
    void messageModelChanged(QObject *model);
    void historyLinksModelChanged(QObject *model);
    void inputTextRestored(const QString &text);
    // A message or a file came in.
    void incomingMessage();

private:
    QPointer<Kelvo::Controllers::CommunicationSession> m_Session;
    QPointer<Kelvo::Sessions::SessionManagerBase> m_SessionManager;
    QPointer<Providers::Factory> m_Factory;
    Models::Chat::MessageModel *m_MessageModel = nullptr;
    Models::Chat::SortedMessageModel *m_SortedMessageModel = nullptr;
    QPointer<QObject> m_HistoryLinksModel;
    QString m_InputText;
};

} // namespace Communications
} // namespace Utils
