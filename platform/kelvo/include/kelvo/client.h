#pragma once

#include "kelvo/jask/jask_error_info.h"
#include "kelvo/kelvo_export.h"
#include "kelvo/link/link_factory.h"
#include "kelvo/sessions/session_manager_base.h"
#include "kelvo/utils/credentials/user_credentials.h"

#include <QtCore/QJsonObject>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtCore/QUrl>

#include <memory>

class QAction;

namespace Kelvo {

class LoginHandler;

namespace Configuration {
class Config;
}
namespace Link {
class ServerLink;
}
namespace Utils {
class ConferenceRoomHelper;
class NativeEventObserver;
class ProxyInitializer;
namespace Credentials {
class CredentialStore;
class CredentialsManager;
} // namespace Credentials
} // namespace Utils

// The core client: credentials, proxy set-up, sign-in and the session. It
// owns the link it talks through (made by its link factory: by default a
// simulated server of its own), and hands it to every object it owns
// (directly or through its session): those objects reach no other server. Results and
// signals arrive on the event loop. GUI thread only.
class KELVO_EXPORT Client : public QObject
{
    Q_OBJECT
public:
    // The sign-out action is enabled exactly while a session is open.
    Client(QAction *signOut, QAction *quit, QObject *parent = nullptr);
    // A client over the link that makeLink makes.
    Client(QAction *signOut, QAction *quit, const Link::LinkFactory &makeLink,
           QObject *parent = nullptr);
    ~Client() override;

    // The link the client talks through, which it hands to what it makes.
    Link::ServerLink *link() const { return m_Link; }

    // Opens (or creates, owner-only) the credential store and data files; a
    // damaged one is set aside as "<file>.corrupt" and started anew. False,
    // logged, when a damaged file cannot be set aside or the server refuses.
    bool Initialize(const QString &credentialStore, const QString &credentialData,
                    Kelvo::Utils::ConferenceRoomHelper *helper);
    // The credential files that Initialize found damaged and set aside.
    QStringList setAsideCredentialFiles() const;
    // Starts the proxy set-up; proxyInitializerFinished follows once.
    void createProxyInitializer();
    Utils::ProxyInitializer *getProxyInitializer() const { return m_ProxyInitializer; }

    LoginHandler *getLoginHandler() const { return m_LoginHandler; }
    // The signed-in account's configuration; null while signed out.
    Configuration::Config *getConfig() const;
    Sessions::SessionManagerBase *currentSession() const { return m_Session; }
    Utils::NativeEventObserver *getNativeEventObserver() const { return m_NativeEventObserver; }
    // The session's credentials manager while signed in, else the client's own.
    Utils::Credentials::CredentialsManager *getCredentialsManager() const;
    // The user's credentials: the session's, or those of the last sign-in attempt,
    // with the days until the password expires as the server last reported them.
    Utils::Credentials::UserCredentials getUserCredentials() const;

public slots:
    void cbActionSignout();
    // Ends the session if any, then emits quit().
    void cbActionQuit();
    // The login window closed: quits unless a session is open or being opened.
    void maybeQuit();
    void basicLoggingEnabled(bool enabled);
    void advancedLoggingEnabled(bool enabled);
    void clearLogs();
    void updateTriggered();
    void updateRejected();
    void updateVersionSkipped();
    void versionUpdateDialogClosed();
    // Asks the server to change the password; passwordChangeResult or
    // pwdUpdateNetworkError follows.
    void sendCredentials(const QString &oldp, const QString &newp);
    // The password update at sign-in ended without or with a new password.
    void pwdUpdateFailedOrCancelled(bool storeTimeStamp = false);
    void pwdUpdateSuccessful();
    void disclaimerAccepted();
    void disclaimerRejected();

signals:
    void proxyInitializerFinished();
    void sessionOpened(Kelvo::Sessions::SessionManagerBase &session);
    void sessionClosed(Kelvo::Sessions::SessionManagerBase &session);
    void sessionError(Kelvo::Sessions::SessionManagerBase *session,
                      Kelvo::Sessions::SessionManagerBase::State state,
                      Kelvo::Sessions::SessionManagerBase::Error error);
    void quit();
    // The sign-in or session state changed (signing in, signed in, signing out, signed out).
    void sessionStateChange();
    void newVersionFound(bool isAlreadyDownloaded, bool mandatory, bool isAutomaticUpdate,
                         bool triggeredByMenu, QUrl url);
    void closeApplication();
    void noNewUpdate();
    // Bytes of the update package received so far of total (-1: the size is unknown).
    void downloadInProgress(qint64 received, qint64 total);
    void updateDownloadError(bool mandatory);
    void updateDownloadStarted();
    void errorInStartingUpdater();
    // The password expires in days (negative: expired; the smallest int: it must be
    // changed before signing in); onlyNotify when signing in still works.
    void credentialsUpdateNeeded(int days, bool onlyNotify);
    // The server changed the account's configuration; it applies from the next sign-in.
    void showConfigureUpdateDialog();
    // The user is to accept the emergency-call disclaimer (disclaimerAccepted or -Rejected).
    void showDisclaimerDialog();
    void passwordChangeResult(bool succeeded, Kelvo::Jask::JaskErrorInfo error);
    void pwdUpdateNetworkError();
    // The current session's chat and presence roster arrived.
    void xmppRosterReceivedChanged();

private:
    friend class LoginHandler;

    const Utils::Credentials::CredentialStore *credentials() const;
    void connectServer();
    void deliverBranding(const QMap<QString, QString> &colors, const QString &imagesSource);
    // result: the server's answer to the sign-in.
    void openSession(const QJsonObject &result, const QString &password);
    void closeSession();
    void onServerSessionError(int state, int error);
    void onServerForcedLogout(bool isFromQuillon);
    void onServerSessionEnded();
    void onProxyCredentialsRequested(const QString &host, int port);
    void onNewVersionFound(const QString &version, const QString &url, bool mandatory,
                           bool isAlreadyDownloaded, bool isAutomaticUpdate, bool triggeredByMenu);
    void onLoginStateChanged();
    void emitQuitLater();

    Link::ServerLink *m_Link;
    QPointer<QAction> m_SignOutAction;
    QPointer<QAction> m_QuitAction;
    LoginHandler *m_LoginHandler;
    Utils::NativeEventObserver *m_NativeEventObserver;
    Utils::Credentials::CredentialsManager *m_CredentialsManager;
    // Days until the password expires, as the server last reported them.
    int m_PasswordExpiryDays = 0;
    Utils::ProxyInitializer *m_ProxyInitializer = nullptr;
    std::unique_ptr<Utils::Credentials::CredentialStore> m_Credentials;
    QPointer<Sessions::SessionManagerBase> m_Session;
    bool m_QuitPending = false;
};

} // namespace Kelvo
