/*
 * Asks the server to allow or forbid shares by participants, and changes the local setting only
 * when the server agrees.
 */
#include "kelvo/controllers/brisk_handler.h"

#include "kelvo/controllers/communication_session.h"
#include "link/requests.h"
#include "link/server_link.h"

#include <quor/apache_logger.h>

namespace Kelvo {
namespace Controllers {

void BriskHandler::setEnabled(bool enabled)
{
    Link::ServerLink *server = Link::ServerLink::of(this);
    if (!server) {
        LOG_ERROR << "Participant shares not changed: no server";
        return;
    }
    const QString sessionId = session() ? session()->getSessionId() : QString();
    Link::Requests::Share share;
    share.sessionId = sessionId;
    share.op = QStringLiteral("allowParticipants");
    share.enabled = enabled;
    // After a refusal the local setting keeps its old value and the failure is logged. The wanted
    // value is captured by copy because the reply may come after this method has returned.
    server->send(this, share, [this, enabled](const Link::Requests::Share::Reply &reply) {
        if (reply.ok())
            setParticipantShareEnabled(enabled);
        else
            LOG_WARNING << "Participant shares not changed: " << reply.errorText();
    });
}

} // namespace Controllers
} // namespace Kelvo
