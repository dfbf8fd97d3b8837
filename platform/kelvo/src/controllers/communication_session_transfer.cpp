// Transfer and park of a session's call: the server hands the call over and
// ends it for the user; the session reports the outcome.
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

// A plain Jask call and a Jask conference count alike, so createSecondCall picks the same dialling
// action for both.
bool isJask(const CallBasePtr *call)
{
    return call->getCallType() == CallBasePtr::Jask
        || call->getCallType() == CallBasePtr::JaskConference;
}

} // namespace

// The outcome arrives by signal once the server has replied; without a call or a server link,
// transferFailed goes out at once with NoSuchCall. number may be empty, as transferCallToThis
// passes it, when the linked second call is the target.
void CommunicationSession::transferCall(const QString &number)
{
    // A QPointer, because the call object may be deleted before the reply comes; the signals then
    // carry null rather than a dangling pointer.
    QPointer<CallBasePtr> call = m_Call;
    Link::ServerLink *server = Link::ServerLink::of(this);
    if (!call || !server) {
        LOG_WARNING << "Session " << m_Info.sessionId << ": no call to transfer";
        emit transferFailed(call, Link::ServerLink::NoSuchCall);
        return;
    }
    Link::Requests::TransferCall transfer{call->getCallId(), number, std::nullopt};
    // The link counts here only if it names the second call. On the second call's own session the
    // flag is false, so its transfer goes out without a call to join.
    const CommunicationSession *other
        = m_TransferLinkIsTransferee ? m_TransferLink.data() : nullptr;
    if (other && other->getCall())
        transfer.with = other->getCall()->getCallId();
    server->send(this, transfer, [this, call](const Link::Requests::TransferCall::Reply &reply) {
        if (!reply.ok()) {
            LOG_WARNING << "Transfer of session " << m_Info.sessionId << " refused ("
                        << reply.code() << " " << reply.errorText() << ")";
            emit transferFailed(call, reply.code());
            return;
        }
        emit transferDone(call);
    });
}

void CommunicationSession::parkCall(const QString &extension)
{
    const CallBasePtr *call = m_Call;
    Link::ServerLink *server = Link::ServerLink::of(this);
    if (!call || !server) {
        LOG_WARNING << "Session " << m_Info.sessionId << ": no call to park";
        return;
    }
    // Copied so that the reply handler can log without touching the session, which may be gone by
    // then.
    const QString id = m_Info.sessionId;
    server->send(this, Link::Requests::ParkCall{call->getCallId(), extension},
                 [id](const Link::Requests::ParkCall::Reply &reply) {
                     if (!reply.ok())
                         LOG_WARNING << "Park of session " << id << " refused (" << reply.code()
                                     << " " << reply.errorText() << ")";
                 });
}

// Only stores the number; it has to be set before createSecondCall, which dials it and refuses a
// blank one.
void CommunicationSession::setAttendedCallNumber(const QString &number)
{
    m_AttendedNumber = number;
}

void CommunicationSession::createSecondCall(bool audio)
{
    auto *controller = qobject_cast<CommsSessionController *>(parent());
    const CallBasePtr *call = m_Call;
    if (!controller || !call || m_AttendedNumber.trimmed().isEmpty() || hasAssociatedSecondCall()) {
        LOG_WARNING << "Session " << m_Info.sessionId << ": no second call to start";
        return;
    }
    // The flag is inverted on the way: createSecondCall(true) passes false. The last argument is 6
    // for a Jask call and 0 for others.
    controller->createAttendedCall(this, m_AttendedNumber, !audio,
                                   isJask(call) ? s_JaskCallAction : 0);
}

// True on the first call's session while the second one still has a call. The link is a QPointer,
// so a deleted session reads as no second call.
bool CommunicationSession::hasAssociatedSecondCall() const
{
    return m_TransferLinkIsTransferee && m_TransferLink && m_TransferLink->getCall();
}

CommunicationSession *CommunicationSession::getCallTransferAssociatedSession() const
{
    return m_TransferLink;
}

// The mirror of hasAssociatedSecondCall, seen from the second call's session: the same link with
// the flag false. The two are never true together.
bool CommunicationSession::getHasAssociatedFirstCall() const
{
    return !m_TransferLinkIsTransferee && m_TransferLink && m_TransferLink->getCall();
}

// The first call's session transfers its call "with" this one (its link
// names this session as the second call).
void CommunicationSession::transferCallToThis()
{
    if (!getHasAssociatedFirstCall()) {
        LOG_WARNING << "Session " << m_Info.sessionId << ": no first call to transfer here";
        return;
    }
    // The empty number leaves the target to the first session, whose transferCall reads this
    // session's call id through its own link.
    m_TransferLink->transferCall(QString());
}

// Sets this side only; the other session needs its own call with the opposite flag. A link to
// itself is stored as none, and without a link the flag is false too.
void CommunicationSession::setCallTransferAssociatedSession(CommunicationSession *session,
                                                            bool transferee)
{
    // Read before the link changes, so that the second signal fires only on a real flip: from no
    // link to a first session with a call, false becomes true and it is emitted.
    const bool hadFirstCall = getHasAssociatedFirstCall();
    m_TransferLink = session != this ? session : nullptr;
    m_TransferLinkIsTransferee = m_TransferLink && transferee;
    emit callTransferAssociatedSessionChanged();
    if (hadFirstCall != getHasAssociatedFirstCall())
        emit hasAssociatedFirstCallChanged();
}

} // namespace Controllers
} // namespace Kelvo
