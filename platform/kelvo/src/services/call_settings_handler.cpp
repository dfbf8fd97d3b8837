/*
 * Fetches the call services in one request and keeps one CallSettingsObject for each service type,
 * which is created on first sight and updated afterwards. A failed fetch leaves the objects and
 * the ready flag as they were.
 */
#include "kelvo/services/call_settings_handler.h"

#include "kelvo/services/call_settings_object.h"
#include "link/requests.h"
#include "link/server_link.h"

#include <quor/apache_logger.h>

namespace Kelvo {
namespace Services {

CallSettingsHandler::CallSettingsHandler(Link::ServerLink *link, QObject *parent)
    : QObject(parent)
    , m_Link(link)
{ }

void CallSettingsHandler::fetchServices()
{
    Link::ServerLink *server = m_Link;
    if (!server) {
        LOG_ERROR << "Call services not fetched: no server";
        return;
    }
    server->send(this, Link::Requests::FetchCallServices{},
                 [this](const Link::Requests::FetchCallServices::Reply &reply) {
                     if (!reply.ok()) {
                         LOG_ERROR << "Call services not fetched: " << reply.code() << " "
                                   << reply.errorText();
                         return;
                     }
                     const QJsonObject services = reply.services();
                     for (auto it = services.begin(); it != services.end(); ++it) {
                         // The keys are type numbers written as text: "6" becomes type 6.
                         const int type = it.key().toInt();
                         // A reference into the container: an unknown type gets a null entry, and
                         // the assignment below fills it. Known types keep their object across
                         // fetches, so pointers and connections to it stay valid.
                         CallSettingsObject *&object = m_Objects[type];
                         if (!object)
                             object = new CallSettingsObject(type, m_Link, this);
                         object->update(it.value().toObject().toVariantMap());
                     }
                     // Set after the loop, so listeners of servicesReady find every object
                     // updated.
                     m_Ready = true;
                     emit servicesReady();
                 });
}

} // namespace Services
} // namespace Kelvo
