#include "communication_notification.h"

namespace QML {

CommunicationNotification::CommunicationNotification(NotificationType type, QWindow *parent)
    : Window(parent)
    , m_Type(type)
{ }

CommunicationNotification::NotificationType CommunicationNotification::getType() const
{
    return m_Type;
}

} // namespace QML
