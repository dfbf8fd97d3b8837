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
    server->send(this, Link::Requests::FetchFeatureCodes{},
                 [this](const Link::Requests::FetchFeatureCodes::Reply &reply) {
                     if (!reply.ok()) {
                         LOG_WARNING << "Feature codes not fetched: " << reply.errorText();
                         return;
                     }
                     m_RetrieveCallParkCode = reply.retrieveParkedCall();
                     m_CallPullCode = reply.pullCall();
                 });
}

} // namespace Actions
} // namespace Kelvo
