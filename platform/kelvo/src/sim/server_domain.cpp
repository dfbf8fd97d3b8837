/*
 * Binds a domain to the server and its state by reference; missing or non-text arguments read as
 * empty.
 */
#include "server_domain.h"

namespace Kelvo {
namespace Sim {

ServerDomain::ServerDomain(ServerState &state, Server &server)
    : m_State(state)
    , m_Server(server)
{ }

ServerDomain::~ServerDomain() = default;

QString ServerDomain::text(const QJsonObject &args, const char *key)
{
    return args.value(QLatin1String(key)).toString();
}

} // namespace Sim
} // namespace Kelvo
