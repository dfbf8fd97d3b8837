#include "kelvo/login_handler.h"

#include "kelvo/client.h"
#include "kelvo/setting/settings.h"
#include "sim/server.h"
#include "utils/credentials/credential_store.h"

#include <quor/apache_logger.h>

#include <QtCore/QTimer>

namespace Kelvo {

using Setting::SettingKey;

LoginHandler::LoginHandler(Client *client)
    : QObject(client)
    , m_Client(client)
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
    Sim::Server &server = Sim::Server::instance();
    server.record(QStringLiteral("signIn"),
                  {{QStringLiteral("username"), user}, {QStringLiteral("password"), password}});
    server.respond(this, [this, user, password] { finishSignIn(user, password); });
    return true;
}

void LoginHandler::finishSignIn(const QString &user, const QString &password)
{
    if (!m_SignInPending)
        return;
    m_SignInPending = false;
    const Sim::Account *account = Sim::Server::instance().world().findAccount(user);
    if (!account || account->password != password) {
        LOG_WARNING << "Sign-in of " << user
                    << " refused by the server: wrong user name or password";
        setLoginState(SignedOut);
        emit signInFailed(InvalidCredentials, tr("The user name or password is incorrect."));
        return;
    }
    setUsername(account->username);
    m_Client->openSession(*account, password);
    setLoginState(SignedIn);
}

void LoginHandler::signOut()
{
    Sim::Server &server = Sim::Server::instance();
    if (m_SignInPending) {
        m_SignInPending = false;
        server.record(QStringLiteral("cancelSignIn"));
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
    server.record(QStringLiteral("signOut"));
    server.respond(this, [this] { finishSignOut(); });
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

void LoginHandler::setUsername(const QString &name)
{
    if (m_Username == name)
        return;
    m_Username = name;
    emit usernameChanged();
}

} // namespace Kelvo
