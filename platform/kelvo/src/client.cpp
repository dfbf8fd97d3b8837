/*
 * Joins the server link, the login handler and the one open session. Server signals enter through
 * connectServer() and are passed on as they are or handled by a slot here first. Initialize()
 * opens the credential store, which openSession() needs; openSession() then builds the session
 * from the sign-in result and closeSession() takes it down. In between, m_Session is null, and the
 * getters and server slots choose their answer by it. Quitting while signed in or signing in goes
 * through a sign-out first, with m_QuitPending carrying the request until the login state is
 * SignedOut.
 */
#include "kelvo/client.h"

#include "kelvo/utils/credentials/credentials_manager.h"
#include "kelvo/utils/key_storage.h"

#include "kelvo/configuration/config.h"
#include "kelvo/contacts/contacts.h"
#include "kelvo/login_handler.h"
#include "kelvo/media_engine/media_handler_base.h"
#include "kelvo/network_proxy/session_proxy_factory.h"
#include "kelvo/setting/settings.h"
#include "kelvo/utils/native_event_observer.h"
#include "kelvo/utils/on_the_fly_branding_parser.h"
#include "kelvo/utils/proxy_initializer.h"
#include "kelvo/utils/system_info.h"
#include "link/requests.h"
#include "sim/server.h"
#include "utils/credentials/credential_store.h"

#include <quor/apache_logger.h>

#include <QtCore/QTimer>
#include <QtWidgets/QAction>

namespace Kelvo {

using Setting::SettingKey;

// Uses the simulated link unless the caller supplies a link factory through the other constructor.
Client::Client(QAction *signOut, QAction *quit, QObject *parent)
    : Client(signOut, quit, Link::simulatedLink, parent)
{ }

Client::Client(QAction *signOut, QAction *quit, const Link::LinkFactory &makeLink, QObject *parent)
    : QObject(parent)
    , m_Link(makeLink(this))
    , m_SignOutAction(signOut)
    , m_QuitAction(quit)
    , m_LoginHandler(new LoginHandler(this))
    , m_NativeEventObserver(new Utils::NativeEventObserver(m_Link, this))
    , m_CredentialsManager(new Utils::Credentials::CredentialsManager(this))
{
    // Registered at run time so that these types can travel as arguments of queued signals.
    qRegisterMetaType<Sessions::SessionManagerBase::State>();
    qRegisterMetaType<Sessions::SessionManagerBase::Error>();
    qRegisterMetaType<Utils::KeyStorage::KeyType>();
    qRegisterMetaType<Jask::JaskErrorInfo>();
    qRegisterMetaType<Utils::Credentials::UserCredentials>();
    // The client listens to its own signal, so a notice from the server and one emitted by
    // openSession() both update the day count that getUserCredentials() hands out.
    connect(this, &Client::credentialsUpdateNeeded, this,
            [this](int days) { m_PasswordExpiryDays = days; });
    // Stays disabled until openSession() enables it; closeSession() disables it again.
    if (m_SignOutAction)
        m_SignOutAction->setEnabled(false);
    connect(m_LoginHandler, &LoginHandler::loginStateChanged, this, &Client::onLoginStateChanged);
    connectServer();
    // The client's own media engine: the sounds it plays are journaled by this client's server.
    new MediaEngine::MediaHandlerBase(this);
}

Client::~Client() = default;

// The client owns its link, the simulated server or a routing link over it;
// a test's scenario drives that server.
Sim::Server *Sim::serverOf(Client &client)
{
    // The search is recursive, so the server is found even when it sits below a routing link; the
    // result is null if there is none.
    return client.findChild<Sim::Server *>();
}

void Client::connectServer()
{
    connect(m_Link, &Link::ServerLink::sessionError, this, &Client::onServerSessionError);
    connect(m_Link, &Link::ServerLink::credentialsUpdateNeeded, this,
            &Client::credentialsUpdateNeeded);
    connect(m_Link, &Link::ServerLink::newVersionFound, this, &Client::onNewVersionFound);
    connect(m_Link, &Link::ServerLink::configurationChanged, this,
            &Client::showConfigureUpdateDialog);
    connect(m_Link, &Link::ServerLink::disclaimerRequested, this, &Client::showDisclaimerDialog);
    connect(m_Link, &Link::ServerLink::closeApplication, this, &Client::closeApplication);
    connect(m_Link, &Link::ServerLink::noNewUpdate, this, &Client::noNewUpdate);
    connect(m_Link, &Link::ServerLink::downloadInProgress, this, &Client::downloadInProgress);
    connect(m_Link, &Link::ServerLink::updateDownloadError, this, &Client::updateDownloadError);
    connect(m_Link, &Link::ServerLink::errorInStartingUpdater, this,
            &Client::errorInStartingUpdater);
    connect(m_Link, &Link::ServerLink::proxyCredentialsRequested, this,
            &Client::onProxyCredentialsRequested);
    connect(m_Link, &Link::ServerLink::forcedLogout, this, &Client::onServerForcedLogout);
    connect(m_Link, &Link::ServerLink::sessionEnded, this, &Client::onServerSessionEnded);
    connect(m_Link, &Link::ServerLink::brandingDelivered, this, &Client::deliverBranding);
    connect(m_Link, &Link::ServerLink::systemRightsChanged, this,
            &Utils::SystemInfo::setSimulatedRights);
    // The link carries the key type as a plain int; without a session the error is dropped, as
    // there is nobody to report it to.
    connect(m_Link, &Link::ServerLink::keyStorageError, this, [this](int keyType) {
        if (m_Session)
            m_Session->reportKeyStorageError(static_cast<Utils::KeyStorage::KeyType>(keyType));
    });
}

bool Client::Initialize(const QString &credentialStore, const QString &credentialData,
                        Utils::ConferenceRoomHelper *helper)
{
    // The store doubles as the initialized flag: a second call changes nothing and reports
    // success, even if its arguments differ.
    if (m_Credentials) {
        LOG_WARNING << "Client already initialized";
        return true;
    }
    // Sent synchronously, since the server's consent decides whether the local store is opened at
    // all.
    const auto reply = m_Link->sendNow(
        Link::Requests::Initialize{credentialStore, credentialData, helper != nullptr});
    if (!reply.ok()) {
        LOG_ERROR << "Client initialization refused by the server: " << reply.code() << " "
                  << reply.errorText();
        return false;
    }
    auto store = std::make_unique<Utils::Credentials::CredentialStore>();
    QString error;
    if (!store->open(credentialStore, credentialData, &error)) {
        LOG_ERROR << "Client initialization failed: " << error;
        return false;
    }
    // Assigned only after the store opened, so a failure above leaves the client uninitialized and
    // the call can be repeated.
    m_Credentials = std::move(store);
    m_LoginHandler->awaitBranding();
    LOG_INFO << "Client initialized";
    return true;
}

// The branding comes with the sign-in configuration: here, once the client initialised.
void Client::deliverBranding(const QMap<QString, QString> &colors, const QString &imagesSource)
{
    if (!m_Credentials)
        return;
    Utils::OnTheFlyBrandingParser *parser = Utils::OnTheFlyBrandingParser::instance();
    if (!parser) {
        LOG_INFO << "Branding not delivered: nobody parses it";
        // Initialize() left the login handler awaiting branding; with no parser there is no
        // finished signal to come, so it is told at once.
        m_LoginHandler->brandingDelivered();
        return;
    }
    // Connected before parsing starts, so that even an immediate finish is heard. The unique
    // connection keeps a second delivery of branding from notifying the login handler twice per
    // finish.
    connect(parser, &Utils::OnTheFlyBrandingParser::imageDownloadingFinished, m_LoginHandler,
            &LoginHandler::brandingDelivered, Qt::UniqueConnection);
    parser->parseBranding(colors, imagesSource, this);
}

void Client::createProxyInitializer()
{
    if (!m_Credentials) {
        LOG_ERROR << "Proxy initializer requested before the client was initialized";
        return;
    }
    if (m_ProxyInitializer) {
        LOG_WARNING << "Proxy initializer already created";
        return;
    }
    m_ProxyInitializer = new Utils::ProxyInitializer(this);
    // The state goes back to SignedOut only if detection is still the current state; a login that
    // has moved on meanwhile is left alone, though the finished signal is still passed on.
    connect(m_ProxyInitializer, &Utils::ProxyInitializer::finished, this, [this] {
        if (m_LoginHandler->getLoginState() == LoginHandler::DetectingProxy)
            m_LoginHandler->setLoginState(LoginHandler::SignedOut);
        emit proxyInitializerFinished();
    });
    m_LoginHandler->setLoginState(LoginHandler::DetectingProxy);
    m_Link->send(this, Link::Requests::CreateProxyInitializer{},
                 [this](const Link::Requests::CreateProxyInitializer::Reply &reply) {
                     // A refusal is only logged: the initializer starts either way, because
                     // proxyInitializerFinished and the end of DetectingProxy depend on its
                     // finishing.
                     if (!reply.ok())
                         LOG_WARNING << "Proxy discovery failed (" << reply.code() << " "
                                     << reply.errorText() << "); the local proxy settings apply";
                     m_ProxyInitializer->start(0);
                 });
}

Configuration::Config *Client::getConfig() const
{
    return m_Session ? m_Session->getConfig() : nullptr;
}

Utils::Credentials::CredentialsManager *Client::getCredentialsManager() const
{
    // An open session brings its own manager, which takes precedence; callers should ask again
    // after a session opens or closes rather than keep the pointer.
    return m_Session ? m_Session->getCredentialsManager() : m_CredentialsManager;
}

Utils::Credentials::UserCredentials Client::getUserCredentials() const
{
    using namespace Utils::Credentials;
    // With no session the name and password come from the login handler, so this also works before
    // sign-in completes. The result is rebuilt below to add the latest known expiry days.
    const CredentialsData current = m_Session
        ? m_Session->getCredentialsManager()->getCurrentCredentials(SignInCredentials)
        : CredentialsData(m_LoginHandler->username(), m_LoginHandler->getPassword());
    UserCredentials credentials;
    credentials.setCredentials(
        SignInCredentials,
        CredentialsData(current.getUsername(), current.getPassword(), m_PasswordExpiryDays));
    return credentials;
}

void Client::sendCredentials(const QString &oldp, const QString &newp)
{
    const Link::Requests::ChangePassword request{
        getUserCredentials().getCredentials(Utils::Credentials::SignInCredentials).getUsername(),
        oldp, newp};
    m_Link->send(this, request, [this](const Link::Requests::ChangePassword::Reply &reply) {
        // An unreachable server gives only pwdUpdateNetworkError. Any other answer, acceptance or
        // refusal, goes out as passwordChangeResult with the server's text and code.
        if (reply.code() == Link::ServerLink::Unreachable) {
            LOG_WARNING << "Password change failed on the network: " << reply.errorText();
            emit pwdUpdateNetworkError();
            return;
        }
        LOG_INFO << "Password change answered with code " << reply.code();
        emit passwordChangeResult(reply.ok(), {reply.errorText(), reply.code()});
    });
}

void Client::pwdUpdateFailedOrCancelled(bool storeTimeStamp)
{
    m_Link->send(this, Link::Requests::PwdUpdateFailedOrCancelled{storeTimeStamp});
}

void Client::pwdUpdateSuccessful()
{
    m_Link->send(this, Link::Requests::PwdUpdateSuccessful{});
}

void Client::disclaimerAccepted()
{
    m_Link->send(this, Link::Requests::DisclaimerAccepted{});
}

void Client::disclaimerRejected()
{
    m_Link->send(this, Link::Requests::DisclaimerRejected{});
}

QStringList Client::setAsideCredentialFiles() const
{
    // Empty until Initialize() has succeeded.
    return m_Credentials ? m_Credentials->setAsideFiles() : QStringList();
}

const Utils::Credentials::CredentialStore *Client::credentials() const
{
    // Null before Initialize() succeeds; the client keeps ownership.
    return m_Credentials.get();
}

// Requires a successful Initialize(), since the credential store is used unchecked. The order
// matters: the session gets its credentials and the Connected state before sessionOpened announces
// it, and start() runs only after listeners have had the chance to attach to it.
void Client::openSession(const QJsonObject &result, const QString &password)
{
    const QString username = result.value(QStringLiteral("username")).toString();
    const bool remember = Setting::Settings(SettingKey::ApplicationType)
                              .value(SettingKey::RememberPassword)
                              .toBool();
    m_Credentials->recordSignIn(username, password, remember);
    auto config
        = new Configuration::Config(Configuration::Config::itemsFromJson(
                                        result.value(QStringLiteral("configuration")).toObject()),
                                    username);
    m_Session = new Sessions::SessionManagerBase(username, config, m_Link, this);
    m_Session->getCredentialsManager()->setCurrentCredentials(
        Utils::Credentials::CredentialsManager::SignInCredentials,
        Utils::Credentials::CredentialsData(username, password));
    m_Session->setState(Sessions::SessionManagerBase::Connected);
    if (m_SignOutAction)
        m_SignOutAction->setEnabled(true);
    LOG_INFO << "Session opened for " << username;
    const QString ownJid = result.value(QStringLiteral("jid")).toString();
    m_Session->contactsManager()->createOwnContact(ownJid);
    // Asked for before the views are made, so the list is on its way while they are.
    m_Session->contactsManager()->load(ownJid, result.value(QStringLiteral("country")).toString());
    // Connected before start(), so nothing the session signals while starting is missed.
    connect(m_Session, &Sessions::SessionManagerBase::xmppRosterReceivedChanged, this,
            &Client::xmppRosterReceivedChanged);
    connect(m_Session, &Sessions::SessionManagerBase::configureUpdateDialogRequested, this,
            &Client::showConfigureUpdateDialog);
    emit sessionOpened(*m_Session);
    m_Session->start();
    const int days = result.value(QStringLiteral("passwordExpiresInDays")).toInt();
    // Fourteen days left still prompts, fifteen does not. The signal also stores the count through
    // the connection made in the constructor.
    if (days <= 14)
        emit credentialsUpdateNeeded(days, true);
}

void Client::closeSession()
{
    Sessions::SessionManagerBase *session = m_Session;
    // Cleared first, so that slots run by the state change or by sessionClosed already see a
    // client without a session; the local pointer keeps the object reachable. Callers must make
    // sure a session is open.
    m_Session = nullptr;
    session->setState(Sessions::SessionManagerBase::Disconnected);
    if (m_SignOutAction)
        m_SignOutAction->setEnabled(false);
    LOG_INFO << "Session closed for " << session->getUsername();
    emit sessionClosed(*session);
    // Deferred, because the call may come from a slot of the session itself or of a listener still
    // using it.
    session->deleteLater();
}

void Client::onServerSessionError(int state, int error)
{
    if (!m_Session) {
        LOG_WARNING << "Session error " << error << " without a session";
        return;
    }
    const auto sessionState = static_cast<Sessions::SessionManagerBase::State>(state);
    LOG_WARNING << "Session error "
                << Sessions::SessionManagerBase::enumToString(
                       static_cast<Sessions::SessionManagerBase::Error>(error))
                << " in state " << Sessions::SessionManagerBase::enumToString(sessionState);
    // State first, then the error, so that whoever handles the error reads the state it belongs
    // to.
    m_Session->setState(sessionState);
    m_Session->reportError(static_cast<Sessions::SessionManagerBase::Error>(error));
    emit sessionError(m_Session, sessionState,
                      static_cast<Sessions::SessionManagerBase::Error>(error));
    // Only an error that leaves the session Disconnected ends it. The pointer is tested again
    // because a slot run by the signals above may already have closed the session.
    if (sessionState == Sessions::SessionManagerBase::Disconnected && m_Session) {
        closeSession();
        m_LoginHandler->sessionLost();
    }
}

// The server already ended the session: it closes without a sign-out request.
void Client::onServerForcedLogout(bool isFromQuillon)
{
    if (!m_Session)
        return;
    // Reported while the session is still open, since closeSession() clears m_Session and
    // schedules the object for deletion.
    m_Session->reportForcedLogout(isFromQuillon);
    closeSession();
    m_LoginHandler->sessionLost();
}

void Client::onServerSessionEnded()
{
    if (!m_Session)
        return;
    LOG_INFO << "The server closed the session";
    // The session is closed before the login handler hears of the loss, so its reaction finds no
    // open session.
    closeSession();
    m_LoginHandler->sessionLost();
}

// With a configured proxy server of its own the session's proxy factory asks; else the login.
void Client::onProxyCredentialsRequested(const QString &host, int port)
{
    NetworkProxy::SessionProxyFactory *factory
        = m_ProxyInitializer ? m_ProxyInitializer->getSessionProxyFactory() : nullptr;
    if (factory)
        factory->requestCredentials(host, port);
    else
        m_LoginHandler->askProxyCredentials(host, port);
}

void Client::onNewVersionFound(const QString &version, const QString &url, bool mandatory,
                               bool isAlreadyDownloaded, bool isAutomaticUpdate,
                               bool triggeredByMenu)
{
    LOG_INFO << "The server offers version " << version << (mandatory ? " (mandatory)" : "");
    // The order of the flags differs from the link's signal: there mandatory comes first, here
    // isAlreadyDownloaded does. All are bools, so a swap would compile without complaint.
    emit newVersionFound(isAlreadyDownloaded, mandatory, isAutomaticUpdate, triggeredByMenu,
                         QUrl(url));
}

void Client::onLoginStateChanged()
{
    emit sessionStateChange();
    // Completes a quit that cbActionQuit() had to postpone until the sign-out was through.
    if (m_QuitPending && m_LoginHandler->getLoginState() == LoginHandler::SignedOut)
        emitQuitLater();
}

void Client::emitQuitLater()
{
    // Cleared before the signal is scheduled, so a further change to SignedOut does not quit a
    // second time. The zero timer emits quit from the event loop, after the current slots have
    // returned.
    m_QuitPending = false;
    QTimer::singleShot(0, this, &Client::quit);
}

void Client::cbActionSignout()
{
    m_LoginHandler->signOut();
}

void Client::cbActionQuit()
{
    // A second request while a sign-out is under way would send Quit and sign out again.
    if (m_QuitPending)
        return;
    m_Link->send(this, Link::Requests::Quit{});
    // Set before signOut(), which may change the login state at once; onLoginStateChanged() would
    // otherwise miss the pending quit.
    m_QuitPending = true;
    // A sign-in still in progress is treated like an open session: both must reach SignedOut
    // before quit is emitted.
    if (m_Session || m_LoginHandler->getLoginState() == LoginHandler::SigningIn) {
        m_LoginHandler->signOut();
        return;
    }
    emitQuitLater();
}

void Client::maybeQuit()
{
    if (m_Session || m_LoginHandler->getLoginState() == LoginHandler::SigningIn) {
        LOG_INFO << "Login window closed while a session is open: not quitting";
        return;
    }
    LOG_INFO << "Login window closed while signed out: quitting";
    // Takes the same route as the menu action, so the server gets its Quit request here too.
    cbActionQuit();
}

void Client::basicLoggingEnabled(bool enabled)
{
    LOG_INFO << "Core library basic logging " << (enabled ? "on" : "off");
}

void Client::advancedLoggingEnabled(bool enabled)
{
    LOG_INFO << "Core library advanced logging " << (enabled ? "on" : "off");
}

void Client::clearLogs()
{
    LOG_INFO << "Core library keeps no log files of its own";
}

// Nothing is downloaded or run on this platform: a package that counts as
// downloaded fails to start the updater; a download's progress and failure
// come only from the world's events.
void Client::updateTriggered()
{
    m_Link->send(
        this, Link::Requests::UpdateTriggered{},
        [this](const Link::Requests::UpdateTriggered::Reply &reply) {
            // There are three outcomes: a refusal emits updateDownloadError, a package not yet
            // downloaded emits nothing here, and a downloaded one emits errorInStartingUpdater.
            if (!reply.ok()) {
                LOG_ERROR << "Update refused: " << reply.errorText();
                emit updateDownloadError(false);
                return;
            }
            const QString version = reply.version();
            if (!reply.isAlreadyDownloaded()) {
                LOG_INFO << "Version " << version
                         << " is not downloaded here: its download is left to the world's events";
                return;
            }
            LOG_ERROR << "Version " << version
                      << " cannot be installed: there is no updater program on this platform";
            emit errorInStartingUpdater();
        });
}

void Client::updateRejected()
{
    m_Link->send(this, Link::Requests::UpdateRejected{});
}

void Client::updateVersionSkipped()
{
    m_Link->send(this, Link::Requests::UpdateVersionSkipped{});
}

void Client::versionUpdateDialogClosed()
{
    // Closing the dialog sends nothing to the server, unlike rejecting the update or skipping the
    // version.
    LOG_INFO << "Version update dialog closed";
}

} // namespace Kelvo
