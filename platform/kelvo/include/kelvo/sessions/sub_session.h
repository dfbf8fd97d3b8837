#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QJsonObject>
#include <QtCore/QObject>
#include <QtCore/QString>

namespace Kelvo {
namespace Sessions {

// One connection of the signed-in session to a server service (signalling,
// chat and presence, the HTTP services interface ...). State changes arrive
// on the event loop.
class KELVO_EXPORT SubSession : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Kelvo::Sessions::SubSession::Type type READ getType CONSTANT)
    Q_PROPERTY(Kelvo::Sessions::SubSession::State state READ getState NOTIFY stateChanged)
    Q_PROPERTY(QString currentHost READ currentHost CONSTANT)
public:
    // The first three are also the sub-session kinds a session owns.
    enum Type { SIP = 0, XMPP = 1, JASK = 2, LMSip = 3, LiveMeeting = 4, SelfContained = 5 };
    Q_ENUM(Type)
    enum State {
        Idle = 0,
        Connecting = 1,
        Authenticating = 2,
        Connected = 3,
        Disconnecting = 4,
        Failed = 5
    };
    Q_ENUM(State)

    SubSession(Type type, const QString &host, bool enabled, QObject *parent = nullptr);

    Type getType() const { return m_Type; }
    State getState() const { return m_State; }
    QString currentHost() const { return m_Host; }
    // Whether the account uses this service at all.
    bool isEnabled() const { return m_Enabled; }
    bool isStarted() const { return m_Started; }
    bool reconnectionActive() const { return m_Reconnecting; }

    static QString enumToString(State state);
    static QString enumToString(Type type);

    // Set by the library as the server reports it: a lost connection fails,
    // and the library reconnects until it is restored.
    void setConnectionLost(bool lost);

public slots:
    // Connects; a disabled sub-session stays idle.
    void start();
    void stop();
    void updateServiceDiscoveryRecordTypes();

signals:
    void stateChanged(const Kelvo::Sessions::SubSession *subSession,
                      Kelvo::Sessions::SubSession::State state);

private:
    void setState(State state);
    QJsonObject args() const;

    const Type m_Type;
    const QString m_Host;
    const bool m_Enabled;
    State m_State = Idle;
    bool m_Started = false;
    bool m_Reconnecting = false;
};

} // namespace Sessions
} // namespace Kelvo

Q_DECLARE_METATYPE(const Kelvo::Sessions::SubSession *)
