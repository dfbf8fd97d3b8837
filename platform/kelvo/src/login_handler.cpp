#include "kelvo/login_handler.h"

#include "kelvo/client.h"
#include "kelvo/models/id_p_list_model.h"
#include "kelvo/setting/settings.h"
#include "sim/server.h"
#include "utils/credentials/credential_store.h"

#include <quor/apache_logger.h>

#include <QtCore/QTimer>

#include <climits>

namespace Kelvo {

using Sessions::SessionManagerBase;
using Setting::SettingKey;

namespace {

struct Refusal
{
    LoginHandler::LoginError error;
    // The session error the client reports with it; NoError reports none.
    SessionManagerBase::Error sessionError;
};

Refusal refusalFor(int code)
{
    switch (code) {
    case Sim::Server::WrongPassword:
        return {LoginHandler::InvalidCredentials, SessionManagerBase::AuthenticationFailed};
    case Sim::Server::NotFound:
        return {LoginHandler::UnknownUser, SessionManagerBase::AuthenticationFailed};
    case Sim::Server::AccountLocked:
        return {LoginHandler::AccountLocked, SessionManagerBase::AccountLocked};
    case Sim::Server::AccountExpired:
        return {LoginHandler::AccountExpired, SessionManagerBase::UserExpired};
    case Sim::Server::PasswordExpired:
        return {LoginHandler::PasswordExpired, SessionManagerBase::NoError};
    default:
        return {LoginHandler::ServerError, SessionManagerBase::ServerError};
    }
}

} // namespace

LoginHandler::LoginHandler(Client *client)
    : QObject(client)
    , m_Client(client)
    , m_IdPListModel(new Models::IdPListModel(this))
{
    qRegisterMetaType<LoginState>();
    qRegisterMetaType<LoginError>();
}

void LoginHandler::setLoginState(LoginState state)
{
    if (m_State == state)
        return;
    LOG_INFO << "Login state " << int(m_State) << " -> " << int(state);
    m_State = state;
    emit loginStateChanged(state);
}

bool LoginHandler::isAutoLoginEnabled() const
{
    return Setting::Settings(SettingKey::ApplicationType)
        .value(SettingKey::SignInAutomatically)
        .toBool();
}

void LoginHandler::updateLoginData()
{
    QTimer::singleShot(0, this, [this] {
        if (const Utils::Credentials::CredentialStore *store = m_Client->credentials())
            setUsername(store->lastUser());
        const bool afterSessionClosed = m_SessionClosed;
        m_SessionClosed = false;
        emit loginDataUpdated(afterSessionClosed);
    });
}

bool LoginHandler::signIn(const QString &user, const QString &password)
{
    if (m_State != SignedOut || !m_Client->credentials()) {
        LOG_WARNING << "Sign-in refused in login state " << int(m_State);
        return false;
    }
    m_SignInPending = true;
    setLoginState(SigningIn);
    Sim::Server::of(m_Client)->send(
        this, QStringLiteral("signIn"),
        {{QStringLiteral("username"), user}, {QStringLiteral("password"), password}},
        [this, password](const Sim::Server::Reply &reply) {
            if (!m_SignInPending)
                return;
            m_SignInPending = false;
            if (!reply.ok()) {
                failSignIn(reply.code, reply.text);
                return;
            }
            m_LastServerCode = 0;
            m_LastServerText.clear();
            setUsername(reply.result.value(QStringLiteral("username")).toString());
            m_Client->openSession(reply.result, password);
            setLoginState(SignedIn);
        });
    return true;
}

void LoginHandler::failSignIn(int code, const QString &text)
{
    const Refusal refusal = refusalFor(code);
    m_LastServerCode = code;
    m_LastServerText = text;
    LOG_WARNING << "Sign-in refused by the server: " << code << " " << text;
    QString message;
    switch (refusal.error) {
    case InvalidCredentials:
    case UnknownUser:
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
        message = tr("The server could not sign you in (%1: %2).").arg(code).arg(text);
        break;
    }
    setLoginState(SignedOut);
    emit signInFailed(refusal.error, message);
    if (refusal.error == PasswordExpired)
        emit m_Client->credentialsUpdateNeeded(INT_MIN, false);
    if (refusal.sessionError != SessionManagerBase::NoError)
        emit m_Client->sessionError(nullptr, SessionManagerBase::Disconnected,
                                    refusal.sessionError);
}

void LoginHandler::signOut()
{
    Sim::Server *server = Sim::Server::of(m_Client);
    if (m_SignInPending) {
        m_SignInPending = false;
        server->send(this, QStringLiteral("cancelSignIn"));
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
    server->send(this, QStringLiteral("signOut"), {},
                 [this](const Sim::Server::Reply &) { finishSignOut(); });
}

void LoginHandler::finishSignOut()
{
    m_SignOutPending = false;
    if (!m_Client->currentSession())
        return;
    m_Client->closeSession();
    m_SessionClosed = true;
    setLoginState(SignedOut);
}

void LoginHandler::sessionLost()
{
    m_SignOutPending = false;
    m_SessionClosed = true;
    setLoginState(SignedOut);
}

void LoginHandler::setUsername(const QString &name)
{
    if (m_Username == name)
        return;
    m_Username = name;
    emit usernameChanged();
}

} // namespace Kelvo
