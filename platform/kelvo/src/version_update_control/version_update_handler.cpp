#include "kelvo/version_update_control/version_update_handler.h"

#include "../sim/server.h"

#include <quor/apache_logger.h>

#include <QtCore/QJsonObject>

namespace Kelvo {
namespace VersionUpdateControl {

VersionUpdateHandler::VersionUpdateHandler(QObject *parent)
    : QObject(parent)
{ }

bool VersionUpdateHandler::getUpdateAvailable() const
{
    const Sim::Server *server = Sim::Server::of(this);
    return server && !server->world().updates.isEmpty();
}

void VersionUpdateHandler::checkForUpdate(bool triggeredByMenu, bool silent, int reason)
{
    Sim::Server *server = Sim::Server::of(this);
    if (!server) {
        LOG_ERROR << "No server to check for a new version";
        return;
    }
    const QJsonObject args{{QStringLiteral("triggeredByMenu"), triggeredByMenu},
                           {QStringLiteral("silent"), silent},
                           {QStringLiteral("reason"), reason}};
    server->send(this, QStringLiteral("checkForUpdate"), args,
                 [server, triggeredByMenu](const Sim::Server::Reply &reply) {
                     if (reply.ok())
                         server->offerLatestUpdate(triggeredByMenu);
                     else
                         LOG_ERROR << "Checking for a new version failed: " << reply.text;
                 });
}

void VersionUpdateHandler::setArgumentsForUpdater(const QString &arguments)
{
    m_Arguments = arguments;
}

} // namespace VersionUpdateControl
} // namespace Kelvo
