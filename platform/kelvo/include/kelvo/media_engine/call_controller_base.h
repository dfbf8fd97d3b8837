#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

namespace Kelvo {
namespace Controllers {
class CommsSessionController;
}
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
    explicit CallControllerBase(QObject *parent = nullptr);

    // The audio output, a child of the controller.
    IMediaHandlerAudio *GetMediaHandlerAudio() const { return m_Audio; }
    // The call in progress; null while there is none.
    CallBasePtr *getInCallCall() const;
    QObject *getInCallCallObject() const;
    // Follows the calls of these communication sessions.
    void followSessions(Controllers::CommsSessionController *sessions);

public slots:
    // Asks the server to mute (true) or unmute the call in progress; the
    // call's microphoneMuted follows once the server agreed.
    void setInCallCallMute(bool mute);
    // Mutes the call in progress when it is not muted, else unmutes it.
    void toggleMicrophoneMuteInOpenCall();

signals:
    void inCallCallObjectChanged();

private:
    void updateInCallCall();
    void onMicrophoneMutedChanged(const QString &callId, bool muted);

    IMediaHandlerAudio *m_Audio;
    QPointer<Controllers::CommsSessionController> m_Sessions;
    QPointer<CallBasePtr> m_InCallCall;
};

} // namespace MediaEngine
} // namespace Kelvo
