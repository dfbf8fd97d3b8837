#pragma once

#include "event_routes.h"
#include "request_table.h"
#include "server_state.h"

#include <QtCore/QJsonObject>
#include <QtCore/QString>

namespace Kelvo {
namespace Sim {

class Server;

// One family of the simulated server's work: the requests it serves and the
// world events it carries out, on the server's state. A domain names its
// requests and event kinds in one place, registerWith(); it reaches the
// client only through the server's signals and timers.
class ServerDomain
{
public:
    using Reply = ServerLink::Reply;

    ServerDomain(ServerState &state, Server &server);
    virtual ~ServerDomain();
    ServerDomain(const ServerDomain &) = delete;
    ServerDomain &operator=(const ServerDomain &) = delete;

    // Enters the domain's request names and event kinds.
    virtual void registerWith(RequestTable &requests, EventRoutes &events) = 0;

protected:
    // A text argument of a request.
    static QString text(const QJsonObject &args, const char *key);

    ServerState &m_State;
    Server &m_Server;
};

} // namespace Sim
} // namespace Kelvo
