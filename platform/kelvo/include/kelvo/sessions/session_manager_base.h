#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

namespace Kelvo {
namespace Communications {
class ProtocolUriSchemeHandler;
}
namespace Configuration {
class Config;
}

namespace Sessions {

// One signed-in session with the server. It belongs to the library and stays
// valid until Client::sessionClosed has been delivered.
class KELVO_EXPORT SessionManagerBase : public QObject
{
    Q_OBJECT
public:
    enum State { Idle = 0, Connecting, Connected, Reconnecting, Disconnecting, Disconnected };
    Q_ENUM(State)
    enum Error {
        NoError = 0,
        NetworkError,
        AuthenticationFailed,
        SessionExpired,
        ForcedLogout,
        ServerError
    };
    Q_ENUM(Error)

    SessionManagerBase(const QString &username, Configuration::Config *config,
                       QObject *parent = nullptr);

    QString getUsername() const { return m_Username; }
    State getState() const { return m_State; }
    Configuration::Config *getConfig() const { return m_Config; }
    Communications::ProtocolUriSchemeHandler *getProtocolUriSchemeHandler() const;

    void setState(State state);

public slots:
    // The user's desktop session ends: the session goes down without waiting for the server.
    void handleAboutToShutdown();

signals:
    void stateChanged(Kelvo::Sessions::SessionManagerBase::State state);

private:
    QString m_Username;
    State m_State = Idle;
    Configuration::Config *m_Config;
    Communications::ProtocolUriSchemeHandler *m_UriHandler;
};

} // namespace Sessions
} // namespace Kelvo
