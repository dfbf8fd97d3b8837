// The server's handling of what communication sessions ask of it beyond the
// calls themselves: the account's limit of open sessions and its feature
// codes, and the presence a session follows.
#include "server.h"

#include <quor/apache_logger.h>

namespace Kelvo {
namespace Sim {

// The signed-in account's limit of open communication sessions (0: none).
Server::Reply Server::handleFetchMaxCommunications(const QJsonObject &)
{
    const Account *account = m_World.findAccount(m_SignedIn);
    return Reply{
        Ok, QString(), {{QStringLiteral("max"), account ? account->maxCommunications : 0}}};
}

// The codes the account dials to retrieve a parked call and to pull a call.
Server::Reply Server::handleFetchFeatureCodes(const QJsonObject &)
{
    const Account *account = m_World.findAccount(m_SignedIn);
    if (!account)
        return Reply::failure(NotSignedIn, QStringLiteral("Nobody is signed in."));
    return Reply{Ok,
                 QString(),
                 {{QStringLiteral("retrieveParkedCall"), account->retrieveParkedCallCode},
                  {QStringLiteral("pullCall"), account->pullCallCode}}};
}

// A session follows (watch true) or stops following the presence of its
// peer; the peer must be a user of the world.
Server::Reply Server::handleWatchPresence(const QJsonObject &args)
{
    if (m_SignedIn.isEmpty())
        return Reply::failure(NotSignedIn, QStringLiteral("Nobody is signed in."));
    const QString contact = args.value(QLatin1String("contact")).toString();
    if (!findUser(contact))
        return Reply::failure(NotFound, QStringLiteral("No such user."));
    if (!args.value(QLatin1String("watch")).isBool())
        return Reply::failure(BadRequest, QStringLiteral("Watch or not?"));
    return Reply{Ok, QString(), {{QStringLiteral("presence"), presenceOf(contact)}}};
}

} // namespace Sim
} // namespace Kelvo
