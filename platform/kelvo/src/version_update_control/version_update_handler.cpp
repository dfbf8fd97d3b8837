/*
 * Asks the server about newer application versions and keeps an argument string for the updater.
 * getUpdateAvailable() hands the server's answer straight to its caller, while checkForUpdate()
 * only sends a request, whose reply handler does no more than log a failure.
 */
#include "kelvo/version_update_control/version_update_handler.h"

#include "link/requests.h"
#include "link/server_link.h"

#include <quor/apache_logger.h>

#include <QtCore/QJsonObject>

namespace Kelvo {
namespace VersionUpdateControl {

VersionUpdateHandler::VersionUpdateHandler(Link::ServerLink *link, QObject *parent)
    : QObject(parent)
    , m_Link(link)
{ }

bool VersionUpdateHandler::getUpdateAvailable() const
{
    Link::ServerLink *server = m_Link;
    // Without a server the result is false, which a caller can't tell from "no update".
    return server && server->sendNow(Link::Requests::FetchUpdateAvailable{}).available();
}

void VersionUpdateHandler::checkForUpdate(bool triggeredByMenu, bool silent, int reason)
{
    Link::ServerLink *server = m_Link;
    if (!server) {
        LOG_ERROR << "No server to check for a new version";
        return;
    }
    // The server answers with the events of the version it offers (or of none).
    server->send(this, Link::Requests::CheckForUpdate{triggeredByMenu, silent, reason},
                 [](const Link::Requests::CheckForUpdate::Reply &reply) {
                     if (!reply.ok())
                         LOG_ERROR << "Checking for a new version failed: " << reply.errorText();
                 });
}

void VersionUpdateHandler::setArgumentsForUpdater(const QString &arguments)
{
    m_Arguments = arguments;
}

} // namespace VersionUpdateControl
} // namespace Kelvo
