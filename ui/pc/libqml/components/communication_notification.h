#pragma once

#include "libqml/window/window.h"

namespace QML {

// A toast announcing an incoming call, chat, file transfer, share or a guest
// or colleague asking to join a room; its content depends on its type.
class CommunicationNotification : public Window
{
    Q_OBJECT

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

    CommunicationNotification(NotificationType type, QWindow *parent = nullptr);

    NotificationType getType() const;

private:
    NotificationType m_Type;
};

} // namespace QML
