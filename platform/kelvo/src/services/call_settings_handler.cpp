#include "kelvo/services/call_settings_handler.h"

#include "../sim/server.h"

#include <quor/apache_logger.h>

namespace Kelvo {
namespace Services {

CallSettingsHandler::CallSettingsHandler(QObject *parent)
    : QObject(parent)
{ }

void CallSettingsHandler::fetchServices()
{
    Sim::Server *server = Sim::Server::of(this);
    if (!server) {
        LOG_ERROR << "Call services not fetched: no server";
        return;
    }
    server->send(
        this, QStringLiteral("fetchCallServices"), {}, [this](const Sim::Server::Reply &reply) {
            if (!reply.ok()) {
                LOG_ERROR << "Call services not fetched: " << reply.code << " " << reply.text;
                return;
            }
            emit servicesReady();
        });
}

} // namespace Services
} // namespace Kelvo
