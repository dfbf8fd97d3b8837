#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

class NotificationManager;

namespace Kelvo {
namespace Contacts {
class Contacts;
}
namespace Controllers {
class CommunicationSession;
}
namespace Sessions {
class SessionManagerBase;
}
} // namespace Kelvo
namespace Providers {
class Factory;
}

namespace Utils {

class CommunicationSessionUiData;

// The chat side of the communications window manager: chat toasts, the
// incoming-message sound and the chat-room dialogs. One per session, a child
// of the manager. Chat toasts and sounds are not built yet: each request
// logs, naming the session, that nothing is shown or played.
class WindowManagerChatHelper : public QObject
{
    Q_OBJECT

public:
    WindowManagerChatHelper(NotificationManager *notificationManager, QObject *parent);

    bool Initialize(Kelvo::Contacts::Contacts *contactsManager,
                    Kelvo::Sessions::SessionManagerBase *session, Providers::Factory *factory);
    // The session's chat is shown in its tab or window.
    void setChatInComWin(CommunicationSessionUiData *uiData);
    // A chat toast that only announces messages (no file, room or share invitation).
    bool isPlainChatNotification(CommunicationSessionUiData *uiData) const;
    void showChatNotification(CommunicationSessionUiData *uiData, bool inShare,
                              bool waitForShareEnd);
    void playIncomingMessageSound(CommunicationSessionUiData *uiData);

signals:
    // The user took up a chat toast: the session's UI is to be shown.
    void chatAccepted(Kelvo::Controllers::CommunicationSession *session, bool forceShowWindow);
    void failedToAddContacts(const QString &contacts);
    // A project room was made: the rooms list is to be shown.
    void projectRoomCreated();

private:
    QPointer<NotificationManager> m_NotificationManager;
    QPointer<Kelvo::Contacts::Contacts> m_ContactsManager;
    QPointer<Kelvo::Sessions::SessionManagerBase> m_Session;
    QPointer<Providers::Factory> m_ProvidersFactory;
};

} // namespace Utils
