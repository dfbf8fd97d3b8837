#pragma once

#include <QtCore/QJsonObject>
#include <QtCore/QObject>

namespace Kelvo {
namespace Link {
class ServerLink;
}
namespace MediaEngine {
class CallBasePtr;
}
namespace Sessions {
class SessionManagerBase;
}

namespace Controllers {

class CommsSessionController;
class CommunicationSession;

// What the server reports about the calls and share rooms of sessions that
// are open: answers, ends, recording, transfers, video requests, early
// media, the web-portal pane and the troubles of rooms and shares. The
// events reach the sessions of sessions, whose signals report them on.
class SessionCallEvents : public QObject
{
    Q_OBJECT
public:
    // server: the link whose events are followed; none without it.
    SessionCallEvents(Sessions::SessionManagerBase *session, CommsSessionController *sessions,
                      Link::ServerLink *server);

    // The session whose call is callId; null (logged) when there is none.
    CommunicationSession *findCallSession(const QString &callId) const;

private:
    MediaEngine::CallBasePtr *findCall(const QString &callId) const;
    void onCallAnswered(const QString &callId);
    void onCallEnded(const QString &callId);
    void onCallRecordingChanged(const QString &callId, int state);
    // The server asks to show or hide the web-portal pane of the call's session.
    void onPlexaVisibilityChanged(const QString &callId, bool visible);
    void onCallTransferred(const QString &callId);
    void onAddVideoRequested(const QString &callId);
    void onEarlyMediaReceived(const QString &callId);
    void onMediaTrouble(const QString &kind, const QJsonObject &args);
    void onShareEvent(const QString &kind, const QJsonObject &args);
    CommunicationSession *shareEventSession(const QString &peerJid) const;

    Sessions::SessionManagerBase *m_Session;
    CommsSessionController *m_Sessions;
};

} // namespace Controllers
} // namespace Kelvo
