#pragma once

#include "Utils/Services/prompts.h"

#include <kelvo/utils/shared_pointer.h>

#include <QXmppDataForm.h>

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>

class NotificationManager;

namespace Dialogs {
class ConfigureRoom;
} // namespace Dialogs

namespace Kelvo {
namespace Contacts {
class Contacts;
class IContact;
} // namespace Contacts
namespace Controllers {
class ChatInterface;
class CommunicationSession;
class XmppChat;
} // namespace Controllers
namespace Sessions {
class SessionManagerBase;
}
} // namespace Kelvo
namespace Providers {
class Factory;
}
namespace QML {
class CommunicationNotification;
}

namespace Utils {

class ClientServices;
class CommunicationSessionUiData;
namespace Sounds {
class IncomingMessagePlayer;
}

// The chat side of the communications window manager: whether an incoming
// chat gets a toast, only the incoming-message sound or nothing; the
// conversation models of every session with a chat; the guest and My Room
// toasts; the chat layer's error messages; the chat-room flows: one
// configuration dialog per room, room passwords, deletion and the server's
// refusals.
class WindowManagerChatHelper : public QObject
{
    Q_OBJECT

public:
    using ContactPtr = Kelvo::Utils::SharedPointer<Kelvo::Contacts::IContact>;
    // The toasts hold contacts by shared pointer; the library owns its contacts.
    static ContactPtr unowned(Kelvo::Contacts::IContact *contact);

    // services: where the messages are told (its prompts); none without them.
    WindowManagerChatHelper(NotificationManager *notificationManager,
                            const ClientServices *services, QObject *parent);

    bool Initialize(Kelvo::Contacts::Contacts *contacts,
                    Kelvo::Sessions::SessionManagerBase *session, Providers::Factory *factory);

    // The toast type (a QML::CommunicationNotification::NotificationType) for a chat.
    static int getChatNotificationType(CommunicationSessionUiData *uiData);
    // A one-to-one chat whose toast would only announce messages.
    static bool isPlainChatNotification(CommunicationSessionUiData *uiData);

    void playIncomingMessageSound();
    // Builds the conversation models of the session; false without session or chat.
    bool setChatInComWin(CommunicationSessionUiData *uiData);
    void showChatNotification(CommunicationSessionUiData *uiData, bool suppressToast,
                              bool playSoundWhenSuppressed);
    void showGuestNotification(CommunicationSessionUiData *uiData,
                               Kelvo::Contacts::IContact *contact, bool isGuest,
                               bool suppressToast);
    // The open configuration dialog of the room; null when there is none.
    Dialogs::ConfigureRoom *roomConfigWindow(const QString &roomJid) const;
    int roomConfigWindowCount() const { return m_RoomConfigWindows.size(); }

signals:
    // The user took up a chat toast: the session's UI is to be shown.
    void chatAccepted(Kelvo::Controllers::CommunicationSession *session, bool forceShowWindow);
    // A project room was made: the rooms list is to be shown.
    void projectRoomCreated();
    void passwordEntered(const QString &roomJid, const QString &password);
    void passwordEnterCanceled(const QString &roomJid);
    void roomConfigured(const QString &roomJid, const QXmppDataForm &configuration);

public slots:
    void showUCaaSMyRoomNotification(Kelvo::Contacts::IContact *uCaaSMyRoomContact);
    void failedToAddContacts(const QStringList &contactNames);
    void onMessageSendingFailed();
    // Room flows.
    void xmppRoomConfigReceived(const QString &roomJid, const QXmppDataForm &configuration,
                                Kelvo::Controllers::XmppChat *chat);
    void roomConfigAccepted(const QString &roomJid, const QXmppDataForm &configuration,
                            bool createMode);
    void roomConfigDestroyed(QObject *window);
    // reason: a Kelvo::Controllers::ChatError::ChatRoomJoinError.
    void handleAuthFailError(const QString &roomJid, int reason);
    void deleteRoom(const QString &roomJid, const QString &roomName);
    void roomDestructionFailed();
    void roomConfigurationForbidden();
    void onMemberListReceived(const QString &roomJid, const QStringList &members);

protected slots:
    void chatNotificationAccepted();

private:
    bool isChatNotificationHidden() const;
    QString configText(int item) const;
    void connectToast(CommunicationSessionUiData *uiData, Kelvo::Controllers::ChatInterface *chat,
                      QML::CommunicationNotification *toast);
    bool alwaysOnTop() const;
    Kelvo::Utils::SharedPointer<Kelvo::Contacts::Contacts> sharedContacts() const;
    Dialogs::ConfigureRoom *createRoomConfigWindow(const QString &roomJid,
                                                   const QXmppDataForm &configuration,
                                                   Kelvo::Controllers::XmppChat *chat);
    void closeWithHelper(QWidget *window);
    // Through the record's prompts; null without them.
    QWidget *showMessage(Prompts::Kind kind, const QString &title, const QString &text);

    QPointer<NotificationManager> m_NotificationManager;
    QPointer<const ClientServices> m_Services;
    QPointer<Kelvo::Contacts::Contacts> m_Contacts;
    QPointer<Kelvo::Sessions::SessionManagerBase> m_Session;
    Sounds::IncomingMessagePlayer *m_IncomingMessagePlayer = nullptr;
    QPointer<Providers::Factory> m_Factory;
    // The open configuration dialogs by room, and each dialog's room: a
    // dialog being destroyed is known only as a QObject.
    QHash<QString, QPointer<Dialogs::ConfigureRoom>> m_RoomConfigWindows;
    QHash<QObject *, QString> m_RoomConfigRooms;
};

} // namespace Utils
