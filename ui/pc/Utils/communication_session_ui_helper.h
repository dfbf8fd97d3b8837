#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>

namespace Kelvo {
namespace Actions {
class CallServicesEnabler;
}
namespace Sessions {
class SessionManagerBase;
}
} // namespace Kelvo

namespace Utils {

// Turns the core library's communications into the short texts lists,
// tabs and headers show; one per signed-in session, made by the provider
// factory.
class CommunicationSessionUiHelper : public QObject
{
    Q_OBJECT

public:
    // enabler: knows the call-service codes that titles stand for; may go first.
    CommunicationSessionUiHelper(Kelvo::Sessions::SessionManagerBase *session,
                                 Kelvo::Actions::CallServicesEnabler *enabler, QObject *parent);

    // The display name of the contact with that chat address; the address
    // itself for somebody who is no contact.
    Q_INVOKABLE QString getDisplayNameFromJid(const QString &jid) const;

private:
    QPointer<Kelvo::Sessions::SessionManagerBase> m_Session;
    QPointer<Kelvo::Actions::CallServicesEnabler> m_CallServicesEnabler;
};

} // namespace Utils
