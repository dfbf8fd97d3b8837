#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QUrl>

class QAbstractItemModel;
class QAuthenticator;
class QJsonObject;
class QNetworkProxy;

namespace Kelvo {

class Client;

namespace Models {
class IdPListModel;
}

// Sign-in and sign-out of the client's user, as the login window drives them
// through the properties and invokables below. Answers come on the event
// loop. Owned by Client.
class KELVO_EXPORT LoginHandler : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Kelvo::LoginHandler::LoginState loginState READ getLoginState WRITE setLoginState
                   NOTIFY loginStateChanged)
    Q_PROPERTY(QString username READ username WRITE setUsername NOTIFY usernameChanged)
    Q_PROPERTY(QStringList usernames READ usernames NOTIFY usernamesChanged)
    Q_PROPERTY(QString password READ getPassword WRITE setPassword NOTIFY passwordChanged)
    Q_PROPERTY(bool rememberPassword READ getRememberPassword WRITE setRememberPassword NOTIFY
                   rememberPasswordChanged)
    Q_PROPERTY(bool autoLogin READ getAutoLogin WRITE setAutoLogin NOTIFY autoLoginChanged)
    Q_PROPERTY(QString accessCode READ accessCode WRITE setAccessCode NOTIFY accessCodeChanged)
    Q_PROPERTY(QString jaskAddress READ jaskAddress WRITE setJaskAddress NOTIFY jaskAddressChanged)
    Q_PROPERTY(bool usePIVLogin READ usePIVLogin CONSTANT)
    Q_PROPERTY(
        Kelvo::LoginHandler::SmartCardState pivSmartCardState READ pivSmartCardState CONSTANT)
    Q_PROPERTY(bool useCustomerSSOContext READ useCustomerSSOContext CONSTANT)
    Q_PROPERTY(QString customerSSOContext READ customerSSOContext WRITE setCustomerSSOContext NOTIFY
                   customerSSOContextChanged)
    Q_PROPERTY(
        bool authServiceAvailable READ getAuthServiceAvailable NOTIFY authServiceAvailableChanged)
    Q_PROPERTY(
        QString certificateId READ certificateId WRITE setCertificateId NOTIFY certificateIdChanged)
    Q_PROPERTY(QAbstractItemModel *certificateDataModel READ certificateDataModel CONSTANT)
    Q_PROPERTY(QAbstractItemModel *regions READ regions CONSTANT)
    Q_PROPERTY(Kelvo::Models::IdPListModel *idPListModel READ getIdPListModel CONSTANT)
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

    // Whether a smart card sits in the reader.
    enum SmartCardState { TVCARD_OUT = 0, TVCARD_IN = 1 };
    Q_ENUM(SmartCardState)

    LoginState getLoginState() const { return m_State; }
    // The window may show a state ahead of the library (SigningOut before sign-out starts).
    void setLoginState(LoginState state);

    // The user name typed or last signed in with; empty before the first sign-in.
    QString username() const { return m_Username; }
    void setUsername(const QString &name);
    // The users of the credential files, for the user-name box.
    QStringList usernames() const;
    // Held in memory only; never stored nor logged.
    QString getPassword() const { return m_Password; }
    void setPassword(const QString &password);
    bool getRememberPassword() const { return m_RememberPassword; }
    void setRememberPassword(bool remember);
    // Sign in automatically; also written to application setting 24.
    bool getAutoLogin() const { return m_AutoLogin; }
    void setAutoLogin(bool autoLogin);
    // Sign in automatically (application setting 24).
    bool isAutoLoginEnabled() const;
    QString accessCode() const { return m_AccessCode; }
    void setAccessCode(const QString &code);
    // The server address of the account.
    QString jaskAddress() const { return m_JaskAddress; }
    void setJaskAddress(const QString &address);
    QString customerSSOContext() const { return m_CustomerSsoContext; }
    void setCustomerSSOContext(const QString &context);
    QString certificateId() const { return m_CertificateId; }
    void setCertificateId(const QString &id);
    // Smart-card sign-in is not offered by the simulated server's readers.
    bool usePIVLogin() const { return false; }
    SmartCardState pivSmartCardState() const { return TVCARD_OUT; }
    bool useCustomerSSOContext() const { return false; }
    // Whether a single-sign-on provider is offered.
    bool getAuthServiceAvailable() const;
    // The certificates of the inserted card and the server regions: none here, so null.
    QAbstractItemModel *certificateDataModel() const { return nullptr; }
    QAbstractItemModel *regions() const { return nullptr; }
    // Whether the last refused sign-in was made with a smart card.
    bool isPivLogin() const { return m_PivLogin; }

    // Reloads the stored login data; answered by loginDataUpdated.
    void updateLoginData();
    // True when nothing the first screen depends on is still under way, or there is no network.
    virtual bool canShowLoginWindow(bool atStartup, bool afterSessionClosed) const;
    // Forgets what the last user typed for the next login window (sign-out or quit).
    void resetUiData();
    // The application is quitting; loginWindowExisted: quit came from the login window.
    void onActionQuit(bool loginWindowExisted);
    // The next sign-in fetches the account's configuration anew.
    void setReconfigure(bool reconfigure);
    // False when not signed out or not initialised; otherwise the answer is the
    // session (Client::sessionOpened) or Client::sessionError with signInFailed.
    bool signIn(const QString &user, const QString &password);
    // Ends the session, or cancels a sign-in under way.
    void signOut();
    // The server's code and text of the last refused sign-in (0 and empty after a success).
    int lastServerCode() const { return m_LastServerCode; }
    QString lastServerText() const { return m_LastServerText; }
    // The identity providers of the account's sign-in page; never null.
    Models::IdPListModel *getIdPListModel() const { return m_IdPListModel; }

    // Signs in with the typed user name and password.
    Q_INVOKABLE void beginSignin();
    Q_INVOKABLE void signout();
    // Looks up the server of the access code or address; kiroDiscoverFailed on failure.
    Q_INVOKABLE void startKiroDiscovery();
    Q_INVOKABLE void startFetchingIdPs();
    Q_INVOKABLE void cancelPreLoginDiscovery();
    Q_INVOKABLE bool hasDefaultDmUrl() const { return true; }
    Q_INVOKABLE int indexOfLastSelectedCertificate() const { return 0; }

signals:
    void loginStateChanged(Kelvo::LoginHandler::LoginState state);
    // afterSessionClosed: the data are shown again because a session ended.
    void loginDataUpdated(bool afterSessionClosed);
    void usernameChanged();
    void usernamesChanged();
    void passwordChanged();
    void rememberPasswordChanged();
    void autoLoginChanged();
    void accessCodeChanged();
    void jaskAddressChanged();
    void customerSSOContextChanged();
    void authServiceAvailableChanged();
    void certificateIdChanged();
    // A sign-in starts; url: the identity provider's page, empty for a password sign-in.
    void signin(const QUrl &url);
    // The core library wants the login window in front.
    void showLoginUI();
    void signInFailed(Kelvo::LoginHandler::LoginError error, QString message);
    void kiroDiscoverFailed(bool isCodeIncorrect);
    // A proxy asks for credentials; fill authenticator before returning.
    void requestProxyCredentials(const QNetworkProxy &proxy, QAuthenticator *authenticator);
    void failedToFetchLoginToken();

private:
    friend class Client;
    explicit LoginHandler(Client *client);

    void failSignIn(const QJsonObject &failure, int code, const QString &text);
    void reportRefusal(LoginError error, int code, const QString &text);
    void finishSignOut();
    // The server ended the session on its own.
    void sessionLost();
    void discover(LoginState whileDiscovering);
    // A proxy on the way to host:port asks for credentials; what the user gives is handed back.
    void askProxyCredentials(const QString &host, int port);
    // The branding of the sign-in configuration is on its way; the first screen waits for it.
    void awaitBranding() { m_BrandingPending = true; }
    void brandingDelivered() { m_BrandingPending = false; }

    Client *m_Client;
    Models::IdPListModel *m_IdPListModel;
    LoginState m_State = Initializing;
    QString m_Username;
    QString m_Password;
    QString m_AccessCode;
    QString m_JaskAddress;
    QString m_CustomerSsoContext;
    QString m_CertificateId;
    bool m_RememberPassword;
    bool m_AutoLogin;
    bool m_PivLogin = false;
    bool m_Reconfigure = false;
    bool m_BrandingPending = false;
    bool m_DiscoveryPending = false;
    bool m_SignInPending = false;
    bool m_SignOutPending = false;
    bool m_SessionClosed = false;
    int m_LastServerCode = 0;
    QString m_LastServerText;
};

} // namespace Kelvo
