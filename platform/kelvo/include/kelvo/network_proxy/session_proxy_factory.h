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

// Answers the proxy authentication requests of a session's connections: with
// the credentials handed back for the proxy's host when there are any, by
// asking (proxyAuthenticationRequired) otherwise.
class KELVO_EXPORT SessionProxyFactory : public QObject
{
    Q_OBJECT
public:
    explicit SessionProxyFactory(QObject *parent = nullptr);

    // Fills authenticator with the host's credentials, or asks for them; an
    // answer given while the signal is delivered is in authenticator on return.
    void authenticate(const QNetworkProxy &proxy, QAuthenticator *authenticator);

public slots:
    // The credentials for the proxy host; empty ones are kept too, so the user
    // is not asked again for a proxy whose prompt was cancelled.
    void setCredentials(const QString &username, const QString &password, const QString &host);

signals:
    void proxyAuthenticationRequired(const QNetworkProxy &proxy, QAuthenticator *authenticator);

private:
    QHash<QString, QPair<QString, QString>> m_Credentials;
};

} // namespace NetworkProxy
} // namespace Kelvo
