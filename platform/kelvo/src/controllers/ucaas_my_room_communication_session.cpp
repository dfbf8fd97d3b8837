/*
 * Extends a communication session with the live meeting data of a room: a configuration fixed at
 * construction, and a meeting session and SIP session that are set later. The objects are held by
 * pointer and handed out as they are.
 */
#include "kelvo/controllers/ucaas_my_room_communication_session.h"

#include "kelvo/configuration/config.h"
#include "kelvo/sessions/live_meeting.h"
#include "kelvo/sessions/live_meeting_session.h"
#include "kelvo/sessions/sub_session.h"

namespace Kelvo {
namespace Controllers {

UCaaSMyRoomCommunicationSession::UCaaSMyRoomCommunicationSession(
    const Info &info, Contacts::IContact *contact, const Configuration::Config *lmConfig,
    QObject *parent)
    : CommunicationSession(info, contact, parent)
    , m_LmConfig(lmConfig)
{ }

const Configuration::Config *UCaaSMyRoomCommunicationSession::getLmConfig() const
{
    return m_LmConfig;
}

Sessions::SubSession *UCaaSMyRoomCommunicationSession::getLmSipSession() const
{
    return m_LmSipSession;
}

Sessions::LiveMeetingSession *UCaaSMyRoomCommunicationSession::getLmSession() const
{
    return m_LmSession;
}

// Replaces the pointer without a signal, unlike setLmSipSession, so a holder of the old value has
// to ask again.
void UCaaSMyRoomCommunicationSession::setLmSession(Sessions::LiveMeetingSession *session)
{
    m_LmSession = session;
}

void UCaaSMyRoomCommunicationSession::setLmSipSession(Sessions::SubSession *sipSession)
{
    if (sipSession == m_LmSipSession)
        return;
    // Stored before the signal, so a slot that calls getLmSipSession gets the new session.
    m_LmSipSession = sipSession;
    emit sipSessionChanged(sipSession);
}

} // namespace Controllers
} // namespace Kelvo
