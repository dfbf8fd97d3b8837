#include "kelvo/actions/call_services_enabler.h"

#include "link/requests.h"
#include "link/server_link.h"

#include <quor/apache_logger.h>

namespace Kelvo {
namespace Actions {

CallServicesEnabler::CallServicesEnabler(QObject *parent, const QObject *client)
    : QObject(parent)
{
    Link::ServerLink *server = Link::ServerLink::of(client ? client : this);
    if (!server) {
        LOG_WARNING << "Feature codes not fetched: no server";
        return;
    }
    server->send(this, QStringLiteral("fetchFeatureCodes"), {},
                 [this](const Link::ServerLink::Reply &reply) {
                     if (!reply.ok()) {
                         LOG_WARNING << "Feature codes not fetched: " << reply.text;
                         return;
                     }
                     m_RetrieveCallParkCode
                         = reply.result.value(QStringLiteral("retrieveParkedCall")).toString();
                     m_CallPullCode = reply.result.value(QStringLiteral("pullCall")).toString();
                 });
}

} // namespace Actions
} // namespace Kelvo
