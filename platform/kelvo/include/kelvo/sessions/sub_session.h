#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

namespace Kelvo {
namespace Link {
class ServerLink;
}
namespace Utils {
class SettingsValueBool;
}
namespace Sessions {

class SessionManagerBase;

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
        None = 0,
        Initialized = 1,
        Connecting = 2,
        Connected = 3,
        Disconnecting = 4,
        Reconnecting = 5
    };
    Q_ENUM(State)

    // A sub-session that talks to the server through link; one without a
    // link is refused (logged) and never starts.
    SubSession(Type type, const QString &host, bool enabled, Link::ServerLink *link,
               QObject *parent = nullptr);
    // A sub-session of session, through the session's link.
    SubSession(Type type, const QString &host, bool enabled, SessionManagerBase *session = nullptr);

    Type getType() const { return m_Type; }
    State getState() const { return m_State; }
    QString currentHost() const { return m_Host; }
    // Whether the account uses this service at all.
    bool isEnabled() const { return m_Enabled; }
    bool isStarted() const { return m_Started; }
    bool reconnectionActive() const { return m_Reconnecting; }

    static QString enumToString(State state);
    static QString enumToString(Type type);

    // Set by the library as the server reports it: a lost connection is
    // reconnecting until it is restored.
    void setConnectionLost(bool lost);
    // The settings that restrict the address lookups to IPv4 or IPv6; null
    // for a sub-session without them. Owned by the session.
    void setForceSettings(Utils::SettingsValueBool *forceIPv4, Utils::SettingsValueBool *forceIPv6);
    Utils::SettingsValueBool *forceIPv4Setting() const { return m_ForceIPv4; }
    Utils::SettingsValueBool *forceIPv6Setting() const { return m_ForceIPv6; }
    // The chat-room server of the chat service; set by the library as the
    // server reports it, mucServerChanged follows.
    QString mucServer() const { return m_MucServer; }
    void setMucServer(const QString &host);

public slots:
    // Connects; a disabled sub-session stays in state None.
    void start();
    void stop();
    // Looks the server's addresses up again with the record types that the
    // force-IPv4 and force-IPv6 settings of the sub-session allow.
    void updateServiceDiscoveryRecordTypes();

signals:
    void stateChanged(const Kelvo::Sessions::SubSession *subSession,
                      Kelvo::Sessions::SubSession::State state);
    void mucServerChanged(const QString &host);

protected:
    // The link of the session, which the sub-session's requests go through.
    Link::ServerLink *link() const;

private:
    void setState(State state);

    QPointer<Link::ServerLink> m_Link;
    const Type m_Type;
    const QString m_Host;
    const bool m_Enabled;
    State m_State = None;
    bool m_Started = false;
    bool m_Reconnecting = false;
    QString m_MucServer;
    Utils::SettingsValueBool *m_ForceIPv4 = nullptr;
    Utils::SettingsValueBool *m_ForceIPv6 = nullptr;
};

} // namespace Sessions
} // namespace Kelvo

Q_DECLARE_METATYPE(const Kelvo::Sessions::SubSession *)
