/*
 * Connects the sign-in and proxy signals of the core library to prompts for the user. A proxy
 * request opens one credentials dialog and blocks until it ends; the answer goes into the waiting
 * authenticator and out as a signal, which a connected proxy factory takes as its new credentials.
 * Sign-in failures become messages shown through the client services, and accepting the signed-out
 * message leads on to opening the selected sign-in address. The handler, the services and the
 * dialog are held as guarded pointers, so their users check for null before use.
 */
#include "login_ui_helper.h"

#include "Dialogs/simple_credentials_dialog.h"
#include "Utils/Core/checked_connect.h"
#include "Utils/Services/client_services.h"

#include <kelvo/models/id_p_list_model.h>
#include <kelvo/network_proxy/session_proxy_factory.h>

#include <QtNetwork/QAuthenticator>
#include <QtNetwork/QNetworkProxy>

namespace Utils {

using Dialogs::SimpleCredentialsDialog;
using Kelvo::NetworkProxy::SessionProxyFactory;

LoginUiHelper::LoginUiHelper(Kelvo::LoginHandler *loginHandler, const ClientServices *services,
                             QObject *parent)
    : QObject(parent)
    , m_LoginHandler(loginHandler)
    , m_Services(services)
{
    // Without a handler nothing is connected here, but proxy factories can still be connected and
    // messages shown.
    if (!loginHandler)
        return;
    CONNECT(loginHandler, &Kelvo::LoginHandler::kiroDiscoverFailed, this,
            &LoginUiHelper::onKiroDiscoverFailed);
    CONNECT(loginHandler, &Kelvo::LoginHandler::requestProxyCredentials, this,
            &LoginUiHelper::onRequestProxyCredentials);
}

LoginUiHelper::~LoginUiHelper()
{
    // The dialog is created without a parent, so nothing else in this class would free it.
    // Deleting a null pointer is harmless when it is already gone.
    delete m_ProxyCredsDialog.data();
}

void LoginUiHelper::connectSessionProxyFactory(SessionProxyFactory *proxyFactory)
{
    // The parentheses put the receiver into the log line of a null factory
    // the way every checked connection names it.
    if (!CONNECT(this, &LoginUiHelper::proxyAuthenticationProvided, (proxyFactory),
                 &SessionProxyFactory::setCredentials))
        return;
    CONNECT(proxyFactory, &SessionProxyFactory::proxyAuthenticationRequired, this,
            &LoginUiHelper::onRequestProxyCredentials);
}

void LoginUiHelper::onRequestProxyCredentials(const QNetworkProxy &proxy,
                                              QAuthenticator *authenticator)
{
    // The dialog's exec() runs its own event loop, so another request can arrive while the first
    // is still waiting. It brings the open dialog to the front instead of stacking a second one.
    if (m_ProxyCredsDialog) {
        m_ProxyCredsDialog->showAndActivate();
        return;
    }
    const QString title = tr("Proxy Authentication");
    const QString text = tr("Proxy authentication required for server: %1:%2")
                             .arg(proxy.hostName())
                             .arg(proxy.port());
    auto *dialog = new SimpleCredentialsDialog(title, text, QString(), QString(), false);
    m_ProxyCredsDialog = dialog;
    CONNECT(this, &LoginUiHelper::sessionClosed, dialog,
            &SimpleCredentialsDialog::onAbortExecution);
    // The host is copied so that the answer does not depend on the proxy reference. The
    // authenticator is captured as a bare pointer and has to stay alive until the dialog has been
    // answered.
    const QString host = proxy.hostName();
    CONNECT(dialog, &SimpleCredentialsDialog::credentialsProvided, this,
            [this, authenticator, host](const QString &username, const QString &password) {
                answerProxyRequest(authenticator, host, username, password);
            });
    // Returns once the user has answered or the session has closed; this
    // helper may be gone by then.
    dialog->exec();
}

void LoginUiHelper::answerProxyRequest(QAuthenticator *authenticator, const QString &host,
                                       const QString &username, const QString &password)
{
    // The authenticator may be null; the credentials then travel by the signal alone.
    if (authenticator) {
        authenticator->setUser(username);
        authenticator->setPassword(password);
    }
    emit proxyAuthenticationProvided(username, password, host);
}

void LoginUiHelper::onKiroDiscoverFailed(bool isCodeIncorrect)
{
    Prompts::Message message;
    message.kind = Prompts::Kind::Warning;
    message.alwaysOnTop = true;
    if (isCodeIncorrect) {
        message.title = tr("Incorrect Access Code");
        message.text = tr("Incorrect access code. Please try again.");
    } else {
        message.title = tr("Server Error");
        message.text = tr("Error occurred while connecting to server.\nPlease try again later.");
    }
    showMessage(message, {});
}

QWidget *LoginUiHelper::showMessage(const Prompts::Message &message,
                                    std::function<void()> onAccepted)
{
    // The services are held weakly, so they may have gone or may offer no prompts. Callers then
    // get null, and the accept action is not run.
    Prompts *prompts = m_Services ? m_Services->prompts() : nullptr;
    return prompts ? prompts->show(message, this, std::move(onAccepted)) : nullptr;
}

void LoginUiHelper::onAuthorizationFailed()
{
    const Kelvo::Models::IdPListModel *idPList
        = m_LoginHandler ? m_LoginHandler->getIdPListModel() : nullptr;
    // A selected sign-in address means that the user can be sent there again, so the text speaks
    // of an expired session. Without one, or without a handler or list, the general text is used.
    const QString text = idPList && !idPList->getSelectedUrl().isEmpty()
        ? tr("Your session has expired. Sign in again to continue.")
        : tr("You have been signed out. Either your login information has changed or there was "
             "a server error. Sign in again or contact your service provider if the problem "
             "persists.");
    const QString title = tr("Signed Out",
                             "ERROR TITLE for GENERIC ERROR when user's password or login "
                             "token has expired.");
    Prompts::Message message;
    message.title = title;
    message.text = text;
    message.alwaysOnTop = m_Services && m_Services->isWindowAlwaysOnTop();
    // The message stays open while the program runs on, so its window is closed along with this
    // helper. Accepting it calls onSessionExpired(), which checks the sign-in state afresh.
    if (QWidget *window = showMessage(message, [this] { onSessionExpired(); }))
        CONNECT(this, &QObject::destroyed, window, &QWidget::close);
}

QString LoginUiHelper::getIntendedPurposeString(const QVariant &intendedPurpose)
{
    return intendedPurpose.toString();
}

void LoginUiHelper::onSessionExpired()
{
    // The user may have signed in again while the message was open; the sign-in address is opened
    // only if the state is still signed out.
    if (!m_LoginHandler || m_LoginHandler->getLoginState() != Kelvo::LoginHandler::SignedOut)
        return;
    if (Kelvo::Models::IdPListModel *idPList = m_LoginHandler->getIdPListModel())
        idPList->openSelectedUrl();
}

} // namespace Utils
