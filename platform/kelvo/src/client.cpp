#include "kelvo/client.h"

#include "kelvo/configuration/config.h"
#include "kelvo/login_handler.h"
#include "kelvo/setting/settings.h"
#include "kelvo/utils/native_event_observer.h"
#include "kelvo/utils/proxy_initializer.h"
#include "sim/server.h"
#include "utils/credentials/credential_store.h"

#include <quor/apache_logger.h>

#include <QtCore/QTimer>

#include <QtCore/QTimer>
#include <QtWidgets/QAction>

namespace Kelvo {

using Setting::SettingKey;

namespace {

QMap<int, QVariant> configurationItems(const Sim::World &world, const Sim::Account &account)
{
    QMap<int, QVariant> items;
    for (const QJsonObject &source : {world.configuration, account.configuration}) {
        for (auto it = source.begin(); it != source.end(); ++it) {
            bool isNumber = false;
            const int item = it.key().toInt(&isNumber);
            if (isNumber)
                items.insert(item, it.value().toVariant());
            else
                LOG_WARNING << "Configuration item without a number in the world: " << it.key();
        }
    }
    return items;
}

} // namespace

Client::Client(QAction *signOut, QAction *quit, QObject *parent)
    : QObject(parent)
    , m_SignOutAction(signOut)
    , m_QuitAction(quit)
    , m_LoginHandler(new LoginHandler(this))
    , m_NativeEventObserver(new Utils::NativeEventObserver(this))
{
    qRegisterMetaType<Sessions::SessionManagerBase::State>();
    qRegisterMetaType<Sessions::SessionManagerBase::Error>();
    if (m_SignOutAction)
        m_SignOutAction->setEnabled(false);
    connect(m_LoginHandler, &LoginHandler::loginStateChanged, this, &Client::onLoginStateChanged);
}

Client::~Client() = default;

bool Client::Initialize(const QString &credentialStore, const QString &credentialData,
                        Utils::ConferenceRoomHelper *helper)
{
    Sim::Server &server = Sim::Server::instance();
    server.record(QStringLiteral("initialize"),
                  {{QStringLiteral("credentialStore"), credentialStore},
                   {QStringLiteral("credentialData"), credentialData},
                   {QStringLiteral("conferenceRoom"), helper != nullptr}});
    if (m_Credentials) {
        LOG_WARNING << "Client already initialized";
        return true;
    }
    if (server.initializeFails()) {
        LOG_ERROR << "Client initialization refused by the server";
        return false;
    }
    auto store = std::make_unique<Utils::Credentials::CredentialStore>();
    QString error;
    if (!store->open(credentialStore, credentialData, &error)) {
        LOG_ERROR << "Client initialization failed: " << error;
        return false;
    }
    m_Credentials = std::move(store);
    server.respond(this, [&server] { emit server.clientInitialized(); });
    scheduleServerEvents();
    LOG_INFO << "Client initialized";
    return true;
}

// The server may ask the client to close (before an update is installed).
void Client::scheduleServerEvents()
{
    const QVector<Sim::WorldEvent> closings
        = Sim::Server::instance().world().timedEvents(QStringLiteral("closeApplication"));
    for (const Sim::WorldEvent &event : closings) {
        QTimer::singleShot(qMax(0, event.delayMs), this, [this] {
            LOG_INFO << "The server asks the application to close";
            emit closeApplication();
        });
    }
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
    Sim::Server &server = Sim::Server::instance();
    server.record(QStringLiteral("createProxyInitializer"));
    m_ProxyInitializer = new Utils::ProxyInitializer(this);
    connect(m_ProxyInitializer, &Utils::ProxyInitializer::finished, this, [this] {
        if (m_LoginHandler->getLoginState() == LoginHandler::DetectingProxy)
            m_LoginHandler->setLoginState(LoginHandler::SignedOut);
        emit proxyInitializerFinished();
    });
    m_LoginHandler->setLoginState(LoginHandler::DetectingProxy);
    m_ProxyInitializer->start(server.proxyInitializerDelayMs());
}

Configuration::Config *Client::getConfig() const
{
    return m_Session ? m_Session->getConfig() : nullptr;
}

QStringList Client::setAsideCredentialFiles() const
{
    return m_Credentials ? m_Credentials->setAsideFiles() : QStringList();
}

const Utils::Credentials::CredentialStore *Client::credentials() const
{
    return m_Credentials.get();
}

void Client::openSession(const Sim::Account &account, const QString &password)
{
    const bool remember = Setting::Settings(SettingKey::ApplicationType)
                              .value(SettingKey::RememberPassword)
                              .toBool();
    m_Credentials->recordSignIn(account.username, password, remember);
    auto config = new Configuration::Config(
        configurationItems(Sim::Server::instance().world(), account), account.username);
    m_Session = new Sessions::SessionManagerBase(account.username, config, this);
    m_Session->setState(Sessions::SessionManagerBase::Connected);
    if (m_SignOutAction)
        m_SignOutAction->setEnabled(true);
    LOG_INFO << "Session opened for " << account.username;
    emit sessionOpened(*m_Session);
}

void Client::closeSession()
{
    Sessions::SessionManagerBase *session = m_Session;
    m_Session = nullptr;
    session->setState(Sessions::SessionManagerBase::Disconnected);
    if (m_SignOutAction)
        m_SignOutAction->setEnabled(false);
    LOG_INFO << "Session closed for " << session->getUsername();
    emit sessionClosed(*session);
    session->deleteLater();
}

void Client::onLoginStateChanged()
{
    if (m_QuitPending && m_LoginHandler->getLoginState() == LoginHandler::SignedOut)
        emitQuitLater();
}

void Client::emitQuitLater()
{
    m_QuitPending = false;
    QTimer::singleShot(0, this, &Client::quit);
}

void Client::cbActionSignout()
{
    m_LoginHandler->signOut();
}

void Client::cbActionQuit()
{
    if (m_QuitPending)
        return;
    Sim::Server::instance().record(QStringLiteral("quit"));
    m_QuitPending = true;
    if (m_Session || m_LoginHandler->getLoginState() == LoginHandler::SigningIn) {
        m_LoginHandler->signOut();
        return;
    }
    emitQuitLater();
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

void Client::updateTriggered()
{
    Sim::Server::instance().record(QStringLiteral("downloadUpdate"));
    LOG_ERROR << "Update requested, but the server offers no new version";
    Sim::Server::instance().respond(this, [this] { emit updateDownloadError(); });
}

void Client::updateRejected()
{
    Sim::Server::instance().record(QStringLiteral("updateRejected"));
}

void Client::updateVersionSkipped()
{
    Sim::Server::instance().record(QStringLiteral("updateVersionSkipped"));
}

void Client::versionUpdateDialogClosed()
{
    LOG_INFO << "Version update dialog closed";
}

} // namespace Kelvo
