/*
 * Asks the server whether the call-centre service is assigned to the user and passes the answer
 * on. Without a server or on a refusal no signal is sent and the last known value stays.
 */
#include "kelvo/services/call_center_agent_handler.h"

#include "link/requests.h"
#include "link/server_link.h"

#include <quor/apache_logger.h>

namespace Kelvo {
namespace Services {

CallCenterAgentHandler::CallCenterAgentHandler(Link::ServerLink *link, QObject *parent)
    : QObject(parent)
    , m_Link(link)
{ }

void CallCenterAgentHandler::fetchAssignment()
{
    Link::ServerLink *server = m_Link;
    if (!server) {
        LOG_ERROR << "Call-centre service not fetched: no server";
        return;
    }
    server->send(this, Link::Requests::FetchCallCenterAgent{},
                 [this](const Link::Requests::FetchCallCenterAgent::Reply &reply) {
                     if (!reply.ok()) {
                         LOG_WARNING << "Call-centre service not known: " << reply.errorText();
                         return;
                     }
                     // Stored before the signal, which goes out for each successful reply, even if
                     // the value is the same.
                     m_Assigned = reply.enabled();
                     emit callCenterServiceAssigned(m_Assigned);
                 });
}

} // namespace Services
} // namespace Kelvo
