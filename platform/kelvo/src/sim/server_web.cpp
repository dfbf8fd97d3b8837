// What the client's web views and banners learn of the server: the portal
// sign-in of the session, when a page that failed to load may be tried
// again, and when the user's password expires.
#include "server.h"

namespace Kelvo {
namespace Sim {

Server::Reply Server::handlePlexaLogin(const QJsonObject &)
{
    const Account *account = m_World.findAccount(m_SignedIn);
    if (!account)
        return Reply::failure(NotSignedIn, QStringLiteral("Nobody is signed in."));
    if (!account->plexaLogin)
        return Reply::failure(NotFound, QStringLiteral("The account has no portal sign-in."));
    return Reply{Ok,
                 QString(),
                 {{QStringLiteral("token"), account->plexaToken},
                  {QStringLiteral("tokenInQuery"), account->plexaTokenInQuery}}};
}

// The days until the signed-in user's password expires.
Server::Reply Server::handleFetchPasswordExpiry(const QJsonObject &)
{
    const Account *account = m_World.findAccount(m_SignedIn);
    if (!account)
        return Reply::failure(NotSignedIn, QStringLiteral("Nobody is signed in."));
    return Reply{Ok, QString(), {{QStringLiteral("days"), account->passwordExpiresInDays}}};
}

Server::Reply Server::handleFetchUrlReloadPolicy(const QJsonObject &)
{
    const Account *account = m_World.findAccount(m_SignedIn);
    return Reply{Ok,
                 QString(),
                 {{QStringLiteral("reloadAfterMs"), account ? account->reloadAfterMs : 10000}}};
}

} // namespace Sim
} // namespace Kelvo
