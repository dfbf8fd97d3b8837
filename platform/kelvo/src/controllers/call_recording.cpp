/*
 * Turns the record and stop buttons into server requests for the session's current call. Both go
 * through request, and the call's recording state is changed only from a successful reply, so the
 * next click on the record button acts on what the server last reported.
 */
#include "controllers/call_recording.h"

#include "kelvo/controllers/communication_session.h"
#include "kelvo/media_engine/call_base_ptr.h"
#include "link/requests.h"
#include "link/server_link.h"

#include <quor/apache_logger.h>

#include <QtCore/QPointer>

namespace Kelvo {
namespace Controllers {

using MediaEngine::CallBasePtr;

CallRecording::CallRecording(CommunicationSession *session)
    : QObject(session)
    , m_Session(session)
{ }

int CallRecording::mode() const
{
    Link::ServerLink *server = Link::ServerLink::of(m_Session);
    // Asks the server on every read, as nothing is cached; 0 is returned when there is no server.
    return server ? server->sendNow(Link::Requests::FetchCallRecordingMode{}).mode() : 0;
}

// What the one button does follows the state.
void CallRecording::recordClicked()
{
    const CallBasePtr *call = m_Session->getCall();
    // Without a call the state is unknown, which leads to "start" below; request then finds no
    // call, logs it and sends nothing.
    const CallBasePtr::CallRecordingState state
        = call ? call->getCallRecordingState() : CallBasePtr::CRS_UNKNOWN;
    if (state == CallBasePtr::CRS_RECORDING)
        request(QStringLiteral("pause"));
    else if (state == CallBasePtr::CRS_PAUSED)
        request(QStringLiteral("resume"));
    else
        request(QStringLiteral("start"));
}

void CallRecording::stopClicked()
{
    request(QStringLiteral("stop"));
}

void CallRecording::request(const QString &op)
{
    Link::ServerLink *server = Link::ServerLink::of(m_Session);
    // The call can end and be deleted while the request is under way, so the callback tests this
    // pointer before using it.
    QPointer<CallBasePtr> call = m_Session->getCall();
    if (!call || !server) {
        LOG_WARNING << "Recording of session " << m_Session->getSessionId()
                    << " not changed: no call";
        return;
    }
    server->send(m_Session, Link::Requests::RecordCall{call->getCallId(), op},
                 [call, op](const Link::Requests::RecordCall::Reply &reply) {
                     if (!call)
                         return;
                     if (!reply.ok()) {
                         LOG_WARNING << "Recording " << op << " of call " << call->getCallId()
                                     << " refused (" << reply.code() << " " << reply.errorText()
                                     << ")";
                         return;
                     }
                     // The new state is taken from the reply, not worked out from op. The cast
                     // does no checking, so the server's numbers must match the enum.
                     call->setCallRecordingState(
                         static_cast<CallBasePtr::CallRecordingState>(reply.state()));
                 });
}

} // namespace Controllers
} // namespace Kelvo
