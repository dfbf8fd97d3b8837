/*
 * Passes share commands on to the web collaboration of the session that owns the handler, and
 * keeps the switch for participants' sharing. The collaboration is looked up at each command, so
 * one set on the session later is found.
 */
#include "kelvo/controllers/share_handler.h"

#include "kelvo/controllers/communication_session.h"
#include "kelvo/webcollab/webcollab_new.h"

#include <quor/apache_logger.h>

namespace Kelvo {
namespace Controllers {

ShareHandler::ShareHandler(CommunicationSession *session, bool owner, bool roomOwner)
    : QObject(session)
    , m_Owner(owner)
    , m_RoomOwner(roomOwner)
{ }

bool ShareHandler::isParticipantShareAvailable() const
{
    return session() && session()->isGroup();
}

// The session is the QObject parent, not a stored pointer. The cast gives null when there is no
// such parent, so callers test the result.
CommunicationSession *ShareHandler::session() const
{
    return qobject_cast<CommunicationSession *>(parent());
}

void ShareHandler::startShare()
{
    Webcollab::WebcollabNew *webcollab = session() ? session()->getWebCollab() : nullptr;
    if (!webcollab) {
        LOG_WARNING << "No share to start: the session has no web collaboration";
        return;
    }
    // A paused share is resumed instead of being started anew.
    if (webcollab->getState() == Webcollab::WebcollabNew::SharePaused)
        webcollab->resumeShare();
    else
        webcollab->startShare();
}

void ShareHandler::stopShare()
{
    Webcollab::WebcollabNew *webcollab = session() ? session()->getWebCollab() : nullptr;
    if (!webcollab) {
        LOG_WARNING << "No share to stop: the session has no web collaboration";
        return;
    }
    webcollab->stopShare();
}

void ShareHandler::setParticipantShareEnabled(bool enabled)
{
    // Setting the same value again emits nothing.
    if (m_ParticipantShareEnabled == enabled)
        return;
    m_ParticipantShareEnabled = enabled;
    emit participantShareEnabledChanged(enabled);
}

} // namespace Controllers
} // namespace Kelvo
