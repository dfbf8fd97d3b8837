/*
 * Adds a live meeting session to the comms session controller: the setter stores the pointer as
 * given, null included, and emits no signal, and the getter hands back what was stored last.
 */
#include "kelvo/controllers/live_meeting_comms_session_controller.h"

#include "kelvo/sessions/live_meeting.h"
#include "kelvo/sessions/live_meeting_session.h"

namespace Kelvo {
namespace Controllers {

LiveMeetingCommsSessionController::LiveMeetingCommsSessionController(
    Sessions::SessionManagerBase *session)
    : CommsSessionController(session)
{ }

Sessions::LiveMeetingSession *LiveMeetingCommsSessionController::getLiveMeetingSession() const
{
    return m_LiveMeetingSession;
}

void LiveMeetingCommsSessionController::setLiveMeetingSession(Sessions::LiveMeetingSession *session)
{
    m_LiveMeetingSession = session;
}

} // namespace Controllers
} // namespace Kelvo
