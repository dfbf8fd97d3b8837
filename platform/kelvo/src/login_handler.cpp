/*
 * Drives the login state from server discovery through sign-in to sign-out, with requests sent
 * over the client's link. A successful discovery leads to SignedOut, the one state in which
 * signIn() accepts a call; success there opens the client's session, and a refusal returns to
 * SignedOut. Replies arrive later, so a pending flag for discovery and one for sign-in decide
 * whether a reply still counts. Refusals are translated into a login error for the login window
 * and a session error for the client. A closed session is remembered until updateLoginData()
 * reports it.
 */
#include "kelvo/login_handler.h"

#include "kelvo/client.h"
#include "kelvo/models/id_p_list_model.h"
#include "kelvo/setting/settings.h"
#include "link/requests.h"
#include "link/server_link.h"
#include "utils/credentials/credential_store.h"

#include <quor/apache_logger.h>

#include <QtCore/QTimer>
#include <QtNetwork/QAuthenticator>
#include <QtNetwork/QNetworkProxy>

#include <climits>

namespace Kelvo {

using Sessions::SessionManagerBase;
using Setting::SettingKey;

namespace {

// One refusal in two vocabularies: the login error that goes out with signInFailed and the session
// error that goes out through the client.
struct Refusal
{
    LoginHandler::LoginError error;
    // The session error the client reports with it; NoError reports none.
    SessionManagerBase::Error sessionError;
};

// Translates a server code. For example, 423 gives AccountLocked in both vocabularies, while 500
// falls to the default and gives ServerError in both. AccountExpired and Forbidden share the value
// 403, so either one is reported as an expired account.
Refusal refusalFor(int code)
{
    switch (code) {
    case Link::ServerLink::WrongPassword:
        return {LoginHandler::InvalidCredentials, SessionManagerBase::AuthenticationFailed};
    case Link::ServerLink::NotFound:
        return {LoginHandler::UnknownUser, SessionManagerBase::AuthenticationFailed};
    case Link::ServerLink::AccountLocked:
        return {LoginHandler::AccountLocked, SessionManagerBase::AccountLocked};
    case Link::ServerLink::AccountExpired:
        return {LoginHandler::AccountExpired, SessionManagerBase::UserExpired};
    case Link::ServerLink::PasswordExpired:
        // NoError because failSignIn() emits credentialsUpdateNeeded for this case instead of a
        // session error.
        return {LoginHandler::PasswordExpired, SessionManagerBase::NoError};
    default:
        return {LoginHandler::ServerError, SessionManagerBase::ServerError};
    }
}

// A refusal the world scripted by its session error.
Refusal refusalForSessionError(SessionManagerBase::Error error)
{
    switch (error) {
    case SessionManagerBase::AuthenticationFailed:
        return {LoginHandler::InvalidCredentials, error};
    case SessionManagerBase::UserExpired:
        return {LoginHandler::AccountExpired, error};
    case SessionManagerBase::AccountLocked:
        return {LoginHandler::AccountLocked, error};
    default:
        // The session error is passed on unchanged even when no login error matches it, so the
        // client still learns the exact one.
        return {LoginHandler::ServerError, error};
    }
}

Setting::Settings applicationSettings()
{
    return Setting::Settings(SettingKey::ApplicationType);
}

} // namespace

LoginHandler::LoginHandler(Client *client)
    : QObject(client)
    , m_Client(client)
    , m_IdPListModel(new Models::IdPListModel(this))
    , m_RememberPassword(applicationSettings().value(SettingKey::RememberPassword).toBool())
    , m_AutoLogin(applicationSettings().value(SettingKey::SignInAutomatically).toBool())
{
    // Registration lets both enums travel as arguments of queued signals.
    qRegisterMetaType<LoginState>();
    qRegisterMetaType<LoginError>();
    // Availability is answered by the model, so a change in its row count is announced as a
    // possible change of availability.
    connect(m_IdPListModel, &Models::IdPListModel::countChanged, this,
            &LoginHandler::authServiceAvailableChanged);
}

void LoginHandler::setLoginState(LoginState state)
{
    if (m_State == state)
        return;
    LOG_INFO << "Login state " << int(m_State) << " -> " << int(state);
    // The member changes before the signal, so slots already see the new state. Setting the
    // current state again emits nothing.
    m_State = state;
    emit loginStateChanged(state);
}

void LoginHandler::setUsername(const QString &name)
{
    if (m_Username == name)
        return;
    m_Username = name;
    emit usernameChanged();
}

QStringList LoginHandler::usernames() const
{
    const Utils::Credentials::CredentialStore *store = m_Client->credentials();
    // Without a credential store the list is empty, not an error.
    return store ? store->userNames() : QStringList();
}

void LoginHandler::setPassword(const QString &password)
{
    if (m_Password == password)
        return;
    m_Password = password;
    emit passwordChanged();
}

void LoginHandler::setRememberPassword(bool remember)
{
    if (m_RememberPassword == remember)
        return;
    m_RememberPassword = remember;
    emit rememberPasswordChanged();
}

void LoginHandler::setAutoLogin(bool autoLogin)
{
    // Written before the comparison, so the stored setting is brought into line even when the
    // cached member already has this value. isAutoLoginEnabled() reads the setting, not the
    // member.
    applicationSettings().setValue(SettingKey::SignInAutomatically, autoLogin);
    if (m_AutoLogin == autoLogin)
        return;
    m_AutoLogin = autoLogin;
    emit autoLoginChanged();
}

bool LoginHandler::isAutoLoginEnabled() const
{
    return applicationSettings().value(SettingKey::SignInAutomatically).toBool();
}

void LoginHandler::setAccessCode(const QString &code)
{
    if (m_AccessCode == code)
        return;
    m_AccessCode = code;
    emit accessCodeChanged();
}

void LoginHandler::setJaskAddress(const QString &address)
{
    if (m_JaskAddress == address)
        return;
    m_JaskAddress = address;
    emit jaskAddressChanged();
}

void LoginHandler::setCustomerSSOContext(const QString &context)
{
    if (m_CustomerSsoContext == context)
        return;
    m_CustomerSsoContext = context;
    emit customerSSOContextChanged();
}

void LoginHandler::setCertificateId(const QString &id)
{
    if (m_CertificateId == id)
        return;
    m_CertificateId = id;
    emit certificateIdChanged();
}

bool LoginHandler::getAuthServiceAvailable() const
{
    return m_IdPListModel->getAuthServiceAvailable();
}

void LoginHandler::updateLoginData()
{
    // The zero timer postpones the work to the event loop, after the caller has returned, and
    // having this as context drops it if the handler is destroyed first.
    QTimer::singleShot(0, this, [this] {
        if (const Utils::Credentials::CredentialStore *store = m_Client->credentials())
            setUsername(store->lastUser());
        emit usernamesChanged();
        // Read and cleared before the signal, so one closed session is reported by a single
        // loginDataUpdated.
        const bool afterSessionClosed = m_SessionClosed;
        m_SessionClosed = false;
        emit loginDataUpdated(afterSessionClosed);
    });
}

bool LoginHandler::canShowLoginWindow(bool atStartup, bool afterSessionClosed) const
{
    // Only the two pending flags decide; the arguments serve the log line.
    const bool waiting = m_BrandingPending || m_DiscoveryPending;
    LOG_DEBUG << "Login window asked for (start-up " << atStartup << ", after session "
              << afterSessionClosed << "): " << (waiting ? "waiting" : "ready");
    return !waiting;
}

void LoginHandler::resetUiData()
{
    // The user name stays, so only the password has to be typed again.
    setPassword(QString());
    m_PivLogin = false;
}

void LoginHandler::onActionQuit(bool loginWindowExisted)
{
    LOG_INFO << "Quit requested " << (loginWindowExisted ? "from the login window" : "signed in");
    resetUiData();
}

void LoginHandler::setReconfigure(bool reconfigure)
{
    m_Reconfigure = reconfigure;
}

void LoginHandler::beginSignin()
{
    // The members are read after this signal, so a directly connected slot can still change the
    // user name or password used below.
    emit signin(QUrl());
    signIn(m_Username, m_Password);
}

void LoginHandler::signout()
{
    signOut();
}

void LoginHandler::startKiroDiscovery()
{
    discover(FetchingPreLoginInfo);
}

void LoginHandler::startFetchingIdPs()
{
    discover(FetchingPreLoginInfo);
}

void LoginHandler::cancelPreLoginDiscovery()
{
    if (!m_DiscoveryPending)
        return;
    // The request itself is not withdrawn; a reply that finds the flag cleared is dropped in
    // discover().
    m_DiscoveryPending = false;
    setLoginState(Initializing);
}

void LoginHandler::discover(LoginState whileDiscovering)
{
    if (m_DiscoveryPending)
        return;
    // Set before sending, so further calls return early until the reply arrives or the discovery
    // is cancelled.
    m_DiscoveryPending = true;
    setLoginState(whileDiscovering);
    m_Client->link()->send(this, Link::Requests::Discover{m_AccessCode, m_JaskAddress},
                           [this](const Link::Requests::Discover::Reply &reply) {
                               if (!m_DiscoveryPending)
                                   return;
                               m_DiscoveryPending = false;
                               if (reply.ok()) {
                                   setLoginState(SignedOut);
                                   return;
                               }
                               LOG_WARNING << "Server discovery failed: " << reply.code() << " "
                                           << reply.errorText();
                               setLoginState(Initializing);
                               // The argument tells a server that was not found (404, true) from
                               // other failures, such as an unreachable one (503, false).
                               emit kiroDiscoverFailed(reply.code() == Link::ServerLink::NotFound);
                           });
}

// The result says whether the request was sent, not whether the user got in; that follows through
// loginStateChanged or signInFailed. A second call is refused while the first is under way,
// because the state is then SigningIn.
bool LoginHandler::signIn(const QString &user, const QString &password)
{
    if (m_State != SignedOut || !m_Client->credentials()) {
        LOG_WARNING << "Sign-in refused in login state " << int(m_State);
        return false;
    }
    m_SignInPending = true;
    m_PivLogin = false;
    setLoginState(SigningIn);
    Link::Requests::SignIn request{user, password, std::nullopt};
    if (m_Reconfigure)
        request.reconfigure = true;
    // The password is captured by value because resetUiData() may clear the member before the
    // reply comes, and openSession() needs the one that was sent.
    m_Client->link()->send(
        this, request, [this, password](const Link::Requests::SignIn::Reply &reply) {
            // signOut() clears the flag to cancel, so a late success must not open a session.
            if (!m_SignInPending)
                return;
            m_SignInPending = false;
            if (!reply.ok()) {
                failSignIn(reply.sessionFacts(), reply.code(), reply.errorText());
                return;
            }
            // Cleared only on success, so a retry after a refusal still asks to reconfigure.
            m_Reconfigure = false;
            m_LastServerCode = 0;
            m_LastServerText.clear();
            setUsername(reply.username());
            // openSession() returns before SignedIn is announced; keep this order for listeners
            // that use the session.
            m_Client->openSession(reply.sessionFacts(), password);
            setLoginState(SignedIn);
        });
    return true;
}

// Reports a refusal by one of two routes: a "sessionError" in the reply decides if present,
// otherwise the code does. With code 412 and no such field, the window gets PasswordExpired, the
// client emits credentialsUpdateNeeded, and no session error follows. In both routes
// reportRefusal() comes first, so the state is already SignedOut when the client's signals go out.
void LoginHandler::failSignIn(const QJsonObject &failure, int code, const QString &text)
{
    m_LastServerCode = code;
    m_LastServerText = text;
    LOG_WARNING << "Sign-in refused by the server: " << code << " " << text;
    const QJsonValue scripted = failure.value(QStringLiteral("sessionError"));
    // Only a missing field counts as undefined; a present value of 0 takes the scripted route.
    if (scripted.isUndefined()) {
        const Refusal refusal = refusalFor(code);
        reportRefusal(refusal.error, code, text);
        if (refusal.error == PasswordExpired)
            emit m_Client->credentialsUpdateNeeded(INT_MIN, false);
        // The session argument is null because a refused sign-in has opened none.
        if (refusal.sessionError != SessionManagerBase::NoError)
            emit m_Client->sessionError(nullptr, SessionManagerBase::Disconnected,
                                        refusal.sessionError);
        return;
    }
    m_PivLogin = failure.value(QStringLiteral("pivCard")).toBool();
    const auto error = static_cast<SessionManagerBase::Error>(scripted.toInt());
    reportRefusal(refusalForSessionError(error).error, code, text);
    emit m_Client->sessionError(nullptr, SessionManagerBase::Disconnected, error);
}

void LoginHandler::reportRefusal(LoginError error, int code, const QString &text)
{
    QString message;
    switch (error) {
    case InvalidCredentials:
    case UnknownUser:
        // Both cases share one text, so the message does not say which part was wrong; the error
        // value still does.
        message = tr("The user name or password is incorrect.");
        break;
    case AccountLocked:
        message = tr("The account is locked. Contact your administrator.");
        break;
    case AccountExpired:
        message = tr("The account has expired. Contact your administrator.");
        break;
    case PasswordExpired:
        message = tr("The password has expired. Change it to sign in.");
        break;
    case NotReady:
    case ServerError:
        // The server's text is inserted last, so a sequence such as %1 inside it is not taken for
        // a placeholder. Code 500 reads "(500: ...)".
        message = tr("The server could not sign you in (%1: %2).").arg(code).arg(text);
        break;
    }
    // Back to SignedOut before the signal, so a slot may call signIn() again at once.
    setLoginState(SignedOut);
    emit signInFailed(error, message);
}

// Handles three situations: a sign-in under way is cancelled without waiting for an answer, a
// missing session is only logged, and an open session is ended once the server replies. Repeated
// calls during that wait do nothing.
void LoginHandler::signOut()
{
    Link::ServerLink *server = m_Client->link();
    if (m_SignInPending) {
        m_SignInPending = false;
        server->send(this, Link::Requests::CancelSignIn{});
        setLoginState(SignedOut);
        return;
    }
    if (!m_Client->currentSession()) {
        LOG_WARNING << "Sign-out without a session";
        return;
    }
    if (m_SignOutPending)
        return;
    m_SignOutPending = true;
    setLoginState(SigningOut);
    // The reply's outcome is not looked at, so the session is closed locally even if the request
    // failed.
    server->send(this, Link::Requests::SignOut{},
                 [this](const Link::Requests::SignOut::Reply &) { finishSignOut(); });
}

void LoginHandler::finishSignOut()
{
    m_SignOutPending = false;
    // The session may have ended while the request was under way; then there is nothing left to
    // close and the state stays as it is.
    if (!m_Client->currentSession())
        return;
    m_Client->closeSession();
    m_SessionClosed = true;
    setLoginState(SignedOut);
}

// Records a session that ended without a completed sign-out. It sends nothing and does not close
// the session itself; clearing the pending flag lets a later sign-out go through.
void LoginHandler::sessionLost()
{
    m_SignOutPending = false;
    m_SessionClosed = true;
    setLoginState(SignedOut);
}

void LoginHandler::askProxyCredentials(const QString &host, int port)
{
    LOG_INFO << "Proxy " << host << ":" << port << " asks for credentials";
    // The cast keeps 16 bits, so port must lie between 0 and 65535.
    const QNetworkProxy proxy(QNetworkProxy::HttpProxy, host, quint16(port));
    QAuthenticator authenticator;
    // The authenticator lives on this stack frame, so slots must be connected directly and fill it
    // before they return. If none does, empty credentials are handed back.
    emit requestProxyCredentials(proxy, &authenticator);
    m_Client->link()->handBackProxyCredentials(this, proxy, authenticator);
}

} // namespace Kelvo
