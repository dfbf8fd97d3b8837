#pragma once

#include <kelvo/sessions/sub_session.h>

#include <QtCore/QObject>

namespace Kelvo {
namespace Sessions {
class SessionManagerBase;
}
} // namespace Kelvo

namespace Utils {

class AggregationEnabler;

// Whether the server functions reached through one sub-session of the
// signed-in session can be used now: while that sub-session is connected and
// the session is not reconnecting. It votes into aggregation enablers.
class SessionStateWatcherEnabler : public QObject
{
    Q_OBJECT

public:
    // The sub-session kinds: signalling, chat and presence, the HTTP services interface.
    enum Type { Sip = 0, Xmpp = 1, Jask = 2 };
    Q_ENUM(Type)

    // The session must not be null.
    SessionStateWatcherEnabler(Kelvo::Sessions::SessionManagerBase *session, int kind,
                               QObject *parent);

    // Casts the current state into enabler and keeps voting there.
    void connect(AggregationEnabler *enabler);
    bool isEnabled() const;

signals:
    void sessionEnabled(bool enabled);

protected slots:
    void cbSubSessionStateChanged(const Kelvo::Sessions::SubSession *subSession, int state);
    void cbReconnectionStateChanged(bool reconnecting);

private:
    static bool initiallyConnected(const Kelvo::Sessions::SessionManagerBase *session, int kind);
    void setConnected(bool connected);
    void setReconnecting(bool reconnecting);
    void update(bool &flag, bool value);

    const int m_Kind;
    bool m_Connected = false;
    bool m_Reconnecting = true;
};

} // namespace Utils
