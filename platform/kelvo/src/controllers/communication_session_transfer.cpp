// Transfer and park of a session's call: the server hands the call over and
// ends it for the user; the session reports the outcome.
#include "../sim/server_link.h"
#include "kelvo/controllers/comms_session_controller.h"
#include "kelvo/controllers/communication_session.h"
#include "kelvo/media_engine/call_base_ptr.h"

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

void CommunicationSession::transferCall(const QString &number)
{
    QPointer<CallBasePtr> call = m_Call;
    Sim::ServerLink *server = Sim::ServerLink::of(this);
    if (!call || !server) {
        LOG_WARNING << "Session " << m_Info.sessionId << ": no call to transfer";
        emit transferFailed(call, Sim::ServerLink::NoSuchCall);
        return;
    }
    QJsonObject args{{QStringLiteral("callId"), call->getCallId()}, {QStringLiteral("to"), number}};
    const CommunicationSession *other
        = m_TransferLinkIsTransferee ? m_TransferLink.data() : nullptr;
    if (other && other->getCall())
        args.insert(QStringLiteral("with"), other->getCall()->getCallId());
    server->send(this, QStringLiteral("transferCall"), args,
                 [this, call](const Sim::ServerLink::Reply &reply) {
                     if (!reply.ok()) {
                         LOG_WARNING << "Transfer of session " << m_Info.sessionId << " refused ("
                                     << reply.code << " " << reply.text << ")";
                         emit transferFailed(call, reply.code);
                         return;
                     }
                     emit transferDone(call);
                 });
}

void CommunicationSession::parkCall(const QString &extension)
{
    const CallBasePtr *call = m_Call;
    Sim::ServerLink *server = Sim::ServerLink::of(this);
    if (!call || !server) {
        LOG_WARNING << "Session " << m_Info.sessionId << ": no call to park";
        return;
    }
    const QString id = m_Info.sessionId;
    server->send(
        this, QStringLiteral("parkCall"),
        {{QStringLiteral("callId"), call->getCallId()}, {QStringLiteral("extension"), extension}},
        [id](const Sim::ServerLink::Reply &reply) {
            if (!reply.ok())
                LOG_WARNING << "Park of session " << id << " refused (" << reply.code << " "
                            << reply.text << ")";
        });
}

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
    controller->createAttendedCall(this, m_AttendedNumber, !audio,
                                   isJask(call) ? s_JaskCallAction : 0);
}

bool CommunicationSession::hasAssociatedSecondCall() const
{
    return m_TransferLinkIsTransferee && m_TransferLink && m_TransferLink->getCall();
}

CommunicationSession *CommunicationSession::getCallTransferAssociatedSession() const
{
    return m_TransferLink;
}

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
    m_TransferLink->transferCall(QString());
}

void CommunicationSession::setCallTransferAssociatedSession(CommunicationSession *session,
                                                            bool transferee)
{
    const bool hadFirstCall = getHasAssociatedFirstCall();
    m_TransferLink = session != this ? session : nullptr;
    m_TransferLinkIsTransferee = m_TransferLink && transferee;
    emit callTransferAssociatedSessionChanged();
    if (hadFirstCall != getHasAssociatedFirstCall())
        emit hasAssociatedFirstCallChanged();
}

} // namespace Controllers
} // namespace Kelvo
