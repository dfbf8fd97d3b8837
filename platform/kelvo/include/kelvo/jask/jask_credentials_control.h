#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

namespace Kelvo {
namespace Link {
class ServerLink;
}
namespace Sessions {
class SessionManagerBase;
}
namespace Jask {

// The expiry of the signed-in user's password as the server reports it, and
// the user's dismissal of the warning (user setting 63: when it was closed).
class KELVO_EXPORT JaskCredentialsControl : public QObject
{
    Q_OBJECT
public:
    explicit JaskCredentialsControl(Sessions::SessionManagerBase *session);

    // Days until the password expires; negative once it has; 365 until the server said.
    int getDaysToPasswordExpiry() const { return m_Days; }
    // Asks the server; notifyCredentialsExpiry follows its answer.
    void fetchExpiry();

public slots:
    // The user asked to change the password: the client announces it
    // (Client::credentialsUpdateNeeded), which shows the password dialog.
    void credentialsUpdateNeeded(int days, bool onlyNotify);
    // The user closed the warning now.
    void storeNotificationCancelledTimeStamp();

signals:
    void notifyCredentialsExpiry();
    void removeExpiryNotification();
    void passwordChangeResult(bool changed);

private:
    void setDays(int days);

    Sessions::SessionManagerBase *m_Session;
    int m_Days = 365;
    QPointer<Link::ServerLink> m_Link;
};

} // namespace Jask
} // namespace Kelvo
