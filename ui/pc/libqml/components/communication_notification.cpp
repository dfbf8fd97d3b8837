/*
 * Backs a toast window for one communication event and hands its session, contacts and helper to
 * QML. The constructor publishes the session data to the view, loadTypeQml then picks the page by
 * type, and setGuestContact supplies the guest and announces it by signal. The session data and
 * the helper are held through QPointer, so their getters return null once those objects are gone.
 */
#include "communication_notification.h"

#include "Utils/Communications/communication_session_ui_data.h"

#include <kelvo/contacts/i_contact.h>
#include <kelvo/controllers/communication_session.h>

#include <QtGui/QCursor>

namespace QML {

namespace {

const QString kFolder = QStringLiteral("qrc:/windows/Notifications/");

} // namespace

CommunicationNotification::CommunicationNotification(Utils::CommunicationSessionUiData *uiData,
                                                     NotificationType type,
                                                     QObject *commsSessionUiHelper,
                                                     const ContactPtr &uCaaSMyRoomContact)
    : Window(nullptr)
    , m_UiData(uiData)
    , m_Type(type)
    , m_UCaaSMyRoomContact(uCaaSMyRoomContact)
    , m_CommsSessionUiHelper(commsSessionUiHelper)
{
    setFlags(flags() | Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setResizeMode(QQuickView::SizeViewToRootObject);
    // Set before loadTypeQml runs, so that the page's bindings find the name when they are first
    // evaluated.
    setContextProperty(QStringLiteral("commsSessionUiData"), uiData);
}

// Chat, file transfer and share use one page: type 2 gives
// qrc:/windows/Notifications/ChatNotification.qml, as do 1 and 5. A number outside the enum gives
// an empty string.
QString CommunicationNotification::qmlFileOf(int type)
{
    switch (type) {
    case CallNotification:
        return kFolder + QStringLiteral("CallAnswerNotification.qml");
    case ChatNotification:
    case FiletransferNotification:
    case ShareNotification:
        return kFolder + QStringLiteral("ChatNotification.qml");
    case GuestNotification:
        return kFolder + QStringLiteral("GuestNotification.qml");
    case UCaaSMyRoomNotification:
        return kFolder + QStringLiteral("UCaaSMyRoomNotification.qml");
    default:
        return QString();
    }
}

void CommunicationNotification::loadTypeQml()
{
    loadQML(qmlFileOf(m_Type), true);
}

void CommunicationNotification::setGuestContact(const ContactPtr &contact, bool isGuest)
{
    // Both fields are set before the signal, so a slot that calls isGuest() sees the value that
    // belongs to the new contact.
    m_GuestContact = contact;
    m_IsGuest = isGuest;
    emit guestContactChanged();
}

QObject *CommunicationNotification::getSession() const
{
    return m_UiData ? m_UiData->getSession() : nullptr;
}

CommunicationNotification::NotificationType CommunicationNotification::getType() const
{
    return m_Type;
}

QPoint CommunicationNotification::getMousePos() const
{
    // Computed on each read, relative to the window: with the window at (100, 200) and the cursor
    // at (150, 220) the result is (50, 20). Left of or above the window it is negative.
    return mapFromGlobal(QCursor::pos());
}

QObject *CommunicationNotification::getContact() const
{
    return m_GuestContact.data();
}

QObject *CommunicationNotification::getUCaaSMyRoomContact() const
{
    return m_UCaaSMyRoomContact.data();
}

QObject *CommunicationNotification::getCommsSessionUiHelper() const
{
    return m_CommsSessionUiHelper.data();
}

bool CommunicationNotification::isGuest() const
{
    return m_IsGuest;
}

} // namespace QML
