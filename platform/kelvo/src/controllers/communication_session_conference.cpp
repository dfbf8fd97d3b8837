// Adding a person to a session's call: the person is called first, and the
// user merges that call into the first one once it is connected.
#include "kelvo/actions/action.h"
#include "kelvo/controllers/comms_session_controller.h"
#include "kelvo/controllers/communication_session.h"
#include "kelvo/media_engine/call_base_ptr.h"

#include <quor/apache_logger.h>

namespace Kelvo {
namespace Controllers {

using MediaEngine::CallBasePtr;

void CommunicationSession::addParticipants(const QString &contactIds, const QString &address)
{
    auto *controller = qobject_cast<CommsSessionController *>(parent());
    const bool callInProgress = m_Call && m_Call->getCallState() == CallBasePtr::InACall;
    if (address.trimmed().isEmpty() || !callInProgress || !controller) {
        addParticipants(QStringList{contactIds});
        return;
    }
    LOG_INFO << "Session " << m_Info.sessionId << ": calling contact " << contactIds
             << " to add to the call";
    controller->createConferenceCall(this, address);
}

bool CommunicationSession::isBeingAddedToConference() const
{
    return m_Call && m_ConferenceLink && m_ConferenceLink->getCall();
}

CommunicationSession *CommunicationSession::getConferenceAssociatedSession() const
{
    return m_ConferenceLink;
}

void CommunicationSession::setConferenceAssociatedSession(CommunicationSession *session, bool added)
{
    const bool wasBeingAdded = isBeingAddedToConference();
    m_ConferenceLink = session != this ? session : nullptr;
    m_ConferenceLinkIsAdded = m_ConferenceLink && added;
    if (wasBeingAdded != isBeingAddedToConference())
        emit addingToConferenceChanged();
}

void CommunicationSession::leaveConferenceMerge()
{
    if (CommunicationSession *other = m_ConferenceLink)
        other->setConferenceAssociatedSession(nullptr, false);
    setConferenceAssociatedSession(nullptr, false);
}

// Either call of the merge may be named: the one placed to add the person
// joins the one it was placed for. Once asked, the merge is the server's:
// the two sessions take part in none any more (naming the other one too
// asks nothing twice); a refusal is logged.
void CommunicationSession::addToConference(CommunicationSession *session)
{
    auto *controller = qobject_cast<CommsSessionController *>(parent());
    if (!controller || !session || !session->isBeingAddedToConference()) {
        LOG_WARNING << "Session " << (session ? session->getSessionId() : QString())
                    << " is being added to no conference";
        return;
    }
    QPointer<CommunicationSession> added
        = session->m_ConferenceLinkIsAdded ? session : session->m_ConferenceLink.data();
    QPointer<CommunicationSession> target = added->m_ConferenceLink;
    added->leaveConferenceMerge();
    controller->handleActionWithId(Actions::Action::AddToConference, target, added);
}

} // namespace Controllers
} // namespace Kelvo
