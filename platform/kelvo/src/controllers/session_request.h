#pragma once

#include "kelvo/controllers/communication_session.h"
#include "link/server_link.h"

#include <quor/apache_logger.h>

#include <functional>

namespace Kelvo {
namespace Controllers {

// Sends a request of the catalogue about session (its sessionId set here);
// onReply gets whether the server accepted it. Without a server the request
// is logged as not sent and refused at once.
template<class Request>
void sendSessionRequest(CommunicationSession *session, Request request,
                        std::function<void(bool ok)> onReply)
{
    Link::ServerLink *server = Link::ServerLink::of(session);
    if (!server) {
        LOG_ERROR << "Session " << session->getSessionId() << ": " << Request::wireName
                  << " not sent, no server";
        onReply(false);
        return;
    }
    request.sessionId = session->getSessionId();
    server->send(session, request,
                 [onReply](const typename Request::Reply &reply) { onReply(reply.ok()); });
}

} // namespace Controllers
} // namespace Kelvo
