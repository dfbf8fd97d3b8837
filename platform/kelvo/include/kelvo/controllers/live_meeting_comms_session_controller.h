#pragma once

#include "kelvo/controllers/comms_session_controller.h"
#include "kelvo/kelvo_export.h"

#include <QtCore/QPointer>

namespace Kelvo {
namespace Sessions {
class LiveMeetingSession;
}
namespace Controllers {

// The communications of the live-meeting program: besides what every
// controller does, it knows the live meeting the user is in (not owned).
class KELVO_EXPORT LiveMeetingCommsSessionController : public CommsSessionController
{
    Q_OBJECT
public:
    explicit LiveMeetingCommsSessionController(Sessions::SessionManagerBase *session);

    // Null outside a meeting.
    Sessions::LiveMeetingSession *getLiveMeetingSession() const;
    void setLiveMeetingSession(Sessions::LiveMeetingSession *session);

private:
    QPointer<Sessions::LiveMeetingSession> m_LiveMeetingSession;
};

} // namespace Controllers
} // namespace Kelvo
