#pragma once

#include "server_domain.h"

namespace Kelvo {
namespace Sim {

// Updates, the web and add-ins: the offered versions and their download, the
// portal sign-in, the web views' reload policy and the password's expiry they
// show, and the add-ins that connect to the local API with their commands.
class UpdatesDomain : public ServerDomain
{
public:
    using ServerDomain::ServerDomain;

    void registerWith(RequestTable &requests, EventRoutes &events) override;

private:
    Reply handleCheckForUpdate(const QJsonObject &args);
    // Reports the latest offered version again (noNewUpdate when there is none).
    void offerLatestUpdate(bool triggeredByMenu);
    Reply handleUpdateTriggered(const QJsonObject &args);
    Reply handleFetchUpdateAvailable(const QJsonObject &args);
    Reply handleSetConnectorState(const QJsonObject &args);
    Reply handlePlexaLogin(const QJsonObject &args);
    Reply handleFetchPasswordExpiry(const QJsonObject &args);
    Reply handleFetchUrlReloadPolicy(const QJsonObject &args);

    void carryOutUpdateEvent(const WorldEvent &event);
    void carryOutConnectorEvent(const WorldEvent &event);
    void carryOutApiCommand(const WorldEvent &event);
};

} // namespace Sim
} // namespace Kelvo
