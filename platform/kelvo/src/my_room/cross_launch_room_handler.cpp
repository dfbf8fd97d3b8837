#include "kelvo/my_room/cross_launch_room_handler.h"

#include "../sim/server_link.h"

#include <quor/apache_logger.h>

namespace Kelvo {
namespace MyRoom {

CrossLaunchRoomHandler::CrossLaunchRoomHandler(QObject *parent)
    : QObject(parent)
{ }

void CrossLaunchRoomHandler::onCrossLaunchRoomSession()
{
    Sim::ServerLink *server = Sim::ServerLink::of(this);
    if (!server) {
        LOG_ERROR << "External room not opened: no server";
        return;
    }
    server->send(this, QStringLiteral("crossLaunchRoomSession"), {},
                 [](const Sim::ServerLink::Reply &reply) {
                     if (!reply.ok())
                         LOG_WARNING << "External room not opened: " << reply.text;
                 });
}

} // namespace MyRoom
} // namespace Kelvo
