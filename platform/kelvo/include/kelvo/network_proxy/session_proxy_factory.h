#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPair>
#include <QtCore/QString>

class QAuthenticator;
class QNetworkProxy;

namespace Kelvo {
namespace NetworkProxy {

// The proxy of the session's connections when the process uses a configured
// proxy server. It answers the proxy's authentication requests with the
// credentials handed back for the proxy's host when there are any, and asks
// (proxyAuthenticationRequired) otherwise; what it is given is kept per host,
// in memory only.
class KELVO_EXPORT SessionProxyFactory : public QObject
{
    Q_OBJECT
public:
    explicit SessionProxyFactory(QObject *parent = nullptr);

    // Fills authenticator with the host's credentials, or asks for them; an
    // answer given while the signal is delivered is in authenticator on return.
    void authenticate(const QNetworkProxy &proxy, QAuthenticator *authenticator);
    // The proxy at host:port asks for credentials: authenticates and hands
    // the answer to the server.
    void requestCredentials(const QString &host, int port);
    // The user name last given for host; empty when none.
    QString usernameFor(const QString &host) const;

public slots:
    // The credentials for the proxy host; empty ones are kept too, so the user
    // is not asked again for a proxy whose prompt was cancelled.
    void setCredentials(const QString &username, const QString &password, const QString &host);

signals:
    // Fill authenticator before returning.
    void proxyAuthenticationRequired(const QNetworkProxy &proxy, QAuthenticator *authenticator);

private:
    QHash<QString, QPair<QString, QString>> m_Credentials;
};

} // namespace NetworkProxy
} // namespace Kelvo
