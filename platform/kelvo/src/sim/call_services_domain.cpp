// The server's handling of the signed-in account's call services and settings.
#include "call_services_domain.h"

#include "server.h"

namespace Kelvo {
namespace Sim {

// The domain carries out no world event of its own yet.
void CallServicesDomain::registerWith(RequestTable &requests, EventRoutes &)
{
    requests.add(QStringLiteral("fetchCallServices"), this,
                 &CallServicesDomain::handleFetchCallServices);
    requests.add(QStringLiteral("setCallService"), this, &CallServicesDomain::handleSetCallService);
    requests.add(QStringLiteral("fetchVoiceMailNumber"), this,
                 &CallServicesDomain::handleFetchVoiceMailNumber);
    requests.add(QStringLiteral("fetchPersonalAssistantStatus"), this,
                 &CallServicesDomain::handleFetchAccountService);
    requests.add(QStringLiteral("fetchCallCenterAgent"), this,
                 &CallServicesDomain::handleFetchAccountService);
}

// The account's call services by type, with their values.
CallServicesDomain::Reply CallServicesDomain::handleFetchCallServices(const QJsonObject &)
{
    const Account *account = m_State.signedInAccount();
    if (!account)
        return ServerState::notSignedIn();
    QJsonObject services;
    for (auto it = account->callServices.begin(); it != account->callServices.end(); ++it)
        services.insert(QString::number(it.key()), QJsonObject::fromVariantMap(it.value()));
    return Reply{ServerLink::Ok, QString(), {{QStringLiteral("services"), services}}};
}

CallServicesDomain::Reply CallServicesDomain::handleSetCallService(const QJsonObject &args)
{
    Account *account = m_State.signedInAccount();
    if (!account)
        return ServerState::notSignedIn();
    const int type = args.value(QStringLiteral("type")).toInt();
    if (!account->callServices.contains(type))
        return Reply::failure(ServerLink::NotFound,
                              QStringLiteral("The account has no such service."));
    account->callServices[type].insert(QStringLiteral("active"),
                                       args.value(QStringLiteral("active")).toBool());
    return Reply{};
}

// The account's "voiceMail"; empty when it has none.
CallServicesDomain::Reply CallServicesDomain::handleFetchVoiceMailNumber(const QJsonObject &)
{
    const Account *account = m_State.signedInAccount();
    if (!account)
        return ServerState::notSignedIn();
    return Reply{ServerLink::Ok, QString(), {{QStringLiteral("number"), account->voiceMailNumber}}};
}

// Whether one of the account's services is on: "personalAssistant" or
// "callCenterAgent", as the request's "service" names it.
CallServicesDomain::Reply CallServicesDomain::handleFetchAccountService(const QJsonObject &args)
{
    const Account *account = m_State.signedInAccount();
    if (!account)
        return ServerState::notSignedIn();
    const QString service = text(args, "service");
    bool on = false;
    if (service == QLatin1String("personalAssistant"))
        on = account->personalAssistant;
    else if (service == QLatin1String("callCenterAgent"))
        on = account->callCenterAgent;
    else
        return Reply::failure(ServerLink::BadRequest, QStringLiteral("Unknown service."));
    return Reply{ServerLink::Ok, QString(), {{QStringLiteral("enabled"), on}}};
}

} // namespace Sim
} // namespace Kelvo
