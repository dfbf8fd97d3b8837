#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

namespace Kelvo {
namespace Sessions {
class SessionManagerBase;
}
} // namespace Kelvo
namespace Utils {
class ExternalServiceVerification;
}

// The session's emergency-address verification: checked at sign-in and
// after each reconnection when the configuration asks for it, updated from
// the actions menu. A check the user did not start and then cancels signs
// the user out (signOutRequested).
class ApplicationEmergencyAddress : public QObject
{
    Q_OBJECT

public:
    explicit ApplicationEmergencyAddress(QObject *parent);

    // Made anew for each session whose configuration enables it.
    void sessionOpened(Kelvo::Sessions::SessionManagerBase *session);
    // The verification's update, else the address service in the browser.
    void update(const Kelvo::Sessions::SessionManagerBase *session);
    void onVerificationFailed();

signals:
    void signOutRequested();

private:
    QPointer<Utils::ExternalServiceVerification> m_Verification;
    bool m_UpdateRequested = false;
};
