/*
 * Asks the server to open the external room session and logs a refusal or a missing server.
 * Nothing is stored or signalled, so callers do not learn the outcome.
 */
#include "kelvo/my_room/cross_launch_room_handler.h"

#include "link/requests.h"
#include "link/server_link.h"

#include <quor/apache_logger.h>

namespace Kelvo {
namespace MyRoom {

CrossLaunchRoomHandler::CrossLaunchRoomHandler(Link::ServerLink *link, QObject *parent)
    : QObject(parent)
    , m_Link(link)
{ }

void CrossLaunchRoomHandler::onCrossLaunchRoomSession()
{
    // Copied to a local pointer so that the check and the send use the same value.
    Link::ServerLink *server = m_Link;
    if (!server) {
        LOG_ERROR << "External room not opened: no server";
        return;
    }
    server->send(this, Link::Requests::CrossLaunchRoomSession{},
                 [](const Link::Requests::CrossLaunchRoomSession::Reply &reply) {
                     if (!reply.ok())
                         LOG_WARNING << "External room not opened: " << reply.errorText();
                 });
}

} // namespace MyRoom
} // namespace Kelvo
