/*
 * Wires the client library to the menus, windows, prompts and settings, and leads the program from
 * launch through sign-in and sign-out to quitting. The constructor creates what needs no client,
 * initialize() then creates the client and the first window, and work that can wait runs behind
 * that window's first frame. Client signals drive the rest: cbSessionOpened builds the signed-in
 * state, cbSessionClosed takes it down again, and m_CurrentSession tells the two states apart.
 * Many methods just pass a call to the collaborator that does the work, and quit requests from
 * code go through the menu's quit action.
 */
#include "application.h"

#include "Dialogs/message_window.h"
#include "Providers/default_call_action_provider.h"
#include "Providers/factory.h"
#include "Providers/menu_action_provider.h"
#include "Utils/Communications/session_error_text.h"
#include "Utils/ContactNotification/contact_online_player.h"
#include "Utils/Core/checked_connect.h"
#include "Utils/Core/qobject_language_change.h"
#include "Utils/Core/string_helper.h"
#include "Utils/Launch/login_ui_helper.h"
#include "Utils/Launch/uri_scheme_registry.h"
#include "Utils/Presence/presence_helper.h"
#include "Utils/Settings/settings_model.h"
#include "Utils/TextEditing/cursor_blink_limiter.h"
#include "Utils/Windows/communications_window_manager.h"
#include "Utils/Windows/image_provider_helper.h"
#include "Utils/Windows/shared_qml_engine_helper.h"
#include "Utils/Windows/shortcut_handler.h"
#include "application_emergency_address.h"
#include "application_identity.h"
#include "application_launch_links.h"
#include "application_logging.h"
#include "application_preferences.h"
#include "application_prompts.h"
#include "application_session.h"
#include "application_session_setup.h"
#include "application_startup.h"
#include "application_translators.h"
#include "application_updates.h"
#include "application_windows.h"
#include "i18n.h"
#include "libqml/components/login_window.h"
#include "libqml/components/mainwindow.h"
#include "libqml/components/presence_request_dialog.h"
#include "libqml/qml_types.h"
#include "libqml/utils/font_registry.h"
#include "libqml/window/window.h"
#include "preferences_watcher.h"
#include "settings_write_notice.h"
#include "tray.h"

#include <kelvo/api_provider/controller.h>
#include <kelvo/client.h>
#include <kelvo/configuration/config.h>
#include <kelvo/controllers/comms_session_controller.h>
#include <kelvo/login_handler.h>
#include <kelvo/models/comms_session_participants.h>
#include <kelvo/services/shortcut_dial_controller.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/sessions/session_model.h>
#include <kelvo/setting/settings.h>
#include <kelvo/utils/conference_room_helper.h>
#include <kelvo/utils/key_storage.h>
#include <kelvo/utils/path.h>
#include <kelvo/utils/proxy_initializer.h>
#include <kelvo/utils/system_info.h>
#include <kelvo/utils/user_agent.h>
#include <quor/apache_logger.h>
#include <quor/checks.h>
#include <quor/trace_scope.h>

#include <QtCore/QTimer>
#include <QtGui/QIcon>
#include <QtGui/QSessionManager>
#include <QtQml/QQmlEngine>
#include <QtWidgets/QAction>

using Kelvo::Configuration::ConfigItem;

using Providers::MenuActionId;

namespace {

// How long the rest of the start waits for the login window's first frame.
constexpr int FirstFrameWaitMs = 1000;

// Evaluated for the base constructor's argument, before setApplicationIdentity has run, so it
// builds the id from the Identity names and not from QCoreApplication. Starts with the same id
// find one another as instances of one application.
QString singleInstanceId()
{
    return QStringLiteral("%1_%2").arg(QLatin1String(Identity::OrganizationName),
                                       QLatin1String(Identity::ApplicationName));
}

} // namespace

// The steps follow their dependencies: the services come before the collaborators that take
// m_Services, and the menu actions before the code that looks them up. Nothing here may need the
// client, which initialize() creates later.
Application::Application(int &argc, char **argv, bool forceLogging)
    : QtSingleApplication(singleInstanceId(), argc, argv)
{
    ApplicationStartup::beginStart();
    m_ImageProviderHelper = new Utils::ImageProviderHelper(this);
    m_StringHelper = new Utils::StringHelper;

    ApplicationStartup::setApplicationIdentity();
    // Product links carry sign-in data: the log gets their length only.
    Quor::Core::Logging::ApacheLogger::hideLinkPayloads(QLatin1String(Identity::ProductLinkScheme));
    createServices();
    m_Startup = new ApplicationStartup(this);
    m_Logging = new ApplicationLogging(m_Services, this);
    CONNECT(m_Logging, &ApplicationLogging::basicLoggingEnabled, this,
            &Application::basicLoggingEnabled);
    CONNECT(m_Logging, &ApplicationLogging::advancedLoggingEnabled, this,
            &Application::advancedLoggingEnabled);
    CONNECT(m_Logging, &ApplicationLogging::logsCleared, this, &Application::clearLogs);
    // Called after the three connections above, so that logging signals raised in here are already
    // passed on. A folder error is kept in m_Startup and shown by initialize().
    m_Startup->prepareDataFolder(*m_Logging, forceLogging);

    ApplicationStartup::createQmlEngine(this);

    m_Translators = new ApplicationTranslators(m_Services, this);
    m_Windows = new ApplicationWindows(m_Services, this);
    createLaunchLinks();
    createMenuProviderAndActions();
    createSessionCollaborators();
    Kelvo::Utils::SystemInfo::logSystemData();
    m_OutlookDefaultImAppMode = ApplicationStartup::isOutlookDefaultImAppStart();

    LOG_INFO << "QT_LOGGING_RULES is set to: " << qEnvironmentVariable("QT_LOGGING_RULES");
    qRegisterMetaType<Kelvo::Sessions::SessionModel *>("Kelvo::Sessions::SessionModel*");
    // A direct connection makes the handler finish before the emitter goes on. That matters
    // because the QSessionManager comes as a reference, which is meant to be used during the
    // signal and could not be queued.
    CONNECT(this, &QGuiApplication::commitDataRequest, this, &Application::handleCommitData,
            Qt::DirectConnection);
    CONNECT(this, &Application::aboutToShutdown,
            m_MenuActionProvider->getAction(MenuActionId::ActionQuit), &QAction::trigger);
    // A raw pointer is handed over, which is one reason why the destructor deletes m_StringHelper
    // last.
    Kelvo::Models::CommsSessionParticipants::setStringProvider(m_StringHelper);
}

// Deletes by hand what has to go in a fixed order; what is left to the parent goes later, in
// QObject's own destructor. Deleting a child takes it off its parent's list, so nothing is deleted
// twice. m_Services is such a remaining child and therefore outlives the objects deleted here that
// were given it.
Application::~Application()
{
    TRACE_SCOPE("Application::~Application");
    QML::FontRegistry::waitUntilRegistered();
    m_Translators->removeAll();
    delete m_LaunchLinks;
    delete m_ConferenceRoomHelper;
    delete m_SessionSetup;
    delete m_Tray;
    // Built on m_Client, so it has to go before the client does.
    delete m_ApiProviderController;
    // The login window's bindings read the client's login handler: it goes
    // first, or they would run once more against a deleted handler.
    delete m_LoginWindow;
    delete m_Client;
    Utils::QObjectLanguageChange::Release();
    delete m_Startup;
    Kelvo::Utils::KeyStorage::ReleasePlatformResources();
    delete m_Updates;

    ApplicationStartup::releaseWindowsAndEngine();
    delete m_Preferences;
    delete m_ApplicationPrompts;
    delete m_StringHelper;
}

// Gives null when no application object exists or when it is of another class.
Application *Application::instance()
{
    return qobject_cast<Application *>(QCoreApplication::instance());
}

void Application::createLaunchLinks()
{
    m_LaunchLinks = new ApplicationLaunchLinks(m_Services, this);
    // Passed on as this class's own signal, which initialize() connects to the API controller.
    // Links clicked in windows join the same path through m_Services.
    CONNECT(m_LaunchLinks, &ApplicationLaunchLinks::customPlexaUrlClicked, this,
            &Application::customPlexaUrlClicked);
    CONNECT(m_LaunchLinks, &ApplicationLaunchLinks::meetingLinkReceived, this,
            &Application::handleVxmeetUrl);
    CONNECT(m_LaunchLinks, &ApplicationLaunchLinks::activationRequested, this,
            &Application::applicationActivated);
}

// Fills the service object through which windows reach the application. The answers are given as
// callbacks and not as values, so each is worked out from the state at the time of the call:
// isApiServerMissing, for one, is false until there is a client.
void Application::createServices()
{
    m_Services = new Utils::ClientServices(this);
    // Has to happen before the first widget window is built: Window looks the services up in its
    // constructor and, finding none, goes without application shortcuts and without registration
    // at the window manager.
    Utils::ClientServices::installForWindows(m_Services);
    m_Services->setWindowManager(&m_WindowManager);
    m_Services->setPrompts(&m_Prompts);
    new SettingsWriteNotice(Kelvo::Setting::Settings::getNotifier(), m_Prompts, this);
    m_Services->setWindowAlwaysOnTop([this] { return isWindowAlwaysOnTop(); });
    m_Services->setBringToFrontAllowed(
        [this](const QString &policy) { return isBringToFrontAllowed(policy); });
    m_Services->setApiServerMissing([this] { return isApiServerMissing(); });
    m_Services->setTriggerAvailableUpdate([this] { return triggerAvailableUpdate(); });
    m_ApplicationPrompts = new ApplicationPrompts(m_Services, [this] { setupWindowIcon(); });
    CONNECT(this, &Application::raiseDialogs, m_Services, &Utils::ClientServices::raiseDialogs);
    CONNECT(m_Services, &Utils::ClientServices::customPlexaUrlClicked, this,
            &Application::customPlexaUrlClicked);
    CONNECT(m_Services, &Utils::ClientServices::dragRequested, this, &Application::startDrag);
    CONNECT(m_Services, &Utils::ClientServices::sceneGraphFailed, this,
            &Application::handleSceneGraphError);
    CONNECT(m_Services, &Utils::ClientServices::preferencesRequested, this,
            qOverload<int, int, int>(&Application::openPreferences));
}

void Application::createMenuProviderAndActions()
{
    m_MenuActionProvider = Providers::MenuActionProvider::create(this);
    // Widget windows fetch the quit, sign-out and help actions from here for their shortcuts, so
    // the provider must be set before such a window is created.
    m_Services->setMenuActionProvider(m_MenuActionProvider);
    const auto action
        = [this](MenuActionId::Value id) { return m_MenuActionProvider->getAction(id); };
    // The connections marked as queued run their slot from the event loop, after the trigger has
    // returned. Sign-out and quit thus do not start while the code of the menu or window that
    // triggered them is still on the stack.
    CONNECT(action(MenuActionId::ActionAbout), &QAction::triggered, this,
            &Application::cbActionAbout);
    CONNECT(action(MenuActionId::ActionHelp), &QAction::triggered, this, &Application::cbActionHelp,
            Qt::QueuedConnection);
    CONNECT(action(MenuActionId::ActionSignOut), &QAction::triggered, this,
            &Application::startingLogout, Qt::QueuedConnection);
    CONNECT(action(MenuActionId::ActionQuit), &QAction::triggered, this,
            &Application::startingLogout, Qt::QueuedConnection);
    CONNECT(action(MenuActionId::ActionPreferences), &QAction::triggered, this,
            &Application::cbActionPreferences);
    CONNECT(action(MenuActionId::ActionUpdateEmergencyAddress), &QAction::triggered, this,
            &Application::cbActionUpdateEmergencyAddress, Qt::QueuedConnection);
    CONNECT(action(MenuActionId::ActionOpenApplication), &QAction::triggered, this,
            &Application::applicationActivated);
}

void Application::createSessionCollaborators()
{
    m_Preferences = new ApplicationPreferences(m_MenuActionProvider);
    // Created before m_Session, which takes it by reference.
    m_SessionSetup = new ApplicationSessionSetup(m_MenuActionProvider, this);
    m_Session = new ApplicationSession(m_Services, *m_SessionSetup, *m_ImageProviderHelper,
                                       *m_ApplicationPrompts, this);
    m_EmergencyAddress = new ApplicationEmergencyAddress(this);
    // A sign-out asked for here goes through the menu action and so takes the same path as one
    // chosen by the user.
    CONNECT(m_EmergencyAddress, &ApplicationEmergencyAddress::signOutRequested,
            m_MenuActionProvider->getAction(MenuActionId::ActionSignOut), &QAction::trigger);
}

// The settings model's request comes in here and goes to m_Logging. What m_Logging then reports by
// basicLoggingEnabled is relayed by this class to the client, so the client follows the logger and
// not the request.
void Application::enableBasicLogging(bool enable)
{
    m_Logging->enableBasicLogging(enable);
}

void Application::enableAdvancedLogging(bool enable)
{
    m_Logging->enableAdvancedLogging(enable);
}

void Application::deleteLogFiles()
{
    m_Logging->deleteLogFiles();
}

void Application::openLogFolder()
{
    ApplicationLogging::openLogFolder();
}

// Second stage of the start, to be run once after the constructor. False means that the start ends
// here; an early return leaves the later objects uncreated, which is why getters such as getConfig
// test for the client.
bool Application::initialize()
{
    // Every window from here on draws with the application's faces.
    QML::FontRegistry::waitUntilRegistered();
    if (!m_Startup->dataFolderError().isEmpty()) {
        m_ApplicationPrompts->showStartError(m_Startup->dataFolderError());
        return false;
    }
    // Ends the start without a message: this is a special kind of start, not an error.
    if (m_OutlookDefaultImAppMode)
        return false;

    m_Startup->setupCrashReporter();

    // Comes before createClient, which passes the helper to the client's Initialize. In this class
    // it is null.
    m_ConferenceRoomHelper = createConferenceRoomHelper();

    m_ShortcutHandler = new Utils::ShortcutHandler(this);
    CONNECT(m_ShortcutHandler.data(), &Utils::ShortcutHandler::showSessionDebugWindow, this,
            &Application::showSessionDebugWindow);
    new Utils::CursorBlinkLimiter(this);

    // Closing a window must not end the program: cbSessionClosed deletes the main window before
    // another one is shown, and the application can live on in the tray. The end comes through
    // quit() instead.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    m_Startup->lockInstance();
    // Needed before createClient, which connects m_Updates to the new client without testing it
    // for null.
    connectUpdates();

    if (!createClient())
        return false;
    // Early, so that the proxy discovery's round trip runs while the first window loads.
    m_Client->createProxyInitializer();
    m_ShortcutDialController = createShortcutDialController();

    m_PreferencesWatcher = Preferences::Watcher::Instance(this);

    // onProxyInitializerFinished uses this helper unchecked, so it has to exist by the time the
    // discovery started above reports back.
    m_LoginUiHelper = new Utils::LoginUiHelper(m_Client->getLoginHandler(), m_Services, this);
    CONNECT(m_Client, &Kelvo::Client::sessionClosed, m_LoginUiHelper,
            &Utils::LoginUiHelper::sessionClosed);

    // The QML types and the translation have to be ready before createInitialWindow builds the
    // first window from them.
    QML::registerQmlTypes();
    I18N::loadLanguages();
    m_Translators->install(getLanguage());

    m_ApiProviderController = new Kelvo::ApiProvider::Controller(m_Client);
    // The logging and session collaborators get the controller before it is initialized, so they
    // already know it when InitializeController runs.
    m_Logging->setApiProviderController(m_ApiProviderController);
    m_SessionSetup->setApiProviderController(m_ApiProviderController);
    CONNECT(this, &Application::customPlexaUrlClicked, m_ApiProviderController,
            &Kelvo::ApiProvider::Controller::onCustomPlexaUrlClicked);
    m_ApiProviderController->InitializeController();

    // Follows the API controller because createSettingsModel passes that pointer to the model.
    m_SettingsModel = createSettingsModel();
    CONNECT(m_SettingsModel, &Utils::Settings::SettingsModel::basicLoggingRequested, this,
            &Application::enableBasicLogging);
    CONNECT(m_SettingsModel, &Utils::Settings::SettingsModel::advancedLoggingRequested, this,
            &Application::enableAdvancedLogging);

    const bool ok = createInitialWindow();
    if (ok) {
        finishStartAfterFirstFrame();
        // Over the first window, so that it is seen.
        m_ApplicationPrompts->showSetAsideCredentials(m_Client->setAsideCredentialFiles());
    }

    // Connected at the end, so a message from another instance of the program meets a finished set
    // of objects when the event loop delivers it.
    CONNECT(this, &QtSingleApplication::messageReceived, this, &Application::onMessageReceived);
    LOG_INFO << "Application initialization is complete. User agent is: "
             << Kelvo::Utils::userAgent();
    return ok;
}

void Application::connectUpdates()
{
    // The meeting link is read through a callback when it is needed, so a link that arrives after
    // this point is still seen.
    m_Updates = new ApplicationUpdates(
        m_Services, *m_ApplicationPrompts, [this] { return m_LaunchLinks->meetingUrl(); }, this);
    // The update signals go to signals and slots of this class first; connectClientSignals links
    // several of them onward to the client, which does not exist yet at this point.
    CONNECT(m_Updates, &ApplicationUpdates::updateTriggered, this, &Application::updateTriggered);
    CONNECT(m_Updates, &ApplicationUpdates::closeApplication, this,
            &Application::onCloseApplication);
    CONNECT(m_Updates, &ApplicationUpdates::updateRejected, this, &Application::updateRejected);
    CONNECT(m_Updates, &ApplicationUpdates::updateVersionSkipped, this,
            &Application::updateVersionSkipped);
    CONNECT(m_Updates, &ApplicationUpdates::versionUpdateDialogClosed, this,
            &Application::versionUpdateDialogClosed);
    CONNECT(m_Updates, &ApplicationUpdates::quitRequested, this, &Application::triggerQuitAction);
}

bool Application::createClient()
{
    m_Client = new Kelvo::Client(m_MenuActionProvider->getAction(MenuActionId::ActionSignOut),
                                 m_MenuActionProvider->getAction(MenuActionId::ActionQuit));
    m_Services->setClient(m_Client);
    CONNECT(this, &Application::loggingOut, m_Client, &Kelvo::Client::cbActionSignout,
            Qt::QueuedConnection);
    CONNECT(this, &Application::quitting, m_Client, &Kelvo::Client::cbActionQuit,
            Qt::QueuedConnection);
    // Connected before Initialize and before createProxyInitializer, so the report cannot be
    // missed.
    CONNECT(m_Client, &Kelvo::Client::proxyInitializerFinished, this,
            &Application::onProxyInitializerFinished);

    const QString dataPath = Kelvo::Utils::Path::writableDataPath();
    // On failure the user is told and false goes back to initialize(), which stops there. The
    // client stays allocated until the destructor deletes it.
    if (!m_Client->Initialize(dataPath + QStringLiteral("/credentials_encrypted.db"),
                              dataPath + QStringLiteral("/credentials.dat"),
                              m_ConferenceRoomHelper)) {
        //: ERROR DESCRIPTION Initialization of the application failed!
        m_ApplicationPrompts->showStartError(tr("Initialization of the application failed!"));
        LOG_FATAL << "Initialization of the application failed!";
        return false;
    }
    // Done after a successful Initialize, so the session, quit and update signals connected here
    // cannot reach the application from a client that is still being set up or has failed.
    connectClientSignals();
    m_Updates->connectClient(m_Client);
    return true;
}

void Application::connectClientSignals()
{
    CONNECT(this, &Application::basicLoggingEnabled, m_Client, &Kelvo::Client::basicLoggingEnabled);
    CONNECT(this, &Application::advancedLoggingEnabled, m_Client,
            &Kelvo::Client::advancedLoggingEnabled);
    CONNECT(this, &Application::clearLogs, m_Client, &Kelvo::Client::clearLogs);
    CONNECT(this, &Application::updateTriggered, m_Client, &Kelvo::Client::updateTriggered);
    CONNECT(this, &Application::updateRejected, m_Client, &Kelvo::Client::updateRejected);
    CONNECT(this, &Application::updateVersionSkipped, m_Client,
            &Kelvo::Client::updateVersionSkipped);
    CONNECT(this, &Application::versionUpdateDialogClosed, m_Client,
            &Kelvo::Client::versionUpdateDialogClosed);
    // Qt calls direct receivers in the order of connection. cbSessionClosed therefore runs first
    // and takes the main window down, then the window manager is told, and last the login helper,
    // which initialize() connects later. Moving these lines changes that order.
    CONNECT(m_Client, &Kelvo::Client::sessionClosed, this, &Application::cbSessionClosed);
    CONNECT(m_Client, &Kelvo::Client::sessionClosed, &m_WindowManager,
            &Utils::WindowManager::cbSessionClosed);
    CONNECT(m_Client, &Kelvo::Client::quit, this, &Application::cbQuit);
    CONNECT(m_Client, &Kelvo::Client::sessionOpened, this, &Application::cbSessionOpened);
    CONNECT(m_Client, &Kelvo::Client::sessionError, this, &Application::cbSessionError);
    CONNECT(m_Client, &Kelvo::Client::newVersionFound, this, &Application::newVersionFound);
    CONNECT(m_Client, &Kelvo::Client::closeApplication, this, &Application::onCloseApplication);
}

// The rest of the start waits for the login window's first frame, so the
// window is mapped and drawn first (the X server sees the window only when
// the event loop first waits); at the latest it runs after
// FirstFrameWaitMs, for a window that is never drawn. Without a login
// window it runs once the event loop runs.
void Application::finishStartAfterFirstFrame()
{
    QML::Window *window = m_LoginWindow;
    if (window && !window->isFirstFrameShown())
        CONNECT(window, &QML::Window::firstFrameShownChanged, this,
                &Application::finishStartBehindFirstWindow, Qt::QueuedConnection);
    // Started even when the frame signal is connected, so the slot can be called twice. If the
    // frame shows after 200 ms, the work is done then, and the timer's call at 1000 ms returns at
    // once.
    QTimer::singleShot(window ? FirstFrameWaitMs : 0, this,
                       &Application::finishStartBehindFirstWindow);
}

// What the first window does not need waits until it is shown: the
// settings written so far reach their files, the window icon's file scans
// the image format plugins (the window takes the icon when it is set), the
// tray icon reads its icon and asks the session bus for a tray, the
// registration of the link schemes writes the registry store, and listing
// the ciphers loads OpenSSL. Once.
void Application::finishStartBehindFirstWindow()
{
    // The tray doubles as the mark that this work is done. Creating it elsewhere would skip
    // everything below, including the release of the held settings writes.
    if (m_Tray)
        return;
    Kelvo::Setting::Settings::holdWrites(false);
    m_Tray = new Tray(m_MenuActionProvider->getAction(MenuActionId::ActionSignOut),
                      m_MenuActionProvider->getAction(MenuActionId::ActionQuit),
                      m_MenuActionProvider->getAction(MenuActionId::ActionAbout),
                      m_MenuActionProvider->getAction(MenuActionId::ActionOpenApplication), this);
    setupWindowIcon();
    registerProductUriHandler(true);
    registerCustomUriHandler();
    ApplicationStartup::logSupportedCiphers();
}

bool Application::setTranslator(int kind, const QString &name, const QString &folder)
{
    return m_Translators->setTranslator(kind, name, folder);
}

bool Application::event(QEvent *event)
{
    // Installing a translator sends this event to the application at once. The first install
    // happens in initialize() before the API controller and the tray exist, so these two are
    // tested for null; the menu provider and m_Session come from the constructor and are not.
    if (event->type() == QEvent::LanguageChange) {
        m_MenuActionProvider->updateNameOrder();
        m_Session->retranslate();
        if (m_ApiProviderController)
            m_ApiProviderController->languageChanged();
        if (m_Tray)
            m_Tray->updateToolTip();
        const QWindowList windows = QGuiApplication::topLevelWindows();
        for (QWindow *window : windows) {
            // Posted and not sent, so a QML window redoes its texts from the event loop, after
            // this handler and the base class have finished.
            if (qobject_cast<QML::Window *>(window))
                QCoreApplication::postEvent(window, new QEvent(QEvent::LanguageChange));
        }
        m_Translators->updateFuriganaSelected();
    }
    return QApplication::event(event);
}

bool Application::isWindowAlwaysOnTop() const
{
    return false;
}

QString Application::getLanguage() const
{
    return ApplicationTranslators::chooseLanguage();
}

Kelvo::Utils::ConferenceRoomHelper *Application::createConferenceRoomHelper()
{
    return nullptr;
}

Kelvo::Services::ShortcutDialController *Application::createShortcutDialController()
{
    // The client's own controller: the shortcut comes through the client's server.
    auto *controller = new Kelvo::Services::ShortcutDialController(m_Client);
    CONNECT(controller, &Kelvo::Services::ShortcutDialController::callToAddress, this,
            &Application::onShortcutCallTriggered);
    return controller;
}

Utils::Settings::SettingsModel *Application::createSettingsModel()
{
    return new Utils::Settings::SettingsModel(m_ApiProviderController, this);
}

// Once; a dialog shown before the first window is up sets it first.
void Application::setupWindowIcon()
{
    if (QApplication::windowIcon().isNull())
        QApplication::setWindowIcon(QIcon(QStringLiteral(":/app_icon.ico")));
}

// With no manager here, openCommunicationsWindowManager stores null and stops before its
// connections.
Utils::CommunicationsWindowManager *Application::createCommunicationsWindowManager()
{
    return nullptr;
}

bool Application::initializeCommunicationsWindowManager()
{
    return false;
}

void Application::setupCallHelper()
{ }

void Application::setupDefaultCallAction(Kelvo::Sessions::SessionManagerBase &session)
{
    Q_UNUSED(session)
}

void Application::showMainWindow()
{ }

Providers::Factory *Application::getProvidersFactory() const
{
    return m_Session->providersFactory();
}

Providers::DefaultCallActionProvider *Application::getDefaultCallProvider() const
{
    return m_Session->defaultCallProvider();
}

QML::MainWindow *Application::getMainWindow() const
{
    return m_MainWindow;
}

Kelvo::Configuration::Config *Application::getConfig() const
{
    // Null until createClient has run; isApiServerMissing relies on this and answers false that
    // early.
    return m_Client ? m_Client->getConfig() : nullptr;
}

Kelvo::Utils::NativeEventObserver *Application::getNativeEventObserver() const
{
    return m_Client ? m_Client->getNativeEventObserver() : nullptr;
}

void Application::onProxyInitializerFinished()
{
    // Disconnected first, which makes this a one-time step: a second report must not handle the
    // command line again.
    disconnect(m_Client, &Kelvo::Client::proxyInitializerFinished, this,
               &Application::onProxyInitializerFinished);
    const Kelvo::Utils::ProxyInitializer *proxyInitializer = m_Client->getProxyInitializer();
    // Both the initializer and its factory may be absent; the start then goes on without
    // connecting a session proxy factory.
    if (proxyInitializer && proxyInitializer->getSessionProxyFactory())
        m_LoginUiHelper->connectSessionProxyFactory(proxyInitializer->getSessionProxyFactory());
    // The command line waits until the proxy discovery has ended, so a link given at launch is not
    // acted on before that.
    handleArguments();
    handleProxyInitializerFinished();
}

void Application::onMessageReceived(const QString &message)
{
    m_LaunchLinks->handleMessage(message);
}

// Turns the opened session into the signed-in application: the objects of
// the session, its settings pages and image providers, and the main window.
void Application::cbSessionOpened(Kelvo::Sessions::SessionManagerBase &session)
{
    TRACE_SCOPE("Application::cbSessionOpened");
    // These three connections come before the take-over test, so a forced logout, a key error or a
    // failed authorization is still reported for a session that the application does not take
    // over.
    CONNECT(&session, &Kelvo::Sessions::SessionManagerBase::forceLogout, this,
            &Application::showForcedLogoutDialog, Qt::QueuedConnection);
    CONNECT(&session, &Kelvo::Sessions::SessionManagerBase::keyGenerationError, this,
            &Application::onKeyGenerationError);
    CONNECT(&session, &Kelvo::Sessions::SessionManagerBase::jaskAuthorizationFailed,
            m_LoginUiHelper, &Utils::LoginUiHelper::onAuthorizationFailed, Qt::QueuedConnection);
    // With this setting on, the login window closes and the method stops: m_CurrentSession stays
    // as it was, and no providers or main window are created.
    if (isConfigOn(session, ConfigItem::TakeOverDisabled)) {
        LOG_INFO << "The configuration keeps the session from being taken over";
        if (m_LoginWindow)
            m_LoginWindow->close();
        return;
    }
    // Set before initExternalServiceVerification below, which reads the session from this member.
    m_CurrentSession = &session;
    m_Services->setSessionManager(&session);
    CONNECT(this, &Application::aboutToShutdown, &session,
            &Kelvo::Sessions::SessionManagerBase::handleAboutToShutdown, Qt::DirectConnection);
    CONNECT(&session, &Kelvo::Sessions::SessionManagerBase::callStarting, this,
            qOverload<int, bool>(&Application::ensureCommunicationControlsAreVisible));
    initExternalServiceVerification();
    // The action outlives the session and this method runs for each opened one. A plain connection
    // would add up, and after a second sign-in one click would call cbAlwaysOnTop twice.
    UNIQUE_CONNECT(m_MenuActionProvider->getAction(MenuActionId::ActionAlwaysOnTop),
                   &QAction::triggered, this, &Application::cbAlwaysOnTop);
    // Stores the manager in m_Session before the providers and the main window are created; the
    // call handlers below ask m_Session for it.
    openCommunicationsWindowManager(session);
    // Past the account's limit of sessions the newest chat-only one makes room.
    CONNECT(session.commsSessionController(),
            &Kelvo::Controllers::CommsSessionController::commsSessionsLimitExceeded,
            session.commsSessionController(),
            &Kelvo::Controllers::CommsSessionController::closeLastSessionWithChatOnly);
    setupCallHelper();
    m_Session->createProviders(session, m_Tray, m_SettingsModel, m_Client->getLoginHandler());
    initializeCommunicationsWindowManager();
    m_Session->addSessionServices(session, m_ShortcutHandler);
    showMainWindow();
    m_Session->finishOpening(session, m_PreferencesWatcher);
    m_LaunchLinks->sessionOpened(session);
    m_Session->showFirstRunDialogs(session);
    setupDefaultCallAction(session);
    // Left to the end, so that a link is acted on when the providers, the main window and the
    // default call action are in place.
    handleProtocolUrl();
}

// The variant's manager; add-ins reach it through the local API, whose
// calls bring up their controls as the session's do.
void Application::openCommunicationsWindowManager(Kelvo::Sessions::SessionManagerBase &session)
{
    Utils::CommunicationsWindowManager *manager = createCommunicationsWindowManager();
    // Null is stored as well, so commWindowManager() then tells the call handlers that there is no
    // manager.
    m_Session->setCommWindowManager(manager);
    if (!manager)
        return;
    CONNECT(manager, &Utils::CommunicationsWindowManager::openPreferences, this,
            qOverload<int, int, int>(&Application::openPreferences));
    if (!m_ApiProviderController)
        return;
    m_SessionSetup->connectApiProvider(manager);
    // The session's own callStarting is already connected with a call id and an accepted flag.
    // This one comes from the communications controller with the id alone, hence the other
    // overload, and it is connected just when an API controller exists.
    if (session.commsSessionController())
        CONNECT(session.commsSessionController(),
                &Kelvo::Controllers::CommsSessionController::callStarting, this,
                qOverload<int>(&Application::ensureCommunicationControlsAreVisible));
}

bool Application::isConfigOn(const Kelvo::Sessions::SessionManagerBase &session, int item)
{
    // A session without a configuration counts as having the item off.
    const Kelvo::Configuration::Config *config = session.getConfig();
    return config && config->value(item).toBool();
}

// Takes down what the session's opening built and brings back the first
// window of the variant.
void Application::cbSessionClosed(Kelvo::Sessions::SessionManagerBase &session)
{
    LOG_INFO << "Session closed";
    // First of all, so that a call starting during the teardown does not bring up controls of
    // windows that are going away.
    disconnectCallStarting(session);
    if (m_Updates)
        m_Updates->sessionClosed();
    m_LaunchLinks->sessionClosed();
    // The window goes before m_Session->close, so it does not outlive what that call takes down.
    delete m_MainWindow;
    m_Session->close(m_ShortcutHandler);
    // Cleared before the next window is shown, so code run by that window already finds the
    // application signed out.
    m_CurrentSession = nullptr;
    // The tray appears after the first frame, so a session that ends very early can meet a start
    // without one.
    if (m_Tray)
        m_Tray->clearMenus();
    showMainOrLoginWindow();
    m_Session->closeDefaultCallAction();
}

// Undoes the connections of cbSessionOpened and openCommunicationsWindowManager. The overloads
// have to match those used there, or nothing is disconnected; disconnecting a connection that was
// never made does no harm.
void Application::disconnectCallStarting(Kelvo::Sessions::SessionManagerBase &session)
{
    disconnect(&session, &Kelvo::Sessions::SessionManagerBase::callStarting, this,
               qOverload<int, bool>(&Application::ensureCommunicationControlsAreVisible));
    if (Kelvo::Controllers::CommsSessionController *controller = session.commsSessionController())
        disconnect(controller, &Kelvo::Controllers::CommsSessionController::callStarting, this,
                   qOverload<int>(&Application::ensureCommunicationControlsAreVisible));
}

void Application::cbSessionError(Kelvo::Sessions::SessionManagerBase *session,
                                 Kelvo::Sessions::SessionManagerBase::State state,
                                 Kelvo::Sessions::SessionManagerBase::Error error)
{
    m_Session->reportError(session, state, error);
}

// The core library has signed out and let go: the event loop ends. The
// simulated platform's usage statistics send nothing, so no post is awaited.
void Application::cbQuit()
{
    quit();
}

void Application::startingLogout()
{
    LOG_WARNING << "Sign-out and quit of this application variant are not built yet";
}

void Application::newVersionFound(bool isAlreadyDownloaded, bool mandatory, bool isAutomaticUpdate,
                                  bool triggeredByMenu, QUrl url)
{
    m_Updates->newVersionFound(isAlreadyDownloaded, mandatory, isAutomaticUpdate, triggeredByMenu,
                               url);
}

void Application::onAutomaticUpdateAccepted()
{
    // The arguments are prepared before the signal goes out, because the client reacts to
    // updateTriggered.
    formatArgumentsForUpdater();
    emit updateTriggered();
}

void Application::formatArgumentsForUpdater()
{
    if (m_Updates)
        m_Updates->formatArgumentsForUpdater();
}

bool Application::triggerAvailableUpdate()
{
    // False also when asked before connectUpdates has created m_Updates.
    return m_Updates && m_Updates->triggerAvailableUpdate();
}

void Application::onCloseApplication()
{
    LOG_INFO << "Close application signal received";
    forceQuit();
}

// The application only notes the ask: the full client's main window places
// the call; the other variants place none.
void Application::onShortcutCallTriggered(QString address, bool &accepted,
                                          bool confirmationRequired)
{
    // The reference keeps the value the caller gave it, so this method neither accepts nor refuses
    // the call.
    Q_UNUSED(accepted)
    LOG_INFO << "The desktop's dial shortcut asks to call " << address
             << (confirmationRequired ? " after confirmation" : "");
}

void Application::handleCommitData(QSessionManager &sessionManager)
{
    LOG_INFO << "System session closing (shutting down): " << sessionManager.sessionId() << ':'
             << sessionManager.sessionKey();
    // The constructor's connection triggers the quit action first, but startingLogout is queued
    // behind that action. An open session is connected directly, so its handleAboutToShutdown
    // still runs inside this emit and ahead of startingLogout.
    emit aboutToShutdown();
}

void Application::forceQuit()
{
    triggerQuitAction();
}

void Application::triggerQuitAction()
{
    // Quitting from code uses the menu action that the client was also given, so both sides learn
    // of it as they would from the user's own choice.
    m_MenuActionProvider->getAction(MenuActionId::ActionQuit)->activate(QAction::Trigger);
}

void Application::showSessionDebugWindow()
{
    m_Windows->showSessionDebugWindow();
}

void Application::cbActionAbout()
{
    m_Windows->showAbout(m_ShortcutHandler);
}

void Application::cbActionHelp()
{
    ApplicationWindows::openHelp();
}

void Application::cbActionPreferences()
{
    // sender() is the action that triggered this slot and lets the callee find the page asked for;
    // in a plain call it would be null. The page is made active before the window shows it.
    ApplicationPreferences::activateAskedPage(m_SettingsModel, sender());
    showSettingsWindow();
}

void Application::showSettingsWindow()
{
    // The login window has precedence when it exists. With neither window the request has no
    // visible effect, though the model keeps the chosen page.
    if (m_LoginWindow) {
        m_LoginWindow->showSettings();
    } else if (m_MainWindow) {
        LOG_INFO << "The main window shows the settings page that the model made active";
        m_MainWindow->showSettings();
        m_MainWindow->showAndActivate();
    }
}

void Application::cbAlwaysOnTop()
{
    m_Session->setAlwaysOnTop(isWindowAlwaysOnTop());
}

void Application::cbActionUpdateEmergencyAddress()
{
    m_EmergencyAddress->update(m_CurrentSession);
}

void Application::showAndActivateWindow()
{
    ApplicationWindows::showAndActivate(m_LoginWindow, m_MainWindow);
}

// Overload for calls reported by the communications controller. It also gets the login window,
// which the overload with the accepted flag does without.
void Application::ensureCommunicationControlsAreVisible(int callId)
{
    m_Windows->showCallControls(callId, m_Session->commWindowManager(), m_LoginWindow,
                                m_MainWindow);
}

void Application::ensureCommunicationControlsAreVisible(int callId, bool accepted)
{
    ApplicationWindows::showAnsweredCallControls(callId, accepted, m_Session->commWindowManager(),
                                                 m_MainWindow);
}

void Application::openPreferences(int page, int section, int item)
{
    m_Preferences->open(page, section, item);
}

void Application::showForcedLogoutDialog(bool isFromQuillon)
{
    m_ApplicationPrompts->showForcedLogout(isFromQuillon);
}

Dialogs::MessageWindow *Application::showConfigurationError()
{
    return m_ApplicationPrompts->showErrorWarning(Utils::configurationErrorText());
}

void Application::initExternalServiceVerification()
{
    m_EmergencyAddress->sessionOpened(m_CurrentSession);
}

void Application::createConnectorNotification()
{
    m_SessionSetup->createConnectorNotification();
}

QWindow *Application::createPlainWindow()
{
    m_InitialWindow = m_Windows->createPlainWindow();
    return m_InitialWindow;
}

void Application::cbUpdateEmergencyAddressFailed()
{
    m_EmergencyAddress->onVerificationFailed();
}

void Application::onKeyGenerationError(Kelvo::Utils::KeyStorage::KeyType keyType)
{
    m_ApplicationPrompts->showKeyGenerationError(keyType);
}

void Application::handleSceneGraphError()
{
    // Read once before the question, so that the wording and the action taken agree even if the
    // session changes while the question is open. A signed-in user is signed out, otherwise the
    // application quits; a refusal leaves everything running.
    const bool signedIn = m_CurrentSession;
    if (!m_ApplicationPrompts->askAfterSceneGraphError(signedIn))
        return;
    m_MenuActionProvider
        ->getAction(signedIn ? MenuActionId::ActionSignOut : MenuActionId::ActionQuit)
        ->activate(QAction::Trigger);
}

void Application::startDrag(QString mimeType, QByteArray data, QPixmap pixmap)
{
    m_Windows->startDrag(m_MainWindow, mimeType, data, pixmap);
}

bool Application::isApiServerMissing() const
{
    // True when the configuration demands an API provider and the controller has 0 servers.
    // Without a client, a configuration or a controller the answer is false, so nothing is
    // reported missing during the start.
    const Kelvo::Configuration::Config *config = getConfig();
    return config && config->value(ConfigItem::ApiProviderRequired).toBool()
        && m_ApiProviderController && m_ApiProviderController->serverCount() == 0;
}

bool Application::isBringToFrontAllowed(const QString &policy) const
{
    // "always" allows it at any time and "api" just while an API call is starting a communication.
    // Another text, an empty one included, forbids it.
    return policy == QLatin1String("always")
        || (policy == QLatin1String("api") && isApiInitiatingCommunication());
}

bool Application::isApiInitiatingCommunication() const
{
    return m_CurrentSession && m_CurrentSession->commsSessionController()
        && m_CurrentSession->commsSessionController()->isApiInitiatingCommunication();
}

// Launch links and URL schemes.

void Application::registerProductUriHandler(bool enable)
{
    registerHandler(enable, QStringLiteral("NIMBRA"), QStringLiteral("nimbra"));
}

void Application::registerCustomUriHandler()
{
    Utils::UriSchemeRegistry::registerDialScheme(QCoreApplication::applicationFilePath(),
                                                 QCoreApplication::organizationName(),
                                                 QCoreApplication::applicationName());
}

void Application::registerHandler(bool enable, const QString &name, const QString &scheme)
{
    // Registers the path of the running program. As finishStartBehindFirstWindow does this at
    // every start that gets that far, a program that was moved registers its new place when it is
    // next run.
    Utils::UriSchemeRegistry::registerScheme(enable, name, scheme,
                                             QCoreApplication::applicationFilePath());
}

void Application::handleArguments()
{
    m_LaunchLinks->handleArguments();
}

void Application::logIgnoredArgument(int index, const QString &argument)
{
    ApplicationLaunchLinks::logIgnoredArgument(index, argument);
}

void Application::handleNimbraUrl(const QString &payload)
{
    m_LaunchLinks->handleNimbraUrl(payload);
}

void Application::handleVxmeetUrl(const QUrl &url)
{
    LOG_ERROR << "vxmeet urls can be opened only with LiveMeeting application: " << url.toString();
}

void Application::setVxmeetUrl(QUrl url)
{
    // Kept in the launch links, where the callback given to m_Updates in connectUpdates asks for
    // the meeting link.
    m_LaunchLinks->setMeetingUrl(url);
}

void Application::handleProtocolUrl()
{
    // Takes no argument because the link to act on is held by the launch links; this lets the call
    // at the end of cbSessionOpened take up one that came before sign-in.
    m_LaunchLinks->handleProtocolUrl();
}

void Application::showProtocolUriError()
{
    m_LaunchLinks->showProtocolUriError();
}

void Application::cbNimbraLinkClicked(QString link)
{
    m_LaunchLinks->handleClickedNimbraLink(link);
}
