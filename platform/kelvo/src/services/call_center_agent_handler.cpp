#include "kelvo/services/call_center_agent_handler.h"

#include "../sim/server_link.h"

#include <quor/apache_logger.h>

namespace Kelvo {
namespace Services {

CallCenterAgentHandler::CallCenterAgentHandler(QObject *parent)
    : QObject(parent)
{ }

void CallCenterAgentHandler::fetchAssignment()
{
    Sim::ServerLink *server = Sim::ServerLink::of(this);
    if (!server) {
        LOG_ERROR << "Call-centre service not fetched: no server";
        return;
    }
    server->send(this, QStringLiteral("fetchCallCenterAgent"),
                 {{QStringLiteral("service"), QStringLiteral("callCenterAgent")}},
                 [this](const Sim::ServerLink::Reply &reply) {
                     if (!reply.ok()) {
                         LOG_WARNING << "Call-centre service not known: " << reply.text;
                         return;
                     }
                     m_Assigned = reply.result.value(QStringLiteral("enabled")).toBool();
                     emit callCenterServiceAssigned(m_Assigned);
                 });
}

} // namespace Services
} // namespace Kelvo
