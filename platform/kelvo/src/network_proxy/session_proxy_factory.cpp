/*
 * Answers proxy authentication from credentials kept in memory per host, and asks for them through
 * a signal when the host is unknown. requestCredentials() takes the same path for a proxy named by
 * host and port, then hands the filled authenticator to the server link.
 */
#include "kelvo/network_proxy/session_proxy_factory.h"

#include "link/requests.h"
#include "link/server_link.h"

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
    // The key is the host name alone, so two ports of one host share their credentials.
    const auto known = m_Credentials.constFind(proxy.hostName());
    if (known == m_Credentials.constEnd()) {
        LOG_INFO << "Proxy " << proxy.hostName() << ":" << proxy.port() << " asks for credentials";
        emit proxyAuthenticationRequired(proxy, authenticator);
        return;
    }
    authenticator->setUser(known->first);
    authenticator->setPassword(known->second);
}

void SessionProxyFactory::requestCredentials(const QString &host, int port)
{
    const QNetworkProxy proxy(QNetworkProxy::HttpProxy, host, quint16(port));
    // This authenticator lives on the stack. A slot of proxyAuthenticationRequired has to fill it
    // during the emit, because it is handed back right afterwards and then destroyed.
    QAuthenticator authenticator;
    authenticate(proxy, &authenticator);
    if (Link::ServerLink *server = Link::ServerLink::of(this))
        server->handBackProxyCredentials(this, proxy, authenticator);
}

QString SessionProxyFactory::usernameFor(const QString &host) const
{
    // An unknown host gives an empty name, as value() returns a default pair.
    return m_Credentials.value(host).first;
}

void SessionProxyFactory::setCredentials(const QString &username, const QString &password,
                                         const QString &host)
{
    // The password is never logged.
    LOG_INFO << "Proxy credentials for " << host << (username.isEmpty() ? ": none" : ": given");
    // Replaces an earlier pair for the host. A pair with an empty name also counts as known, so
    // authenticate() uses it without asking.
    m_Credentials.insert(host, qMakePair(username, password));
}

} // namespace NetworkProxy
} // namespace Kelvo
