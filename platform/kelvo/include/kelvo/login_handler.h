#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>

class QAuthenticator;
class QNetworkProxy;

namespace Kelvo {

class Client;

namespace Models {
class IdPListModel;
}

// Sign-in and sign-out of the client's user, as the login window drives them.
// Answers come on the event loop. Owned by Client.
class KELVO_EXPORT LoginHandler : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Kelvo::LoginHandler::LoginState loginState READ getLoginState WRITE setLoginState
                   NOTIFY loginStateChanged)
    Q_PROPERTY(QString username READ username NOTIFY usernameChanged)
public:
    enum LoginState {
        Unknown = 0,
        Initializing = 1,
        DetectingProxy = 2,
        FetchingPreLoginInfo = 3,
        FetchingIntraLoginInfo = 4,
        SignedOut = 5,
        SigningIn = 6,
        SignedIn = 7,
        SigningOut = 8
    };
    Q_ENUM(LoginState)

    // Why the server refused a sign-in; the failure's code and text are kept
    // (lastServerCode, lastServerText).
    enum LoginError {
        InvalidCredentials = 1,
        NotReady = 2,
        UnknownUser = 3,
        AccountLocked = 4,
        AccountExpired = 5,
        PasswordExpired = 6,
        ServerError = 7
    };
    Q_ENUM(LoginError)

    LoginState getLoginState() const { return m_State; }
    // The window may show a state ahead of the library (SigningOut before sign-out starts).
    void setLoginState(LoginState state);

    // The last signed-in user of the credential files; empty before the first sign-in.
    QString username() const { return m_Username; }
    // Sign in automatically (application setting 24).
    bool isAutoLoginEnabled() const;

    // Reloads the stored login data; answered by loginDataUpdated.
    void updateLoginData();
    // False when not signed out or not initialised; otherwise the answer is the
    // session (Client::sessionOpened) or signInFailed.
    bool signIn(const QString &user, const QString &password);
    // Ends the session, or cancels a sign-in under way.
    void signOut();
    // The server's code and text of the last refused sign-in (0 and empty after a success).
    int lastServerCode() const { return m_LastServerCode; }
    QString lastServerText() const { return m_LastServerText; }
    // The identity providers of the account's sign-in page; never null.
    Models::IdPListModel *getIdPListModel() const { return m_IdPListModel; }

signals:
    void loginStateChanged(Kelvo::LoginHandler::LoginState state);
    // afterSessionClosed: the data are shown again because a session ended.
    void loginDataUpdated(bool afterSessionClosed);
    void usernameChanged();
    void signInFailed(Kelvo::LoginHandler::LoginError error, QString message);
    void kiroDiscoverFailed(bool isCodeIncorrect);
    void requestProxyCredentials(const QNetworkProxy &proxy, QAuthenticator *authenticator);
    void failedToFetchLoginToken();

private:
    friend class Client;
    explicit LoginHandler(Client *client);

    void failSignIn(int code, const QString &text);
    void finishSignOut();
    // The server ended the session on its own.
    void sessionLost();
    void setUsername(const QString &name);

    Client *m_Client;
    Models::IdPListModel *m_IdPListModel;
    LoginState m_State = Initializing;
    QString m_Username;
    bool m_SignInPending = false;
    bool m_SignOutPending = false;
    bool m_SessionClosed = false;
    int m_LastServerCode = 0;
    QString m_LastServerText;
};

} // namespace Kelvo
