#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPair>

class QAuthenticator;
class QNetworkProxy;

namespace Kelvo {
namespace NetworkProxy {

// The proxy of the session's connections when the process uses a configured
// proxy server: it asks for that proxy's credentials and keeps what it is given
// per proxy host, in memory only.
class KELVO_EXPORT SessionProxyFactory : public QObject
{
    Q_OBJECT
public:
    explicit SessionProxyFactory(QObject *parent = nullptr);

    // Asks for the credentials of the proxy at host:port (proxyAuthenticationRequired)
    // and hands what comes back to the server.
    void requestCredentials(const QString &host, int port);
    // The user name last given for host; empty when none.
    QString usernameFor(const QString &host) const;

public slots:
    void setCredentials(const QString &username, const QString &password, const QString &host);

signals:
    // Fill authenticator before returning.
    void proxyAuthenticationRequired(const QNetworkProxy &proxy, QAuthenticator *authenticator);

private:
    QHash<QString, QPair<QString, QString>> m_Credentials;
};

} // namespace NetworkProxy
} // namespace Kelvo
