#include "kelvo/network_proxy/session_proxy_factory.h"

#include <quor/apache_logger.h>

#include <QtNetwork/QAuthenticator>
#include <QtNetwork/QNetworkProxy>

namespace Kelvo {
namespace NetworkProxy {

SessionProxyFactory::SessionProxyFactory(QObject *parent)
    : QObject(parent)
{ }

void SessionProxyFactory::authenticate(const QNetworkProxy &proxy, QAuthenticator *authenticator)
{
    const auto known = m_Credentials.constFind(proxy.hostName());
    if (known == m_Credentials.constEnd()) {
        LOG_INFO << "Proxy " << proxy.hostName() << ":" << proxy.port() << " asks for credentials";
        emit proxyAuthenticationRequired(proxy, authenticator);
        return;
    }
    authenticator->setUser(known->first);
    authenticator->setPassword(known->second);
}

void SessionProxyFactory::setCredentials(const QString &username, const QString &password,
                                         const QString &host)
{
    // The password is never logged.
    LOG_INFO << "Proxy credentials for " << host << ": user \"" << username << "\"";
    m_Credentials.insert(host, qMakePair(username, password));
}

} // namespace NetworkProxy
} // namespace Kelvo
