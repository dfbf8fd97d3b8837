#pragma once

#include "server_domain.h"

namespace Kelvo {
namespace Sim {

// Presence and location: the signed-in user's own presence, status text,
// location and avatar, the requests of other users to see it, the presence
// of the world's users as sessions follow it, and the presence service's events.
class PresenceDomain : public ServerDomain
{
public:
    using ServerDomain::ServerDomain;

    void registerWith(RequestTable &requests, EventRoutes &events) override;

private:
    Reply handlePublishPresence(const QJsonObject &args);
    Reply handleSetStatusText(const QJsonObject &args);
    Reply handleSetLocation(const QJsonObject &args);
    Reply handleSetAvatar(const QJsonObject &args);
    Reply handlePresenceRequest(const QJsonObject &args);
    Reply handleWatchPresence(const QJsonObject &args);
    Reply handleFetchPresence(const QJsonObject &args);
    Reply handleFetchSuperPresence(const QJsonObject &args);
    Reply handleFetchPresenceRules(const QJsonObject &args);

    void carryOutPresenceChange(const WorldEvent &event);
    void carryOutOwnPresenceEvent(const WorldEvent &event);
    void carryOutPresenceNotice(const WorldEvent &event);
};

} // namespace Sim
} // namespace Kelvo
