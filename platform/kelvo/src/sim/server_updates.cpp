// The server's answer to a check for a new version: the latest of the world's
// updates, or none.
#include "server.h"

namespace Kelvo {
namespace Sim {

Server::Reply Server::handleCheckForUpdate(const QJsonObject &)
{
    if (m_World.updates.isEmpty())
        return Reply{Ok, QString(), {{QStringLiteral("found"), false}}};
    const AvailableUpdate &update = m_World.updates.last();
    return Reply{Ok,
                 QString(),
                 {{QStringLiteral("found"), true},
                  {QStringLiteral("version"), update.version},
                  {QStringLiteral("url"), update.url},
                  {QStringLiteral("mandatory"), update.mandatory},
                  {QStringLiteral("isAlreadyDownloaded"), update.isAlreadyDownloaded}}};
}

} // namespace Sim
} // namespace Kelvo
