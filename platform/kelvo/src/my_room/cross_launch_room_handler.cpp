#include "kelvo/my_room/cross_launch_room_handler.h"

#include "link/requests.h"
#include "link/server_link.h"

#include <quor/apache_logger.h>

namespace Kelvo {
namespace MyRoom {

CrossLaunchRoomHandler::CrossLaunchRoomHandler(QObject *parent)
    : QObject(parent)
{ }

void CrossLaunchRoomHandler::onCrossLaunchRoomSession()
{
    Link::ServerLink *server = Link::ServerLink::of(this);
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
