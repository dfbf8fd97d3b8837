#include "controllers/conference_merge.h"

#include "kelvo/actions/action.h"
#include "kelvo/controllers/comms_session_controller.h"
#include "kelvo/controllers/communication_session.h"
#include "kelvo/media_engine/call_base_ptr.h"

#include <quor/apache_logger.h>

namespace Kelvo {
namespace Controllers {

using MediaEngine::CallBasePtr;

ConferenceMerge::ConferenceMerge(CommunicationSession *session)
    : QObject(session)
    , m_Session(session)
{ }

bool ConferenceMerge::callToAdd(const QString &contactIds, const QString &address)
{
    auto *controller = qobject_cast<CommsSessionController *>(m_Session->parent());
    const CallBasePtr *call = m_Session->getCall();
    const bool callInProgress = call && call->getCallState() == CallBasePtr::InACall;
    if (address.trimmed().isEmpty() || !callInProgress || !controller)
        return false;
    LOG_INFO << "Session " << m_Session->getSessionId() << ": calling contact " << contactIds
             << " to add to the call";
    controller->createConferenceCall(m_Session, address);
    return true;
}

bool ConferenceMerge::isBeingAdded() const
{
    return m_Session->getCall() && m_Link && m_Link->getCall();
}

void ConferenceMerge::setAssociatedSession(CommunicationSession *session, bool added)
{
    const bool wasBeingAdded = isBeingAdded();
    m_Link = session != m_Session ? session : nullptr;
    m_LinkIsAdded = m_Link && added;
    if (wasBeingAdded != isBeingAdded())
        emit m_Session->addingToConferenceChanged();
}

void ConferenceMerge::leave()
{
    if (CommunicationSession *other = m_Link)
        other->setConferenceAssociatedSession(nullptr, false);
    setAssociatedSession(nullptr, false);
}

// Either call of the merge may be named: the one placed to add the person
// joins the one it was placed for. Once asked, the merge is the server's:
// the two sessions take part in none any more (naming the other one too
// asks nothing twice); a refusal is logged.
void ConferenceMerge::addToConference(CommunicationSession *session)
{
    auto *controller = qobject_cast<CommsSessionController *>(m_Session->parent());
    if (!controller || !session || !session->isBeingAddedToConference()) {
        LOG_WARNING << "Session " << (session ? session->getSessionId() : QString())
                    << " is being added to no conference";
        return;
    }
    const ConferenceMerge *merge = session->m_Conference;
    QPointer<CommunicationSession> added = merge->m_LinkIsAdded ? session : merge->m_Link.data();
    QPointer<CommunicationSession> target = added->getConferenceAssociatedSession();
    added->m_Conference->leave();
    controller->handleActionWithId(Actions::Action::AddToConference, target, added);
}

} // namespace Controllers
} // namespace Kelvo
