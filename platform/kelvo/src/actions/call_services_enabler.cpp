/*
 * Asks the server, once at construction, for the codes that retrieve a parked call and pull a
 * call, and stores them when the reply is good. Without a link, or after a failed reply, both
 * members keep their initial values.
 */
#include "kelvo/actions/call_services_enabler.h"

#include "link/requests.h"
#include "link/server_link.h"

#include <quor/apache_logger.h>

namespace Kelvo {
namespace Actions {

CallServicesEnabler::CallServicesEnabler(Link::ServerLink *link, QObject *parent)
    : QObject(parent)
{
    if (!link) {
        LOG_WARNING << "Feature codes not fetched: no server";
        return;
    }
    link->send(this, Link::Requests::FetchFeatureCodes{},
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
