#pragma once

#include "Utils/Services/prompts.h"

#include <kelvo/login_handler.h>

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QVariant>

class QAuthenticator;
class QNetworkProxy;

namespace Dialogs {
class SimpleCredentialsDialog;
}

namespace Kelvo {
namespace NetworkProxy {
class SessionProxyFactory;
}
} // namespace Kelvo

namespace Utils {

class ClientServices;

// Turns the core library's sign-in problems into messages and asks the user
// for proxy credentials, one prompt at a time.
class LoginUiHelper : public QObject
{
    Q_OBJECT

public:
    LoginUiHelper(Kelvo::LoginHandler *loginHandler, const ClientServices *services,
                  QObject *parent);
    ~LoginUiHelper() override;

    Kelvo::LoginHandler *loginHandler() const { return m_LoginHandler; }
    void connectSessionProxyFactory(Kelvo::NetworkProxy::SessionProxyFactory *proxyFactory);

signals:
    void proxyAuthenticationProvided(const QString &username, const QString &password,
                                     const QString &host);
    // Relayed from the core client; ends the wait of an open credentials prompt.
    void sessionClosed();

public slots:
    void onRequestProxyCredentials(const QNetworkProxy &proxy, QAuthenticator *authenticator);
    void onKiroDiscoverFailed(bool isCodeIncorrect);
    void onAuthorizationFailed();
    QString getIntendedPurposeString(const QVariant &intendedPurpose);
    void onSessionExpired();

private:
    // Through the record's prompts; null without them.
    QWidget *showMessage(const Prompts::Message &message, std::function<void()> onAccepted);
    void answerProxyRequest(QAuthenticator *authenticator, const QString &host,
                            const QString &username, const QString &password);

    QPointer<Kelvo::LoginHandler> m_LoginHandler;
    QPointer<const ClientServices> m_Services;
    QPointer<Dialogs::SimpleCredentialsDialog> m_ProxyCredsDialog;
};

} // namespace Utils
