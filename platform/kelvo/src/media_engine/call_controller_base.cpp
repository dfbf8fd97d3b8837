/*
 * Watches the calls of all sessions and picks the one in progress, which the mute actions and the
 * question before a second answer refer to. followSessions() ties it to the session list; each
 * session created after that has its call adopted, and its changes lead back to
 * updateInCallCall(). Server reports come in on the link: mute changes go to the call with the
 * same id, media trouble goes out again as signals. Without a link no reports arrive, and without
 * sessions the call list is empty.
 */
#include "kelvo/media_engine/call_controller_base.h"

#include "kelvo/controllers/comms_session_controller.h"
#include "kelvo/controllers/communication_session.h"
#include "kelvo/media_engine/call_base_ptr.h"
#include "kelvo/media_engine/i_media_handler_audio.h"
#include "link/requests.h"
#include "link/server_link.h"

#include <quor/apache_logger.h>

namespace Kelvo {
namespace MediaEngine {

namespace {

// Connected or held: the states in which the call has a microphone.
bool inProgress(const CallBasePtr *call)
{
    switch (call->getCallState()) {
    case CallBasePtr::InACall:
    case CallBasePtr::UpdatingVideo:
    case CallBasePtr::OnHold:
    case CallBasePtr::OnHoldByPeer:
    case CallBasePtr::PuttingOnHold:
    case CallBasePtr::ReleasingHold:
        return true;
    default:
        return false;
    }
}

} // namespace

CallControllerBase::CallControllerBase(Link::ServerLink *link, QObject *parent)
    : QObject(parent)
    , m_Audio(new IMediaHandlerAudio(this))
    , m_Link(link)
{
    if (Link::ServerLink *server = m_Link) {
        connect(server, &Link::ServerLink::microphoneMutedChanged, this,
                &CallControllerBase::onMicrophoneMutedChanged);
        connect(server, &Link::ServerLink::mediaTrouble, this, &CallControllerBase::onMediaTrouble);
    }
}

CallBasePtr *CallControllerBase::getInCallCall() const
{
    return m_InCallCall.data();
}

QObject *CallControllerBase::getInCallCallObject() const
{
    return m_InCallCall.data();
}

// Sessions that have no call yet are left out, so the list can be shorter than that of the
// sessions.
QList<CallBasePtr *> CallControllerBase::getCalls() const
{
    QList<CallBasePtr *> calls;
    const QVector<Controllers::CommunicationSession *> sessions
        = m_Sessions ? m_Sessions->sessions() : QVector<Controllers::CommunicationSession *>();
    for (Controllers::CommunicationSession *session : sessions) {
        if (CallBasePtr *call = session->getCall())
            calls.append(call);
    }
    return calls;
}

// Must be called before the first session is made, because sessions that already exist are neither
// adopted nor connected.
void CallControllerBase::followSessions(Controllers::CommsSessionController *sessions)
{
    using Controllers::CommunicationSession;
    m_Sessions = sessions;
    connect(sessions, &Controllers::CommsSessionController::sessionCreated, this,
            [this](CommunicationSession *session) {
                adoptCall(session);
                // A session can get its call later or get another one. Slots run in the order of
                // connection, so the call has its controller before updateInCallCall() looks at
                // it.
                connect(session, &CommunicationSession::callChanged, this,
                        [this, session] { adoptCall(session); });
                connect(session, &CommunicationSession::callChanged, this,
                        &CallControllerBase::updateInCallCall);
                connect(session, &CommunicationSession::callStateChanged, this,
                        &CallControllerBase::updateInCallCall);
                // Queued because destroyed() comes from the QObject destructor, when the session's
                // own part is already gone; a direct call could still find it in the list and use
                // it.
                connect(session, &QObject::destroyed, this, &CallControllerBase::updateInCallCall,
                        Qt::QueuedConnection);
                updateInCallCall();
            });
}

// The first call in progress in session order wins, and a held one counts. Moving from one call to
// another sends only inCallCallObjectChanged(); activeCalls() follows when the change is between
// none and some.
void CallControllerBase::updateInCallCall()
{
    CallBasePtr *found = nullptr;
    const QVector<Controllers::CommunicationSession *> sessions
        = m_Sessions ? m_Sessions->sessions() : QVector<Controllers::CommunicationSession *>();
    for (Controllers::CommunicationSession *session : sessions) {
        if (session->getCall() && inProgress(session->getCall())) {
            found = session->getCall();
            break;
        }
    }
    if (found == m_InCallCall)
        return;
    const bool wasActive = m_InCallCall;
    m_InCallCall = found;
    emit inCallCallObjectChanged();
    if (wasActive != (found != nullptr))
        emit activeCalls(found != nullptr);
}

// Unknown kinds are dropped without a signal, and a missing argument arrives as 0 or as empty
// text.
void CallControllerBase::onMediaTrouble(const QString &kind, const QJsonObject &args)
{
    if (kind == QLatin1String("audioDeviceError"))
        emit audioDeviceError(args.value(QLatin1String("devices")).toInt());
    else if (kind == QLatin1String("sampleRateNotSupported"))
        emit m_Audio->audioOutputSampleRateNotSupported();
    else if (kind == QLatin1String("mediaDebugMessage"))
        emit m_Audio->debugMessage(args.value(QLatin1String("text")).toString());
    else if (kind == QLatin1String("videoStartFailed"))
        emit failedToStartVideo();
    else if (kind == QLatin1String("conferenceAddFailed"))
        emit addingParticipantCallToConferenceFailed(args.value(QLatin1String("code")).toInt(),
                                                     args.value(QLatin1String("user")).toString());
}

// A call is adopted once; an incoming one is announced when it is adopted.
void CallControllerBase::adoptCall(Controllers::CommunicationSession *session)
{
    CallBasePtr *call = session->getCall();
    // callChanged may come again for a call that is already adopted; the check keeps it from being
    // announced twice.
    if (!call || call->getController() == this)
        return;
    // Set before the announcement, so that a receiver who accepts the call straight away still
    // gets the question from askToConfirm().
    call->setController(this);
    if (call->isIncoming())
        emit incomingCall(call);
}

// True tells the caller to hold back its answer, because the user is being asked first. With no
// other call in progress it returns false and the answer goes out directly.
bool CallControllerBase::askToConfirm(CallBasePtr *incoming)
{
    CallBasePtr *active = m_InCallCall.data();
    if (!active || active == incoming)
        return false;
    LOG_INFO << "Call " << incoming->getCallId() << " waits for a confirmation to hold call "
             << active->getCallId();
    emit confirmIncomingCall(incoming, active);
    return true;
}

void CallControllerBase::setInCallCallMute(bool mute)
{
    if (!m_InCallCall) {
        LOG_WARNING << "Mute not changed: no call in progress";
        return;
    }
    // This only sends the wish; the call's mute value changes when the server agrees.
    mute ? m_InCallCall->muteMicrophone() : m_InCallCall->unmuteMicrophone();
}

void CallControllerBase::toggleMicrophoneMuteInOpenCall()
{
    // Without a call this asks for mute, and setInCallCallMute() then only logs a warning.
    setInCallCallMute(!(m_InCallCall && m_InCallCall->isMicrophoneMuted()));
}

void CallControllerBase::onMicrophoneMutedChanged(const QString &callId, bool muted)
{
    if (!m_Sessions)
        return;
    for (Controllers::CommunicationSession *session : m_Sessions->sessions()) {
        CallBasePtr *call = session->getCall();
        // Sets the value directly instead of using muteMicrophone(), which would send the server's
        // own report back to it as a new request.
        if (call && call->getCallId() == callId)
            call->setMicrophoneMuted(muted);
    }
}

} // namespace MediaEngine
} // namespace Kelvo
