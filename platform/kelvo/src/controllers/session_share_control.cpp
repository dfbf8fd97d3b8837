/*
 * Starts the user's share in a session and ends or leaves the current one, depending on the state
 * of the session's web collaboration.
 */
#include "controllers/session_share_control.h"

#include "kelvo/controllers/communication_session.h"
#include "kelvo/webcollab/webcollab_new.h"

namespace Kelvo {
namespace Controllers {

using Webcollab::WebcollabNew;

SessionShareControl::SessionShareControl(CommunicationSession *session)
    : QObject(session)
    , m_Session(session)
{ }

void SessionShareControl::start()
{
    if (!m_Session->getWebCollab())
        m_Session->setWebCollab(
            new WebcollabNew(m_Session->getSessionId(), QString(), m_Session->isSessionOwner()));
    WebcollabNew *share = m_Session->getWebCollab();
    // Only a collaboration in state None is moved to Ready; any other state is kept.
    if (share->getState() == WebcollabNew::None)
        share->setState(WebcollabNew::Ready);
    share->startShare();
}

void SessionShareControl::close()
{
    WebcollabNew *share = m_Session->getWebCollab();
    if (!share)
        return;
    // An own share is stopped even while paused. A viewed share is only cleared on this side, by
    // an empty sharer, and in other states there is nothing to leave.
    switch (share->getState()) {
    case WebcollabNew::Sharing:
    case WebcollabNew::SharePaused:
        share->stopShare();
        break;
    case WebcollabNew::ViewingShare:
        share->setViewedShare(QString(), QString());
        break;
    default:
        break;
    }
}

} // namespace Controllers
} // namespace Kelvo
