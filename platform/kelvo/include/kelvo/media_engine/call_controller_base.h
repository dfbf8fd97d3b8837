#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>

namespace Kelvo {
namespace Link {
class ServerLink;
}
namespace Controllers {
class CommsSessionController;
class CommunicationSession;
} // namespace Controllers
namespace MediaEngine {

class CallBasePtr;
class IMediaHandlerAudio;

// The session's media engine for calls: the audio output and the call that
// is in progress (connected or held), whose microphone it mutes.
class KELVO_EXPORT CallControllerBase : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject *inCallCallObject READ getInCallCallObject NOTIFY inCallCallObjectChanged)
public:
    CallControllerBase(Link::ServerLink *link, QObject *parent);

    // The audio output, a child of the controller.
    IMediaHandlerAudio *GetMediaHandlerAudio() const { return m_Audio; }
    // The call in progress; null while there is none.
    CallBasePtr *getInCallCall() const;
    // The calls of the followed sessions, in session order.
    QList<CallBasePtr *> getCalls() const;
    QObject *getInCallCallObject() const;
    // Follows the calls of these communication sessions.
    void followSessions(Controllers::CommsSessionController *sessions);
    // Whether answering the incoming call waits for the user: true, with
    // confirmIncomingCall emitted, while another call is in progress.
    bool askToConfirm(CallBasePtr *incoming);

public slots:
    // Asks the server to mute (true) or unmute the call in progress; the
    // call's microphoneMuted follows once the server agreed.
    void setInCallCallMute(bool mute);
    // Mutes the call in progress when it is not muted, else unmutes it.
    void toggleMicrophoneMuteInOpenCall();

signals:
    void inCallCallObjectChanged();
    // A call that the server offers to the user reached the client.
    void incomingCall(Kelvo::MediaEngine::CallBasePtr *call);
    // Answering incoming would put active on hold; incoming->confirm() goes on.
    void confirmIncomingCall(Kelvo::MediaEngine::CallBasePtr *incoming,
                             Kelvo::MediaEngine::CallBasePtr *active);
    // Whether a call is in progress, after each change.
    void activeCalls(bool activeCallsOngoing);
    // availableDevices: 0 no working audio device, 1 no output, 2 no input.
    void audioDeviceError(int availableDevices);
    void failedToStartVideo();
    void addingParticipantCallToConferenceFailed(int errorCode, const QString &userdata);

private:
    void updateInCallCall();
    void adoptCall(Controllers::CommunicationSession *session);
    void onMediaTrouble(const QString &kind, const QJsonObject &args);
    void onMicrophoneMutedChanged(const QString &callId, bool muted);

    IMediaHandlerAudio *m_Audio;
    QPointer<Controllers::CommsSessionController> m_Sessions;
    QPointer<CallBasePtr> m_InCallCall;
    QPointer<Link::ServerLink> m_Link;
};

} // namespace MediaEngine
} // namespace Kelvo
