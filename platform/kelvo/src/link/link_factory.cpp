/*
 * Provides a simulated server link, and a factory that combines it as the default with another
 * link for a given family of requests.
 */
#include "kelvo/link/link_factory.h"

#include "link/routing_link.h"
#include "sim/server.h"

namespace Kelvo {
namespace Link {

ServerLink *simulatedLink(QObject *owner)
{
    return new Sim::Server(owner);
}

LinkFactory routedLink(const QSet<QString> &family, LinkFactory other)
{
    // Captured by value, because the factory runs after routedLink has returned.
    return [family, other = std::move(other)](QObject *owner) -> ServerLink * {
        auto *routing = new RoutingLink(owner);
        routing->setDefaultLink(simulatedLink(routing));
        routing->route(family, other(routing));
        return routing;
    };
}

} // namespace Link
} // namespace Kelvo
