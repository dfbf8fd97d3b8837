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
    server->send(this, QStringLiteral("share"),
                 {{QStringLiteral("sessionId"), sessionId},
                  {QStringLiteral("op"), QStringLiteral("allowParticipants")},
                  {QStringLiteral("enabled"), enabled}},
                 [this, enabled](const Link::ServerLink::Reply &reply) {
                     if (reply.ok())
                         setParticipantShareEnabled(enabled);
                     else
                         LOG_WARNING << "Participant shares not changed: " << reply.text;
                 });
}

} // namespace Controllers
} // namespace Kelvo
