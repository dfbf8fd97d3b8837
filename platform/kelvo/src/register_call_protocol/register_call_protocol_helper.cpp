#include "kelvo/register_call_protocol/register_call_protocol_helper.h"

#include "../sim/server_link.h"
#include "desktop_handler.h"
#include "kelvo/setting/settings.h"

#include <quor/apache_logger.h>

namespace Kelvo {
namespace RegisterCallProtocol {

RegisterCallProtocolHelper::RegisterCallProtocolHelper(QObject *parent)
    : QObject(parent)
{ }

void RegisterCallProtocolHelper::callProtocolQueryResponse(bool accepted)
{
    // "No" leaves the desktop's choice of handler as it is.
    if (accepted) {
        auto *desktop = new DesktopHandler(this);
        connect(desktop, &DesktopHandler::finished, desktop, &QObject::deleteLater);
        desktop->claimDialLinks();
    }
    Sim::ServerLink *server = Sim::ServerLink::of(this);
    if (!server) {
        LOG_ERROR << "Calling application answer not kept: no server";
        return;
    }
    server->send(this, QStringLiteral("callProtocolQueryResponse"),
                 {{QStringLiteral("accepted"), accepted}},
                 [accepted](const Sim::ServerLink::Reply &reply) {
                     if (!reply.ok()) {
                         LOG_ERROR << "Calling application answer not kept: " << reply.code << " "
                                   << reply.text;
                         return;
                     }
                     Setting::Settings().setValue(
                         Setting::SettingKey::DefaultCallingApplicationAnswer, accepted);
                 });
}

} // namespace RegisterCallProtocol
} // namespace Kelvo
