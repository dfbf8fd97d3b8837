#pragma once

#include "server_domain.h"

namespace Kelvo {
namespace Sim {

// Call services and settings: the account's call services with their values
// and their switching, its voice-mail number, and whether its personal
// assistant and call-centre agent services are on.
class CallServicesDomain : public ServerDomain
{
public:
    using ServerDomain::ServerDomain;

    void registerWith(RequestTable &requests, EventRoutes &events) override;

private:
    Reply handleFetchCallServices(const QJsonObject &args);
    Reply handleSetCallService(const QJsonObject &args);
    Reply handleFetchVoiceMailNumber(const QJsonObject &args);
    Reply handleFetchAccountService(const QJsonObject &args);
};

} // namespace Sim
} // namespace Kelvo
