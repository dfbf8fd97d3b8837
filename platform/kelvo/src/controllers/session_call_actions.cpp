#include "controllers/session_call_actions.h"

#include "kelvo/actions/action.h"
#include "kelvo/controllers/communication_session.h"
#include "kelvo/media_engine/call_base_ptr.h"

namespace Kelvo {
namespace Controllers {

using MediaEngine::CallBasePtr;

SessionCallActions::SessionCallActions(CommunicationSession *session)
    : QObject(session)
    , m_Session(session)
{ }

// A session with a peer offers the call with the peer: it answers the
// session's ringing call, and ends a call that is not ringing; the call from
// the desk phone while there is no call; the video call places a video call,
// answers a ringing video call with video, or adds or removes the video of
// the running call; Pull Call for a call from the desk phone that the
// account can pull. Parking is offered to every session with a peer; when it
// can run follows the call (the window's park action).
QList<Actions::ActionData> SessionCallActions::list() const
{
    const QString peer = m_Session->getAddress();
    if (peer.isEmpty())
        return {};
    const CallBasePtr *call = m_Session->getCall();
    const CallBasePtr::CallState state = call ? call->getCallState() : CallBasePtr::NotInACall;
    const bool ringing = state == CallBasePtr::WaitingForUs;
    const bool ending = state == CallBasePtr::Disconnecting || state == CallBasePtr::Disconnected;
    const QString address = QStringLiteral("address");
    const QString enabled = QStringLiteral("enabled");
    const bool videoChangeable
        = state == CallBasePtr::InACall && !CallBasePtr::isServerControlled(call->getCallType());
    // A ringing video call can be answered with video.
    const bool videoAnswerable = ringing && call->getCallType() == CallBasePtr::Video;
    QList<Actions::ActionData> actions{
        Actions::ActionData(Actions::Action::Call,
                            {{address, peer},
                             {QStringLiteral("answersCall"), ringing},
                             {QStringLiteral("endsCall"), call != nullptr && !ringing},
                             {enabled, !ending}}),
        Actions::ActionData(Actions::Action::JaskCall,
                            {{address, peer}, {enabled, call == nullptr}}),
        Actions::ActionData(Actions::Action::VideoCall,
                            {{address, peer},
                             {QStringLiteral("answersCall"), videoAnswerable},
                             {QStringLiteral("changesVideo"), call != nullptr && !ringing},
                             {enabled, call ? videoChangeable || videoAnswerable : true}}),
        Actions::ActionData(Actions::Action::ParkCall, {{enabled, true}})};
    if (call && call->canBePulled())
        actions.append(Actions::ActionData(Actions::Action::PullCommsSessionCall,
                                           {{enabled, state == CallBasePtr::InACall}}));
    return actions;
}

} // namespace Controllers
} // namespace Kelvo
