// What client objects learn of the server at once, as requests: the start
// of the client, the offered update, the server's address, the account's
// presence features and the presence of users.
#include "server.h"

#include "kelvo/utils/phone_number_parser.h"

#include <QtCore/QJsonArray>

namespace Kelvo {
namespace Sim {

// The client initialised: the server starts serving it.
Server::Reply Server::handleInitialize(const QJsonObject &)
{
    start();
    return Reply();
}

// The answer comes as the events of a found version (or of none).
Server::Reply Server::handleFetchServerAddress(const QJsonObject &)
{
    return Reply{Ok, QString(), {{QStringLiteral("address"), m_World.serverAddress}}};
}

Server::Reply Server::handleFetchSuperPresence(const QJsonObject &)
{
    const Account *account = m_World.findAccount(m_SignedIn);
    if (!account)
        return Reply::failure(NotSignedIn, QStringLiteral("Nobody is signed in."));
    return Reply{Ok, QString(), {{QStringLiteral("superPresence"), account->superPresence}}};
}

Server::Reply Server::handleFetchUpdateAvailable(const QJsonObject &)
{
    return Reply{Ok, QString(), {{QStringLiteral("available"), !m_World.updates.isEmpty()}}};
}

// "users": addresses; the answer's "presence" holds each one's state by address.
Server::Reply Server::handleFetchPresence(const QJsonObject &args)
{
    QJsonObject states;
    for (const QJsonValue &user : args.value(QStringLiteral("users")).toArray())
        states.insert(user.toString(), presenceOf(user.toString()));
    return Reply{Ok, QString(), {{QStringLiteral("presence"), states}}};
}

// "number" with "kind" "directDial" or "ulvo": whether the number is one of the
// world's bridges of that kind (formatting ignored); "known" answers.
Server::Reply Server::handleIsKnownBridge(const QJsonObject &args)
{
    const QString kind = args.value(QStringLiteral("kind")).toString();
    if (kind != QLatin1String("directDial") && kind != QLatin1String("ulvo"))
        return Reply::failure(BadRequest, QStringLiteral("No such kind of bridge."));
    using Utils::PhoneNumberParser;
    const QString number
        = PhoneNumberParser::normalizePhoneNumber(args.value(QStringLiteral("number")).toString());
    const QStringList &bridges
        = kind == QLatin1String("ulvo") ? m_World.ulvoBridges : m_World.directDialBridges;
    const bool known = !number.isEmpty()
        && std::any_of(bridges.cbegin(), bridges.cend(), [&number](const QString &bridge) {
               return PhoneNumberParser::normalizePhoneNumber(bridge) == number;
           });
    return Reply{Ok, QString(), {{QStringLiteral("known"), known}}};
}

} // namespace Sim
} // namespace Kelvo
