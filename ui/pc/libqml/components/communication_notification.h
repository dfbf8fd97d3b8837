#pragma once

#include "libqml/window/window.h"

#include <kelvo/utils/shared_pointer.h>

#include <QtCore/QPoint>
#include <QtCore/QPointer>

namespace Kelvo {
namespace Contacts {
class IContact;
}
} // namespace Kelvo
namespace Utils {
class CommunicationSessionUiData;
}

namespace QML {

// A toast announcing an incoming call, chat, file transfer, share or a guest
// or colleague asking to join a room: a frameless window, always on top,
// whose QML content depends on its type.
class CommunicationNotification : public Window
{
    Q_OBJECT
    Q_PROPERTY(QObject *session READ getSession CONSTANT)
    Q_PROPERTY(NotificationType type READ getType CONSTANT)
    Q_PROPERTY(QPoint mousePos READ getMousePos)
    Q_PROPERTY(QObject *contact READ getContact NOTIFY guestContactChanged)
    Q_PROPERTY(QObject *uCaaSMyRoomContact READ getUCaaSMyRoomContact CONSTANT)
    Q_PROPERTY(QObject *commsSessionUiHelper READ getCommsSessionUiHelper CONSTANT)
    Q_PROPERTY(bool isGuest READ isGuest CONSTANT)

public:
    enum NotificationType {
        CallNotification = 0,
        ChatNotification = 1,
        FiletransferNotification = 2,
        GuestNotification = 3,
        UCaaSMyRoomNotification = 4,
        ShareNotification = 5
    };
    Q_ENUM(NotificationType)

    using ContactPtr = Kelvo::Utils::SharedPointer<Kelvo::Contacts::IContact>;

    CommunicationNotification(Utils::CommunicationSessionUiData *uiData, NotificationType type,
                              QObject *commsSessionUiHelper,
                              const ContactPtr &uCaaSMyRoomContact = ContactPtr());

    // Loads the QML of the type; a type without one loads an empty address.
    void loadTypeQml();
    void setGuestContact(const ContactPtr &contact, bool isGuest);

    QObject *getSession() const;
    NotificationType getType() const;
    QPoint getMousePos() const;
    QObject *getContact() const;
    QObject *getUCaaSMyRoomContact() const;
    QObject *getCommsSessionUiHelper() const;
    bool isGuest() const;
    // The contacts as the library holds them, for the manager's look-ups.
    ContactPtr guestContact() const { return m_GuestContact; }
    ContactPtr uCaaSMyRoomContact() const { return m_UCaaSMyRoomContact; }

    static QString qmlFileOf(int type);

signals:
    void guestContactChanged();
    void uCaaSMyRoomNotificationAccepted(QObject *contact);

private:
    QPointer<Utils::CommunicationSessionUiData> m_UiData;
    NotificationType m_Type;
    ContactPtr m_GuestContact;
    ContactPtr m_UCaaSMyRoomContact;
    QPointer<QObject> m_CommsSessionUiHelper;
    bool m_IsGuest = true;
};

} // namespace QML
