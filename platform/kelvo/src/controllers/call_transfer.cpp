/*
 * Hands a session's call on through the server: straight to a number, onto a park extension, or to
 * the call of a linked session after talking there first. The attended path starts in
 * createSecondCall, goes through the controller, which dials and links both sessions, and ends in
 * transferToThis on the second call's side, which makes the first session transfer. One link and
 * one flag tell which of the two roles a session has. Transfer outcomes come back as session
 * signals, while a refused park only reaches the log.
 */
#include "controllers/call_transfer.h"

#include "kelvo/controllers/comms_session_controller.h"
#include "kelvo/controllers/communication_session.h"
#include "kelvo/media_engine/call_base_ptr.h"
#include "link/requests.h"
#include "link/server_link.h"

#include <quor/apache_logger.h>

namespace Kelvo {
namespace Controllers {

using MediaEngine::CallBasePtr;

namespace {

// The desk-phone action a Jask call dials its second call with.
constexpr int s_JaskCallAction = 6;

bool isJask(const CallBasePtr *call)
{
    return call->getCallType() == CallBasePtr::Jask
        || call->getCallType() == CallBasePtr::JaskConference;
}

} // namespace

CallTransfer::CallTransfer(CommunicationSession *session)
    : QObject(session)
    , m_Session(session)
{ }

void CallTransfer::transferCall(const QString &number)
{
    // Held weakly because the reply arrives later: if the call is gone by then, the outcome
    // signals carry null instead of a dangling pointer.
    QPointer<CallBasePtr> call = m_Session->getCall();
    Link::ServerLink *server = Link::ServerLink::of(m_Session);
    if (!call || !server) {
        LOG_WARNING << "Session " << m_Session->getSessionId() << ": no call to transfer";
        // Nothing was sent, so the failure is signalled here; the call passed along may be null.
        emit m_Session->transferFailed(call, Link::ServerLink::NoSuchCall);
        return;
    }
    Link::Requests::TransferCall transfer{call->getCallId(), number, std::nullopt};
    // Only the first call's session names a linked call here. Without one the request goes by
    // number alone.
    const CommunicationSession *other = m_LinkIsTransferee ? m_Link.data() : nullptr;
    if (other && other->getCall())
        transfer.with = other->getCall()->getCallId();
    CommunicationSession *session = m_Session;
    server->send(
        session, transfer, [session, call](const Link::Requests::TransferCall::Reply &reply) {
            if (!reply.ok()) {
                LOG_WARNING << "Transfer of session " << session->getSessionId() << " refused ("
                            << reply.code() << " " << reply.errorText() << ")";
                emit session->transferFailed(call, reply.code());
                return;
            }
            emit session->transferDone(call);
        });
}

void CallTransfer::parkCall(const QString &extension)
{
    const CallBasePtr *call = m_Session->getCall();
    Link::ServerLink *server = Link::ServerLink::of(m_Session);
    // Copied so that the reply can log it without touching the session.
    const QString id = m_Session->getSessionId();
    if (!call || !server) {
        LOG_WARNING << "Session " << id << ": no call to park";
        return;
    }
    server->send(m_Session, Link::Requests::ParkCall{call->getCallId(), extension},
                 [id](const Link::Requests::ParkCall::Reply &reply) {
                     if (!reply.ok())
                         LOG_WARNING << "Park of session " << id << " refused (" << reply.code()
                                     << " " << reply.errorText() << ")";
                 });
}

void CallTransfer::createSecondCall(bool video)
{
    auto *controller = qobject_cast<CommsSessionController *>(m_Session->parent());
    const CallBasePtr *call = m_Session->getCall();
    // A second call that still exists blocks another one, and a number of blanks counts as none.
    if (!controller || !call || m_AttendedNumber.trimmed().isEmpty() || hasAssociatedSecondCall()) {
        LOG_WARNING << "Session " << m_Session->getSessionId() << ": no second call to start";
        return;
    }
    // Action 0 means no action: the controller's dial then leaves that field of the request unset.
    controller->createAttendedCall(m_Session, m_AttendedNumber, video,
                                   isJask(call) ? s_JaskCallAction : 0);
}

bool CallTransfer::hasAssociatedSecondCall() const
{
    // The flag is true on the first call's session, so at most one of the two queries holds for a
    // session.
    return m_LinkIsTransferee && m_Link && m_Link->getCall();
}

bool CallTransfer::hasAssociatedFirstCall() const
{
    return !m_LinkIsTransferee && m_Link && m_Link->getCall();
}

// The first call's session transfers its call "with" this one (its link
// names this session as the second call).
void CallTransfer::transferToThis()
{
    if (!hasAssociatedFirstCall()) {
        LOG_WARNING << "Session " << m_Session->getSessionId()
                    << ": no first call to transfer here";
        return;
    }
    // The number stays empty because the first session's own link supplies the target.
    m_Link->transferCall(QString());
}

void CallTransfer::setAssociatedSession(CommunicationSession *session, bool transferee)
{
    // Read before the link changes, so the second signal goes out only when the answer differs.
    const bool hadFirstCall = hasAssociatedFirstCall();
    // Linking a session to itself clears the link, and the flag falls with it.
    m_Link = session != m_Session ? session : nullptr;
    m_LinkIsTransferee = m_Link && transferee;
    emit m_Session->callTransferAssociatedSessionChanged();
    if (hadFirstCall != hasAssociatedFirstCall())
        emit m_Session->hasAssociatedFirstCallChanged();
}

} // namespace Controllers
} // namespace Kelvo
