// What client objects learn of the server at once, as requests: the start
// of the client, the offered update, the server's address, the account's
// presence features and the presence of users.
#include "server.h"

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

} // namespace Sim
} // namespace Kelvo
