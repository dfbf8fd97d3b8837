#pragma once

#include "libqml/components/communication_notification.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>

class QTimeLine;
class QWindow;

namespace Providers {
class Factory;
}

// The toasts of the whole program, stacked above the bottom-right corner of
// the main window's screen: lays them out, slides the ones above a closed
// toast down into its place, and closes them all when the session ends.
class NotificationManager : public QObject
{
    Q_OBJECT

public:
    explicit NotificationManager(QObject *parent = nullptr);
    ~NotificationManager() override;

    using NotificationType = QML::CommunicationNotification::NotificationType;
    using ContactPtr = QML::CommunicationNotification::ContactPtr;

    // The session's factory, source of the helpers every toast is given.
    void setProvidersFactory(Providers::Factory *factory);

    // A new toast of the type for the session of uiData; null when one of that
    // session and type is open already (guest toasts excepted).
    QML::CommunicationNotification *showNotification(Utils::CommunicationSessionUiData *uiData,
                                                     NotificationType type);
    // A toast for a colleague asking to join the user's room; null while one
    // for that contact is open.
    QML::CommunicationNotification *showUCaaSMyRoomNotification(const ContactPtr &contact);
    bool canShowNotification(const QObject *session, NotificationType type) const;
    QML::CommunicationNotification *findNotification(const QObject *session,
                                                     NotificationType type) const;
    QML::CommunicationNotification *findNotification(const QObject *session, NotificationType type,
                                                     const ContactPtr &contact) const;
    void closeCallNotification(const QObject *session);
    void closeGuestNotification(const QObject *session, const ContactPtr &contact);

public slots:
    // Closes every toast; each leaves the stack as it is destroyed.
    void removeNotifications();
    void closed(QObject *toast);
    void moveNotifications(int frame);
    void repositionNotifications();

protected:
    // Takes a new toast into the stack at its place in the list; a call toast
    // goes to the front (the bottom of the stack), any other to the end.
    void addNotification(QML::CommunicationNotification *toast);

private:
    // A toast of the stack with its last laid-out height, which its slide
    // needs once the window itself is gone.
    struct Toast
    {
        QWindow *window;
        const QObject *object;
        int height;
    };

    void watchScreens();
    static void closeWhenTakenUpOrDismissed(Utils::CommunicationSessionUiData *uiData,
                                            QML::CommunicationNotification *toast);
    int indexOf(const QObject *toast) const;
    QObject *sessionUiHelper() const;
    bool hasUCaaSMyRoomNotification(const ContactPtr &contact) const;
    // The open toasts, lowest first.
    QList<QML::CommunicationNotification *> toasts() const;

    QList<Toast> m_Toasts;
    int m_RemovedIndex = -1;
    QTimeLine *m_TimeLine;
    int m_LastFrame = 0;
    QPointer<Providers::Factory> m_ProvidersFactory;
};
