/*
 * Routes the events of the server link to the sessions they concern. The constructor connects the
 * link's signals to the slots; a slot about a call searches the controller's session list for the
 * call id, then changes that call or emits a signal of the session or the controller. Share events
 * are matched by session id or by peer instead, and go on to the session, its web collaboration or
 * its share handler. Nothing is stored between events, so each one is judged against the sessions
 * as they are when it arrives, and one that matches none is dropped.
 */
#include "kelvo/controllers/session_call_events.h"

#include "kelvo/contacts/contacts.h"
#include "kelvo/contacts/i_contact.h"
#include "kelvo/controllers/comms_session_controller.h"
#include "kelvo/controllers/communication_session.h"
#include "kelvo/controllers/share_handler.h"
#include "kelvo/media_engine/call_base_ptr.h"
#include "kelvo/sessions/session_manager_base.h"
#include "kelvo/webcollab/webcollab_new.h"
#include "link/server_link.h"

#include <quor/apache_logger.h>

namespace Kelvo {
namespace Controllers {

using MediaEngine::CallBasePtr;

SessionCallEvents::SessionCallEvents(Sessions::SessionManagerBase *session,
                                     CommsSessionController *sessions, Link::ServerLink *server)
    : QObject(sessions)
    , m_Session(session)
    , m_Sessions(sessions)
{
    // Without a server nothing is connected, and the object simply stays idle.
    if (!server)
        return;
    connect(server, &Link::ServerLink::callAnswered, this, &SessionCallEvents::onCallAnswered);
    connect(server, &Link::ServerLink::mediaTrouble, this, &SessionCallEvents::onMediaTrouble);
    connect(server, &Link::ServerLink::shareEvent, this, &SessionCallEvents::onShareEvent);
    connect(server, &Link::ServerLink::callEnded, this, &SessionCallEvents::onCallEnded);
    connect(server, &Link::ServerLink::callRecordingChanged, this,
            &SessionCallEvents::onCallRecordingChanged);
    connect(server, &Link::ServerLink::plexaVisibilityChanged, this,
            &SessionCallEvents::onPlexaVisibilityChanged);
    connect(server, &Link::ServerLink::callTransferred, this,
            &SessionCallEvents::onCallTransferred);
    connect(server, &Link::ServerLink::addVideoRequested, this,
            &SessionCallEvents::onAddVideoRequested);
    connect(server, &Link::ServerLink::earlyMediaReceived, this,
            &SessionCallEvents::onEarlyMediaReceived);
}

// Returns the call of the first session whose call has this id, or null. A miss is not logged
// here, unlike in findCallSession.
CallBasePtr *SessionCallEvents::findCall(const QString &callId) const
{
    for (CommunicationSession *session : m_Sessions->sessions()) {
        if (session->getCall() && session->getCall()->getCallId() == callId)
            return session->getCall();
    }
    return nullptr;
}

void SessionCallEvents::onCallAnswered(const QString &callId)
{
    CallBasePtr *call = findCall(callId);
    // Only a call still waiting for the other side moves to InACall. An answer that comes late or
    // twice, say for a call in Disconnecting, leaves the state as it is.
    if (call
        && (call->getCallState() == CallBasePtr::Ringing
            || call->getCallState() == CallBasePtr::WaitingForThem))
        call->setCallState(CallBasePtr::InACall);
}

// The troubles of rooms and transfers that reach the sessions.
// The one-to-one communication with the peer; without a peer, the latest
// communication that has a share room.
CommunicationSession *SessionCallEvents::shareEventSession(const QString &peerJid) const
{
    // The list is held in a local so that rbegin and rend belong to the same container.
    const QVector<CommunicationSession *> all = m_Sessions->sessions();
    // Walking backwards makes the last matching session in the list win. With a peer, groups are
    // passed over even if their jid is equal; without one, a group with a web collaboration
    // matches too.
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        CommunicationSession *session = *it;
        if (peerJid.isEmpty() ? session->getWebCollab() != nullptr
                              : !session->isGroup() && session->jid() == peerJid)
            return session;
    }
    return nullptr;
}

void SessionCallEvents::onShareEvent(const QString &kind, const QJsonObject &args)
{
    const QString from = args.value(QLatin1String("from")).toString();
    const QString sessionId = args.value(QLatin1String("sessionId")).toString();
    // A session id in the event takes precedence over the sender; from decides only when sessionId
    // is missing or empty.
    CommunicationSession *session
        = sessionId.isEmpty() ? shareEventSession(from) : m_Sessions->getSession(sessionId.toInt());
    Webcollab::WebcollabNew *webcollab = session ? session->getWebCollab() : nullptr;
    // These three kinds need the session alone. Every other kind must have a web collaboration,
    // because the branches below use the pointer without testing it again. A new kind counts as
    // needing one until it is listed here, and an unknown kind without one already ends at the
    // next check.
    const bool needsRoom = kind != QLatin1String("dismissed")
        && kind != QLatin1String("roomApproval") && kind != QLatin1String("externalShare");
    if (!session || (needsRoom && !webcollab)) {
        LOG_WARNING << "Share event " << kind << " dropped: no communication "
                    << (from.isEmpty() ? QStringLiteral("with a share room") : from);
        return;
    }
    // A missing or non-numeric argument reads as 0.
    const auto number = [&args](const char *key) { return args.value(QLatin1String(key)).toInt(); };
    const QString fromName = args.value(QLatin1String("fromName")).toString();
    if (kind == QLatin1String("peerShare")) {
        // The end of a share is passed on as an empty sharer, the same form
        // SessionShareControl::close uses to leave a viewed share.
        const bool active = args.value(QLatin1String("active")).toBool();
        webcollab->setViewedShare(active ? from : QString(), fromName);
    } else if (kind == QLatin1String("shareError")) {
        emit webcollab->briskError(uint(number("code")), number("type"));
    } else if (kind == QLatin1String("shareClosing")) {
        emit webcollab->roomIsClosing(uint(number("seconds")));
    } else if (kind == QLatin1String("shareHandlerError")) {
        if (ShareHandler *handler = session->getShareHandler())
            emit handler->stoppedOnError(number("error"));
        else
            LOG_WARNING << "Share event " << kind << " dropped: no share handler";
    } else if (kind == QLatin1String("dismissed")) {
        emit session->dismissed(number("where"), fromName);
    } else if (kind == QLatin1String("externalShare")) {
        session->receiveExternalShareInvitation(from, args.value(QLatin1String("url")).toString());
    } else if (kind == QLatin1String("roomApproval")) {
        emit session->roomApprovalStateChange(session->jid(), number("state"));
    } else {
        LOG_WARNING << "Share event " << kind << " not served by this client library";
    }
}

// Handles two kinds: a failed room join is reported on the controller with the room owner's
// contact, a failed transfer on the session that has the call. Other kinds are ignored without a
// log line.
void SessionCallEvents::onMediaTrouble(const QString &kind, const QJsonObject &args)
{
    if (kind == QLatin1String("roomJoinFailed")) {
        const QString owner = args.value(QLatin1String("owner")).toString();
        if (const Contacts::IContact *contact
            = m_Session->contactsManager()->findContactByAddress(owner))
            emit m_Sessions->errorJoiningRoom(contact);
        else
            LOG_WARNING << "Room of " << owner << " not joined; the owner is no contact";
        return;
    }
    if (kind != QLatin1String("transferFailed"))
        return;
    const QString callId = args.value(QLatin1String("call")).toString();
    // The loop goes on after a match, so if several sessions had this call, each would be told.
    for (CommunicationSession *session : m_Sessions->sessions()) {
        if (session->getCall() && session->getCall()->getCallId() == callId)
            emit session->transferFailed(session->getCall(),
                                         args.value(QLatin1String("code")).toInt());
    }
}

void SessionCallEvents::onCallEnded(const QString &callId)
{
    // A call that no session has any more is passed over silently.
    if (CallBasePtr *call = findCall(callId))
        call->setCallState(CallBasePtr::NotInACall);
}

// Like findCall, but gives the session and logs a miss. A session returned from here has a call,
// since its id was just compared; that is why the slots below use getCall() without a null check.
CommunicationSession *SessionCallEvents::findCallSession(const QString &callId) const
{
    for (CommunicationSession *session : m_Sessions->sessions()) {
        if (session->getCall() && session->getCall()->getCallId() == callId)
            return session;
    }
    LOG_WARNING << "Call event for " << callId << " dropped: no session has that call";
    return nullptr;
}

void SessionCallEvents::onCallRecordingChanged(const QString &callId, int state)
{
    // The number is cast as it comes, so the server's values and CallRecordingState have to stay
    // in step.
    if (CommunicationSession *session = findCallSession(callId))
        session->getCall()->setCallRecordingState(
            static_cast<CallBasePtr::CallRecordingState>(state));
}

void SessionCallEvents::onPlexaVisibilityChanged(const QString &callId, bool visible)
{
    if (CommunicationSession *session = findCallSession(callId))
        emit m_Sessions->changePlexaVisibility(session, visible);
    else
        LOG_INFO << "Portal pane of call " << callId << ": no session";
}

void SessionCallEvents::onCallTransferred(const QString &callId)
{
    CommunicationSession *session = findCallSession(callId);
    if (!session)
        return;
    LOG_INFO << "Call " << callId << " transferred";
    // The mark is set before the signal, so a directly connected slot already sees the call as
    // transferred.
    session->getCall()->setTransferred(true);
    emit m_Sessions->callTransferred(session);
}

void SessionCallEvents::onAddVideoRequested(const QString &callId)
{
    if (CommunicationSession *session = findCallSession(callId))
        emit session->addVideoRequest(session->getCall());
}

void SessionCallEvents::onEarlyMediaReceived(const QString &callId)
{
    if (CommunicationSession *session = findCallSession(callId))
        emit session->earlymediaReceived();
}

} // namespace Controllers
} // namespace Kelvo
