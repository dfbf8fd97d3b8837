/*
 * Keeps the client's side of one call and asks the server to answer, hold, mute, change or end it.
 * User actions first check the current state, then send a request, and the reply handler moves the
 * state on. setCallState brings the duration clock, the two picture sources, the auto-answer
 * countdown and the signals in line with the new state. An answer goes from accept() through a
 * possible question by the controller, then confirm(), to answerNow(). In request() a missing
 * server runs the reply handler at once with false, so passing states must be set before it is
 * called.
 */
#include "kelvo/media_engine/call_base_ptr.h"

#include "kelvo/media_engine/call_controller_base.h"
#include "kelvo/media_engine/video_frame_source.h"
#include "kelvo/utils/sip_uri_parser.h"
#include "link/requests.h"
#include "link/server_link.h"

#include <quor/apache_logger.h>

#include <QtCore/QJsonObject>
#include <QtCore/QMetaEnum>
#include <QtCore/QTimer>
#include <QtCore/QUrl>

namespace Kelvo {
namespace MediaEngine {

namespace {

constexpr int s_TimerTickMs = 1000;

bool isVideoType(CallBasePtr::CallType type)
{
    return type == CallBasePtr::Video || type == CallBasePtr::VideoConference;
}

// Depends on the declaration order of CallState: whatever stands from OnHold through ReleasingHold
// counts as held, so a state inserted between them would let sendDTMF() send tones in it.
bool isHeld(CallBasePtr::CallState state)
{
    return state >= CallBasePtr::OnHold && state <= CallBasePtr::ReleasingHold;
}

// A value that has no key in the meta enum gives an empty name.
QString stateName(CallBasePtr::CallState state)
{
    return QString::fromLatin1(QMetaEnum::fromType<CallBasePtr::CallState>().valueToKey(state));
}

} // namespace

CallBasePtr::CallBasePtr(const Info &info, QObject *parent)
    : QObject(parent)
    , m_Info(info)
    , m_State(info.incoming ? WaitingForUs : WaitingForThem)
    , m_Type(info.type)
    , m_Ticker(new QTimer(this))
    , m_LocalVideo(new VideoFrameSource(true, this))
    , m_RemoteVideo(new VideoFrameSource(false, this))
{
    m_LocalVideo->setName(QStringLiteral("Me"));
    m_RemoteVideo->setName(info.callerName);
    m_Ticker->setInterval(s_TimerTickMs);
    connect(m_Ticker, &QTimer::timeout, this, &CallBasePtr::timerChanged);
    // A negative delay means no auto answer. A delay of 0 still goes through the timer, so
    // accept() runs from the event loop and not inside the constructor, before a controller can be
    // set.
    if (m_State == WaitingForUs && info.autoAnswerAfterMs >= 0)
        startAutoAnswer();
}

void CallBasePtr::startAutoAnswer()
{
    // The end is kept as a point in time, so ticks that come late do not add up and stretch the
    // countdown.
    m_AutoAnswerAt = QDateTime::currentDateTimeUtc().addMSecs(m_Info.autoAnswerAfterMs);
    m_AutoAnswerTicker = new QTimer(this);
    m_AutoAnswerTicker->setInterval(s_TimerTickMs);
    connect(m_AutoAnswerTicker, &QTimer::timeout, this, &CallBasePtr::onAutoAnswerTick);
    // start() with a value replaces the interval, which makes the last wait the exact rest: 2500
    // ms gives ticks after 1000, 1000 and 500 ms.
    m_AutoAnswerTicker->start(qMin(m_Info.autoAnswerAfterMs, s_TimerTickMs));
    LOG_INFO << "Call " << m_Info.callId << " answers by itself in " << m_Info.autoAnswerAfterMs
             << " ms";
}

void CallBasePtr::onAutoAnswerTick()
{
    const int remaining = answerAfterRemainingTime();
    emit answerAfterRemainingTimeChanged();
    if (remaining > 0) {
        m_AutoAnswerTicker->start(qMin(remaining, s_TimerTickMs));
        return;
    }
    m_AutoAnswerTicker->stop();
    // Cleared before accept(), so that the remaining time reads -1 and setCallState() does not end
    // the countdown a second time.
    m_AutoAnswerAt = QDateTime();
    emit answerAfterRemainingTimeChanged();
    LOG_INFO << "Call " << m_Info.callId << " answered by itself";
    // The controller may still ask for confirmation; the call then stays in WaitingForUs with no
    // countdown left.
    accept();
}

// Returns -1 without a countdown and 0 when the answer is due; the lower bound keeps a late tick
// from giving a negative time that looks like "no countdown".
int CallBasePtr::answerAfterRemainingTime() const
{
    if (!m_AutoAnswerAt.isValid())
        return -1;
    return int(qMax<qint64>(0, QDateTime::currentDateTimeUtc().msecsTo(m_AutoAnswerAt)));
}

void CallBasePtr::setCallerName(const QString &name)
{
    if (m_Info.callerName == name)
        return;
    m_Info.callerName = name;
    m_RemoteVideo->setName(name);
    emit callerNameChanged();
}

QString CallBasePtr::getDiversionText() const
{
    return Utils::SipUriParser::displayNameFromUri(m_Info.diversionUri);
}

// Only an absolute web link with a host passes; an empty text, a file link or a scheme without a
// host is refused.
bool CallBasePtr::isRemotePartyInfoUrlValid() const
{
    const QUrl url(m_Info.infoUrl, QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty()
        && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

bool CallBasePtr::enableSoundControls() const
{
    return !isServerControlled(m_Type) && (m_State == InACall || m_State == UpdatingVideo);
}

// Counts from the first connection, time on hold included, and is empty before it. 65 seconds
// gives "1:05", 3599 gives "59:59" and 3600 gives "1:00:00".
QString CallBasePtr::timer() const
{
    if (!m_AnsweredAt.isValid())
        return QString();
    const qint64 seconds = m_AnsweredAt.secsTo(QDateTime::currentDateTimeUtc());
    const QTime duration = QTime(0, 0).addSecs(static_cast<int>(seconds));
    return duration.toString(seconds >= 3600 ? QStringLiteral("h:mm:ss") : QStringLiteral("m:ss"));
}

// A variant that holds no QObject gives a null renderer, which stops the local picture.
void CallBasePtr::setLocalRenderer(const QVariant &renderer)
{
    m_LocalVideo->setRenderer(renderer.value<QObject *>());
}

void CallBasePtr::setRemoteRenderer(const QVariant &renderer)
{
    m_RemoteVideo->setRenderer(renderer.value<QObject *>());
}

bool CallBasePtr::canBePulled() const
{
    return isServerControlled(m_Type) && !m_Info.pullCallCode.isEmpty();
}

void CallBasePtr::pull()
{
    if (!canBePulled() || m_State != InACall) {
        LOG_WARNING << "Call " << m_Info.callId << " cannot be pulled here";
        return;
    }
    // The call id is left empty here because request() fills it in.
    request(Link::Requests::PullCall{QString(), m_Info.pullCallCode}, [this](bool ok) {
        if (ok)
            setCallType(Audio);
    });
}

float CallBasePtr::videoAspectRatio() const
{
    // One side is made a float first, as a division of whole numbers would drop the fraction.
    return isVideoType(m_Type) ? float(VideoFrameSource::s_Width) / VideoFrameSource::s_Height
                               : 0.0f;
}

QObject *CallBasePtr::getLocalRenderer() const
{
    return m_LocalVideo->renderer();
}

QObject *CallBasePtr::getRemoteRenderer() const
{
    return m_RemoteVideo->renderer();
}

// The pictures run while a video call is connected.
void CallBasePtr::updateVideoSources()
{
    // UpdatingVideo counts as connected, so pictures do not stop while the server is still
    // deciding on a change; a held call shows none.
    const bool running = isVideoType(m_Type) && (m_State == InACall || m_State == UpdatingVideo);
    m_LocalVideo->setRunning(running);
    m_RemoteVideo->setRunning(running);
}

// Takes each change of state. The new value is stored before anything else, because
// updateVideoSources() and the receivers of the signals read it. The call's own signals come last,
// when clock, pictures and countdown already fit the state.
void CallBasePtr::setCallState(CallState state)
{
    if (m_State == state)
        return;
    LOG_INFO << "Call " << m_Info.callId << " state: " << stateName(state);
    m_State = state;
    // Only the first InACall opens the call. After a hold m_AnsweredAt is already valid, so the
    // duration goes on and opened() is not sent again.
    const bool opening = state == InACall && !m_AnsweredAt.isValid();
    if (opening) {
        m_AnsweredAt = QDateTime::currentDateTimeUtc();
        m_Ticker->start();
    }
    if (state == NotInACall || state == Disconnected)
        m_Ticker->stop();
    updateVideoSources();
    // Leaving WaitingForUs by another way, such as a manual answer or a hang-up, cancels the
    // countdown; otherwise its tick would call accept() later.
    if (m_AutoAnswerTicker && state != WaitingForUs && m_AutoAnswerAt.isValid()) {
        m_AutoAnswerTicker->stop();
        m_AutoAnswerAt = QDateTime();
        emit answerAfterRemainingTimeChanged();
    }
    emit callStateChanged(this);
    emit soundControlsChanged();
    if (opening)
        emit opened();
    if (state == NotInACall)
        emit closed(this);
}

void CallBasePtr::setVideoState(VideoState state)
{
    if (m_VideoState == state)
        return;
    m_VideoState = state;
    emit videoStateChanged(this);
}

void CallBasePtr::setCallRecordingState(CallRecordingState state)
{
    if (m_RecordingState == state)
        return;
    m_RecordingState = state;
    emit callRecordingStateChanged();
}

void CallBasePtr::setSessionLost(bool lost)
{
    if (m_SessionLost == lost)
        return;
    m_SessionLost = lost;
    emit sessionLostChanged();
}

void CallBasePtr::accept()
{
    answer(isVideoType(m_Type));
}

void CallBasePtr::acceptAudioOnly()
{
    answer(false);
}

CallControllerBase *CallBasePtr::getController() const
{
    return m_Controller.data();
}

// Takes the number after the last dash: "abc-12" gives 12. An id without a dash is read whole, and
// text that is no number or does not fit an int gives -1.
int CallBasePtr::getCallNumber() const
{
    bool ok = false;
    const int number = m_Info.callId.section(QLatin1Char('-'), -1).toInt(&ok);
    return ok && number >= 0 ? number : -1;
}

void CallBasePtr::setController(CallControllerBase *controller)
{
    m_Controller = controller;
}

// Remembers the choice of video because confirm() takes no argument. When askToConfirm() returns
// true nothing is sent yet, and the call stays in WaitingForUs until confirm() picks it up.
void CallBasePtr::answer(bool withVideo)
{
    if (m_State != WaitingForUs) {
        LOG_WARNING << "Call " << m_Info.callId << " is not ringing; not answered";
        return;
    }
    m_AnswerWithVideo = withVideo;
    if (m_Controller && m_Controller->askToConfirm(this))
        return;
    answerNow(withVideo);
}

void CallBasePtr::confirm()
{
    if (m_State != WaitingForUs) {
        LOG_WARNING << "Call " << m_Info.callId << " is not ringing; not confirmed";
        return;
    }
    // Another connected call is put on hold first. Its hold request goes out before the answer,
    // but the answer does not wait for the reply. A call already on hold is left alone, since
    // toggleHold() would resume it.
    CallBasePtr *active = m_Controller ? m_Controller->getInCallCall() : nullptr;
    if (active && active != this && active->getCallState() == InACall)
        active->toggleHold();
    answerNow(m_AnswerWithVideo);
}

void CallBasePtr::answerNow(bool withVideo)
{
    request(Link::Requests::AnswerCall{QString(), withVideo}, [this, withVideo](bool ok) {
        if (!ok) {
            // The server no longer has the call: it is over.
            setCallState(NotInACall);
            return;
        }
        // The type must drop to Audio before the state becomes InACall, or updateVideoSources()
        // would start the pictures of a call answered without video.
        if (!withVideo && isVideoType(m_Type))
            setCallType(Audio);
        setVideoState(withVideo ? VideoActive : NoVideo);
        setCallState(InACall);
    });
}

void CallBasePtr::decline()
{
    if (m_State != WaitingForUs) {
        LOG_WARNING << "Call " << m_Info.callId << " is not ringing; not declined";
        return;
    }
    // The reply is ignored: refused or not, and also without a server, the call ends here.
    request(Link::Requests::DeclineCall{}, [this](bool) { setCallState(NotInACall); });
}

void CallBasePtr::close()
{
    if (m_State == NotInACall || m_State == Disconnecting)
        return;
    // Disconnecting makes a second close() return at once while the reply is awaited.
    setCallState(Disconnecting);
    // Whatever the server answers, this side of the call is over.
    request(Link::Requests::HangUp{}, [this](bool) { setCallState(NotInACall); });
}

// The passing state blocks another toggle until the reply comes, as only InACall and OnHold get
// through the check above it.
void CallBasePtr::toggleHold()
{
    if (m_State != InACall && m_State != OnHold) {
        LOG_WARNING << "Call " << m_Info.callId << " cannot change hold in " << stateName(m_State);
        return;
    }
    const bool hold = m_State == InACall;
    setCallState(hold ? PuttingOnHold : ReleasingHold);
    auto onAnswered = [this, hold](bool ok) {
        // A reply that arrives after the state has moved on, for instance to Disconnecting, must
        // not bring the call back. A hold that succeeds and a resume that fails both end in
        // OnHold; the other two cases end in InACall.
        if (m_State == (hold ? PuttingOnHold : ReleasingHold))
            setCallState(hold == ok ? OnHold : InACall);
    };
    if (hold)
        request(Link::Requests::HoldCall{}, onAnswered);
    else
        request(Link::Requests::ResumeCall{}, onAnswered);
}

void CallBasePtr::muteMicrophone()
{
    requestMute(true);
}

void CallBasePtr::unmuteMicrophone()
{
    requestMute(false);
}

// Does not go through request(), because a refusal needs its own answer: the old value is sent out
// again, so that a button already switched over can fall back. The stored value changes only when
// the server agrees.
void CallBasePtr::requestMute(bool muted)
{
    Link::ServerLink *server = Link::ServerLink::of(this);
    if (!server) {
        LOG_ERROR << "Call " << m_Info.callId << ": setMute not sent, no server";
        return;
    }
    server->send(this, Link::Requests::SetMute{m_Info.callId, muted},
                 [this, muted](const Link::Requests::SetMute::Reply &reply) {
                     if (!reply.ok()) {
                         LOG_WARNING << "Mute of call " << m_Info.callId << " refused ("
                                     << reply.code() << " " << reply.errorText() << ")";
                         emit microphoneMutedChanged(m_MicrophoneMuted);
                         return;
                     }
                     setMicrophoneMuted(muted);
                 });
}

// Reached both from the reply to requestMute() and from the controller when the server reports a
// change; the check keeps the two from signalling the same value twice.
void CallBasePtr::setMicrophoneMuted(bool muted)
{
    if (m_MicrophoneMuted == muted)
        return;
    m_MicrophoneMuted = muted;
    emit microphoneMutedChanged(muted);
}

void CallBasePtr::toggleVideo()
{
    if (m_State != InACall || isServerControlled(m_Type)) {
        LOG_WARNING << "Call " << m_Info.callId << " cannot change video now";
        return;
    }
    // A video conference counts as video too, so toggling it asks for video to be removed and ends
    // in type Audio.
    const bool addVideo = !isVideoType(m_Type);
    setCallState(UpdatingVideo);
    request(Link::Requests::ChangeVideo{QString(), addVideo}, [this, addVideo](bool ok) {
        if (ok) {
            setCallType(addVideo ? Video : Audio);
            setVideoState(addVideo ? VideoActive : NoVideo);
        }
        // Success or not, the call returns to InACall, unless it was closed or changed in the
        // meantime. A refusal leaves type and video state as they were.
        if (m_State == UpdatingVideo)
            setCallState(InACall);
    });
}

void CallBasePtr::sendDTMF(int value)
{
    if (m_State != InACall && !isHeld(m_State)) {
        LOG_WARNING << "No tone sent outside a call";
        return;
    }
    request(Link::Requests::SendDtmf{QString(), value}, [value](bool ok) {
        if (!ok)
            LOG_WARNING << "Tone " << value << " refused by the server";
    });
}

// Each key becomes a request of its own: "1a#" sends 1, skips the letter and sends 11.
void CallBasePtr::appendDTMFSequence(const QString &keys)
{
    for (const QChar key : keys) {
        // isDigit() also accepts digits of other scripts, so the range check limits it to ASCII.
        if (key.isDigit() && key.unicode() < 128)
            sendDTMF(key.digitValue());
        else if (key == QLatin1Char('*'))
            sendDTMF(10);
        else if (key == QLatin1Char('#'))
            sendDTMF(11);
        else
            LOG_WARNING << "Tone key skipped: not a dialpad key";
    }
}

void CallBasePtr::pushToExecutive()
{
    request(Link::Requests::PushCallToExecutive{std::nullopt, QString(), QStringLiteral("call")},
            [this](bool ok) {
                if (!ok)
                    LOG_WARNING << "Call " << m_Info.callId << " not pushed to the executive";
            });
}

// Pictures and sound controls depend on the type as well as the state, so both are renewed here
// too.
void CallBasePtr::setCallType(CallType type)
{
    if (m_Type == type)
        return;
    m_Type = type;
    updateVideoSources();
    emit callTypeChanged();
    emit soundControlsChanged();
}

// Sends any request type that has a callId, a wireName and a Reply. onReply gets true only when
// the server accepted, and it may run before this method returns, when there is no server.
template<class Request>
void CallBasePtr::request(Request request, std::function<void(bool ok)> onReply)
{
    const char *name = Request::wireName;
    Link::ServerLink *server = Link::ServerLink::of(this);
    if (!server) {
        LOG_ERROR << "Call " << m_Info.callId << ": " << name << " not sent, no server";
        onReply(false);
        return;
    }
    request.callId = m_Info.callId;
    server->send(this, request, [this, name, onReply](const typename Request::Reply &reply) {
        if (!reply.ok())
            LOG_WARNING << "Call " << m_Info.callId << ": " << name << " refused (" << reply.code()
                        << " " << reply.errorText() << ")";
        onReply(reply.ok());
    });
}

} // namespace MediaEngine
} // namespace Kelvo
