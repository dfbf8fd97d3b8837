#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QDateTime>
#include <QtCore/QJsonObject>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <functional>

class QTimer;

namespace Kelvo {
namespace MediaEngine {

class CallControllerBase;

// The QML face of one call (the library's calls are reference counted; this
// object is what views and helpers bind to). Requests go to the server and
// their results arrive on the event loop; audio and video are state only.
class VideoFrameSource;

class KELVO_EXPORT CallBasePtr : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString callId READ getCallId CONSTANT)
    Q_PROPERTY(
        Kelvo::MediaEngine::CallBasePtr::CallState state READ getCallState NOTIFY callStateChanged)
    Q_PROPERTY(
        Kelvo::MediaEngine::CallBasePtr::CallType type READ getCallType NOTIFY callTypeChanged)
    Q_PROPERTY(Kelvo::MediaEngine::CallBasePtr::VideoState videoState READ getVideoState NOTIFY
                   videoStateChanged)
    Q_PROPERTY(Kelvo::MediaEngine::CallBasePtr::CallRecordingState callRecordingState READ
                   getCallRecordingState NOTIFY callRecordingStateChanged)
    Q_PROPERTY(QString phoneNumber READ getPhoneNumber CONSTANT)
    Q_PROPERTY(QString callerName READ getCallerName WRITE setCallerName NOTIFY callerNameChanged)
    Q_PROPERTY(bool incoming READ isIncoming CONSTANT)
    Q_PROPERTY(QString alertInfo READ getAlertInfo CONSTANT)
    Q_PROPERTY(bool isExecutiveCall READ isExecutiveCall CONSTANT)
    Q_PROPERTY(QString executiveName READ getExecutiveName CONSTANT)
    Q_PROPERTY(QString diversionText READ getDiversionText CONSTANT)
    Q_PROPERTY(QString remotePartyInfoUrl READ getRemotePartyInfoUrl CONSTANT)
    Q_PROPERTY(bool remotePartyInfoUrlValid READ isRemotePartyInfoUrlValid CONSTANT)
    Q_PROPERTY(bool microphoneMuted READ isMicrophoneMuted NOTIFY microphoneMutedChanged)
    Q_PROPERTY(bool enableSoundControls READ enableSoundControls NOTIFY soundControlsChanged)
    Q_PROPERTY(bool isSecure READ isSecure CONSTANT)
    Q_PROPERTY(float videoAspectRatio READ videoAspectRatio NOTIFY callTypeChanged)
    Q_PROPERTY(bool outgoingVideoBlocked READ isOutgoingVideoBlocked CONSTANT)
    Q_PROPERTY(int answerAfterRemainingTime READ answerAfterRemainingTime NOTIFY
                   answerAfterRemainingTimeChanged)
    Q_PROPERTY(bool sessionLost READ sessionLost NOTIFY sessionLostChanged)
    Q_PROPERTY(QString timer READ timer NOTIFY timerChanged)
public:
    enum CallState {
        NotInACall = 0,
        WaitingForThem = 1,
        Incoming = 2,
        InACall = 3,
        Disconnecting = 4,
        UpdatingVideo = 5,
        Disconnected = 6,
        OnHold = 7,
        OnHoldByPeer = 8,
        PuttingOnHold = 9,
        ReleasingHold = 10,
        // The remote side is alerted.
        Ringing = 11,
        WaitingForUs = 12
    };
    Q_ENUM(CallState)
    // 2 and 5 are set up through the server's call control, not by the client.
    enum CallType {
        Audio = 0,
        Video = 1,
        Jask = 2,
        AudioConference = 3,
        VideoConference = 4,
        JaskConference = 5,
        VideoShareSending = 6,
        VideoShareReceiving = 7
    };
    Q_ENUM(CallType)
    enum VideoState { NoVideo = 0, Calling = 1, VideoIncoming = 2, VideoActive = 3 };
    Q_ENUM(VideoState)
    enum CallRecordingState {
        CRS_UNKNOWN = -1,
        CRS_STOPPED = 0,
        CRS_RECORDING = 1,
        CRS_PAUSED = 2
    };
    Q_ENUM(CallRecordingState)

    struct Info
    {
        QString callId;
        QString phoneNumber;
        QString callerName;
        CallType type = Audio;
        bool incoming = false;
        bool secure = false;
        bool executive = false;
        // The executive on whose behalf the call is made, by name.
        QString executiveName;
        QString diversionUri;
        // The incoming call's Alert-Info, a URI in angle brackets such as
        // "<http://127.0.0.1/Bellcore-dr3>": the path names a distinctive ring
        // cadence, "/silent" no ring at all.
        QString alertInfo;
        // The caller's SIP identities as the server sends them, each in the
        // form "\"Name\" <sip:user@host>": the From URI, the URI of whoever
        // transferred the call here, and the conference's identity.
        QString fromUri;
        QString transferUri;
        QString conferenceUri;
        // The caller withheld its identity.
        bool anonymous = false;
        // Whether an incoming call may ring (the server's ring query).
        bool rings = true;
        // The page about the remote party the server offers; empty for none.
        QString infoUrl;
        // An incoming call answers by itself after this many milliseconds; -1 never.
        int autoAnswerAfterMs = -1;
        // The feature code that brings a call from the desk phone here; empty for none.
        QString pullCallCode;
    };

    explicit CallBasePtr(const Info &info, QObject *parent = nullptr);

    QString getCallId() const { return m_Info.callId; }
    // The media engine numbers its calls; the server names them with the
    // number last ("call-7" is call 7). -1 for an id without a number.
    int getCallNumber() const;
    CallState getCallState() const { return m_State; }
    CallType getCallType() const { return m_Type; }
    VideoState getVideoState() const { return m_VideoState; }
    CallRecordingState getCallRecordingState() const { return m_RecordingState; }
    QString getPhoneNumber() const { return m_Info.phoneNumber; }
    QString getCallerName() const { return m_Info.callerName; }
    void setCallerName(const QString &name);
    bool isIncoming() const { return m_Info.incoming; }
    bool isSecure() const { return m_Info.secure; }
    // Width over height of the call's video: 16:9 for a video call, else 0.
    float videoAspectRatio() const;
    // Nothing on this platform keeps the own video from being sent.
    bool isOutgoingVideoBlocked() const { return false; }
    // Milliseconds until the waiting call answers by itself; -1 when it will not.
    int answerAfterRemainingTime() const;
    // The server transferred the call to its new peer.
    bool isTransferred() const { return m_Transferred; }
    // A call from the desk phone that the account can bring here.
    bool canBePulled() const;
    void setTransferred(bool transferred) { m_Transferred = transferred; }
    // Made or received on behalf of an executive.
    bool isExecutiveCall() const { return m_Info.executive; }
    QString getExecutiveName() const { return m_Info.executiveName; }
    QString getDiversionUri() const { return m_Info.diversionUri; }
    // Who the call was diverted from, by the display name of its URI.
    QString getDiversionText() const;
    QString getFromUri() const { return m_Info.fromUri; }
    QString getTransferUri() const { return m_Info.transferUri; }
    QString getConferenceUri() const { return m_Info.conferenceUri; }
    bool isAnonymous() const { return m_Info.anonymous; }
    QString getRemotePartyInfoUrl() const { return m_Info.infoUrl; }
    bool isRemotePartyInfoUrlValid() const;
    QString getAlertInfo() const { return m_Info.alertInfo; }
    // The other side's address: its number.
    QString getRemoteAddress() const { return m_Info.phoneNumber; }
    // The video renderers (IVideoRenderer objects in a variant) the call's
    // video goes to; an empty variant detaches one.
    void setLocalRenderer(const QVariant &renderer);
    void setRemoteRenderer(const QVariant &renderer);
    QObject *getLocalRenderer() const;
    QObject *getRemoteRenderer() const;
    bool isMicrophoneMuted() const { return m_MicrophoneMuted; }
    bool enableSoundControls() const;
    bool sessionLost() const { return m_SessionLost; }
    // The running duration as "m:ss" (or "h:mm:ss"); empty before the call is answered.
    QString timer() const;
    static bool isServerControlled(CallType type) { return type == Jask || type == JaskConference; }
    bool isConferenceCall() const
    {
        return m_Type == AudioConference || m_Type == VideoConference || m_Type == JaskConference;
    }
    // The ring query: an incoming call not yet answered, declined or ended.
    bool isRinging() const { return m_State == WaitingForUs && m_Info.rings; }
    // The media controller that asks the user before an answer puts its
    // call in progress on hold; none answers at once.
    void setController(CallControllerBase *controller);
    CallControllerBase *getController() const;

    // Set by the library as the server reports the call.
    void setCallState(CallState state);
    void setVideoState(VideoState state);
    void setCallRecordingState(CallRecordingState state);
    void setSessionLost(bool lost);
    // The server muted or unmuted the microphone itself.
    void setMicrophoneMuted(bool muted);

public slots:
    void accept();
    void acceptAudioOnly();
    void decline();
    // Answers as asked before the confirmation, putting the call in progress on hold first.
    void confirm();
    void close();
    void toggleHold();
    // Ask the server; microphoneMuted changes with its answer (a refusal
    // repeats microphoneMutedChanged with the state kept).
    void muteMicrophone();
    void unmuteMicrophone();
    void toggleVideo();
    void sendDTMF(int value);
    // Sends one tone per key of keys ("0"-"9", "*", "#"); other characters are
    // skipped with a log line.
    Q_INVOKABLE void appendDTMFSequence(const QString &keys);
    // Hands a call of the server's call control over to the executive it
    // was diverted from; the server does the transfer.
    void pushToExecutive();
    // Brings a call from the desk phone here, where it goes on as an audio call.
    void pull();

signals:
    void callStateChanged(Kelvo::MediaEngine::CallBasePtr *call);
    void callTypeChanged();
    void videoStateChanged(Kelvo::MediaEngine::CallBasePtr *call);
    void callRecordingStateChanged();
    void callerNameChanged();
    void microphoneMutedChanged(bool muted);
    void sessionLostChanged();
    void timerChanged();
    void answerAfterRemainingTimeChanged();
    // The call's state or type changed what enableSoundControls answers.
    void soundControlsChanged();
    void closed(Kelvo::MediaEngine::CallBasePtr *call);
    // The call was connected for the first time.
    void opened();

private:
    // Sends a request of the catalogue about this call (its callId set
    // here); onReply gets whether the server accepted it.
    template<class Request>
    void request(Request request, std::function<void(bool ok)> onReply);
    void answer(bool withVideo);
    void answerNow(bool withVideo);
    void requestMute(bool muted);
    void setCallType(CallType type);
    void updateVideoSources();
    void startAutoAnswer();
    void onAutoAnswerTick();

    Info m_Info;
    CallState m_State;
    CallType m_Type;
    VideoState m_VideoState = NoVideo;
    CallRecordingState m_RecordingState = CRS_UNKNOWN;
    bool m_MicrophoneMuted = false;
    bool m_SessionLost = false;
    QDateTime m_AnsweredAt;
    QTimer *m_Ticker;
    // Counts the auto-answer down once a second; made only for such a call.
    QTimer *m_AutoAnswerTicker = nullptr;
    QDateTime m_AutoAnswerAt;
    bool m_Transferred = false;
    // The generated pictures of the own side and of the peer.
    VideoFrameSource *m_LocalVideo;
    VideoFrameSource *m_RemoteVideo;
    QPointer<CallControllerBase> m_Controller;
    // The answer the user asked for while it waits for a confirmation.
    bool m_AnswerWithVideo = false;
};

} // namespace MediaEngine
} // namespace Kelvo
