/*
 * Carries out the user's answer on whether this program should handle dial links. A yes starts the
 * desktop registration, and either answer is sent to the server and saved in the settings once
 * accepted there. The two parts are independent: a failed registration does not hold back the
 * answer, nor the reverse.
 */
#include "kelvo/register_call_protocol/register_call_protocol_helper.h"

#include "desktop_handler.h"
#include "kelvo/setting/settings.h"
#include "link/requests.h"
#include "link/server_link.h"

#include <quor/apache_logger.h>

namespace Kelvo {
namespace RegisterCallProtocol {

RegisterCallProtocolHelper::RegisterCallProtocolHelper(Link::ServerLink *link, QObject *parent)
    : QObject(parent)
    , m_Link(link)
{ }

void RegisterCallProtocolHelper::callProtocolQueryResponse(bool accepted)
{
    // "No" leaves the desktop's choice of handler as it is.
    if (accepted) {
        auto *desktop = new DesktopHandler(this);
        // Connected before the claim, since finished() can come while claimDialLinks() is still
        // running. The deferred delete lets that call return first.
        connect(desktop, &DesktopHandler::finished, desktop, &QObject::deleteLater);
        desktop->claimDialLinks();
    }
    Link::ServerLink *server = m_Link;
    if (!server) {
        LOG_ERROR << "Calling application answer not kept: no server";
        return;
    }
    server->send(this, Link::Requests::CallProtocolQueryResponse{accepted},
                 [accepted](const Link::Requests::CallProtocolQueryResponse::Reply &reply) {
                     if (!reply.ok()) {
                         LOG_ERROR << "Calling application answer not kept: " << reply.code() << " "
                                   << reply.errorText();
                         return;
                     }
                     // Written only after the server took the answer, so a refused or unsent one
                     // leaves the earlier setting.
                     Setting::Settings().setValue(
                         Setting::SettingKey::DefaultCallingApplicationAnswer, accepted);
                 });
}

} // namespace RegisterCallProtocol
} // namespace Kelvo
