#include "application.h"

#include "Dialogs/message_window.h"
#include "Providers/branded_image_provider.h"
#include "Providers/default_call_action_provider.h"
#include "Providers/factory.h"
#include "Providers/menu_action_provider.h"
#include "Utils/ContactNotification/contact_online_player.h"
#include "Utils/Settings/settings_config.h"
#include "Utils/Settings/settings_item_text_id.h"
#include "Utils/Settings/settings_model.h"
#include "Utils/Settings/settings_page.h"
#include "Utils/Settings/settings_page_type.h"
#include "Utils/Settings/settings_section_type.h"
#include "Utils/VersionUpdate/updater_arguments_file.h"
#include "Utils/VersionUpdate/version_update_ui_helper.h"
#include "Utils/aggregation_enabler.h"
#include "Utils/application_settings_copy.h"
#include "Utils/checked_connect.h"
#include "Utils/communications_window_manager.h"
#include "Utils/cursor_blink_limiter.h"
#include "Utils/data_folder.h"
#include "Utils/data_folder_migration.h"
#include "Utils/external_service_verification.h"
#include "Utils/image_provider_helper.h"
#include "Utils/launch_link_parser.h"
#include "Utils/log_message_handlers.h"
#include "Utils/login_ui_helper.h"
#include "Utils/presence_helper.h"
#include "Utils/qml_help_interface.h"
#include "Utils/qobject_language_change.h"
#include "Utils/session_error_text.h"
#include "Utils/shared_qml_engine_helper.h"
#include "Utils/shortcut_handler.h"
#include "Utils/string_helper.h"
#include "Utils/uri_scheme_registry.h"
#include "Utils/widget_help_interface.h"
#include "application_addin_helper.h"
#include "application_identity.h"
#include "application_launch_links.h"
#include "i18n.h"
#include "libqml/components/about.h"
#include "libqml/components/connector_notification.h"
#include "libqml/components/login_window.h"
#include "libqml/components/mainwindow.h"
#include "libqml/components/presence_request_dialog.h"
#include "libqml/components/session_debug_window.h"
#include "libqml/qml_types.h"
#include "libqml/utils/font_registry.h"
#include "libqml/utils/style.h"
#include "libqml/window/window.h"
#include "preferences_watcher.h"
#include "tray.h"

#include <kelvo/api_provider/controller.h>
#include <kelvo/client.h>
#include <kelvo/configuration/config.h>
#include <kelvo/contacts/contacts.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/controllers/comms_session_controller.h>
#include <kelvo/controllers/i_presence_controller.h>
#include <kelvo/controllers/location_handler.h>
#include <kelvo/login_handler.h>
#include <kelvo/models/comms_session_participants.h>
#include <kelvo/models/id_p_list_model.h>
#include <kelvo/my_room/controller.h>
#include <kelvo/register_call_protocol/register_call_protocol_helper.h>
#include <kelvo/services/shortcut_dial_controller.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/sessions/session_model.h>
#include <kelvo/setting/settings.h>
#include <kelvo/utils/conference_room_helper.h>
#include <kelvo/utils/crash_handling/crash_reporter.h>
#include <kelvo/utils/credentials/credentials_manager.h>
#include <kelvo/utils/google_analytics_helper.h>
#include <kelvo/utils/key_storage.h>
#include <kelvo/utils/network_interface_monitor.h>
#include <kelvo/utils/on_the_fly_branding_cache_helper.h>
#include <kelvo/utils/on_the_fly_branding_parser.h>
#include <kelvo/utils/on_the_fly_branding_translator.h>
#include <kelvo/utils/path.h>
#include <kelvo/utils/proxy_initializer.h>
#include <kelvo/utils/system_info.h>
#include <kelvo/utils/user_agent.h>
#include <kelvo/version_update_control/version_update_handler.h>
#include <quor/apache_logger.h>
#include <quor/checks.h>
#include <quor/trace_scope.h>
#include <win/named_mutex.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtCore/QMimeData>
#include <QtCore/QStandardPaths>
#include <QtCore/QTimer>
#include <QtCore/QTranslator>
#include <QtGui/QDesktopServices>
#include <QtGui/QDrag>
#include <QtGui/QIcon>
#include <QtGui/QSessionManager>
#include <QtNetwork/QSslCipher>
#include <QtNetwork/QSslConfiguration>
#include <QtQml/QQmlEngine>
#include <QtWidgets/QAction>

#include <cstdio>

using Kelvo::Configuration::ConfigItem;

using Providers::MenuActionId;

namespace {

const char InstanceMutexName[] = "Pellam-{632A3482-0302-4882-8842-11A40901DF3B}";
// How long the rest of the start waits for the login window's first frame.
constexpr int FirstFrameWaitMs = 1000;

// Configuration items of the window and session services.

enum TranslatorKind {
    UiTranslator = 0,
    QtTranslator = 1,
    CustomTranslator = 2,
    BrandingTranslator = 3
};

QString singleInstanceId()
{
    return QStringLiteral("%1_%2").arg(QLatin1String(Identity::OrganizationName),
                                       QLatin1String(Identity::ApplicationName));
}

} // namespace

Application::Application(int &argc, char **argv, bool forceLogging)
    : QtSingleApplication(singleInstanceId(), argc, argv)
{
    // The faces are read while the rest of the start-up runs.
    QML::FontRegistry::startRegistering();
    // Nothing is synced to disk before the first window is drawn
    // (finishStartBehindFirstWindow releases the writes).
    Kelvo::Setting::Settings::holdWrites(true);
    // Ready by the time the login window asks whether the machine is online.
    Kelvo::Utils::NetworkInterfaceMonitor::prepare();
    m_ImageProviderHelper = new Utils::ImageProviderHelper(this);
    m_StringHelper = new Utils::StringHelper;

    setApplicationIdentity();
    // Product links carry sign-in data: the log gets their length only.
    Quor::Core::Logging::ApacheLogger::hideLinkPayloads(QLatin1String(Identity::ProductLinkScheme));
    const QString dataFolder = Kelvo::Utils::Path::writableDataLocation();
    Utils::DataFolderMigration::migrate(
        QStandardPaths::writableLocation(QStandardPaths::DataLocation), dataFolder);
    // Nothing is written before the data folder is known to be the user's and writable.
    if (Utils::DataFolder::prepare(dataFolder, &m_DataFolderError)) {
        createSettingsPaths();
        prepareLogConfiguration(Kelvo::Utils::Path::writableDataPath());
        initializeLogging(forceLogging);
    } else {
        std::fprintf(stderr, "%s\n", qPrintable(m_DataFolderError));
    }

    new Utils::SharedQmlEngineHelper(this);

    auto *style = new QML::Style(true, this);
    auto *brandingParser = new Kelvo::Utils::OnTheFlyBrandingParser(this);
    CONNECT(brandingParser, &Kelvo::Utils::OnTheFlyBrandingParser::colorsParsed, style,
            &QML::Style::setOnTheFlyBrandingColors);
    if (Kelvo::Setting::Settings::isDesktopUCaaSMode()) {
        auto *cacheHelper = new Kelvo::Utils::OnTheFlyBrandingCacheHelper(this);
        CONNECT(brandingParser, &Kelvo::Utils::OnTheFlyBrandingParser::imagesSourceParsed,
                cacheHelper, &Kelvo::Utils::OnTheFlyBrandingCacheHelper::saveImagesToCache);
        CONNECT(cacheHelper, &Kelvo::Utils::OnTheFlyBrandingCacheHelper::imageAddedToCache, style,
                &QML::Style::logoSourceChanged);
        CONNECT(cacheHelper, &Kelvo::Utils::OnTheFlyBrandingCacheHelper::imageDownloadingFinished,
                brandingParser, &Kelvo::Utils::OnTheFlyBrandingParser::imageDownloadingFinished);
    }
    Utils::SharedQmlEngineHelper::getSharedQmlEngine()->addImageProvider(
        Providers::BrandedImageProvider::providerId, Providers::BrandedImageProvider::instance());

    createServices();
    createLaunchLinks();
    createMenuProviderAndActions();
    Kelvo::Utils::SystemInfo::logSystemData();

    const QStringList arguments = QCoreApplication::arguments();
    for (const QString &argument : arguments) {
        if (argument.startsWith(QLatin1String("/outlook-default-imapp"))) {
            m_OutlookDefaultImAppMode = true;
            ApplicationAddinHelper::readAndBackUpRegForIMApp();
        }
    }

    LOG_INFO << "QT_LOGGING_RULES is set to: " << qEnvironmentVariable("QT_LOGGING_RULES");
    qRegisterMetaType<Kelvo::Sessions::SessionModel *>("Kelvo::Sessions::SessionModel*");
    CONNECT(this, &QGuiApplication::commitDataRequest, this, &Application::handleCommitData,
            Qt::DirectConnection);
    CONNECT(this, &Application::aboutToShutdown,
            m_MenuActionProvider->getAction(MenuActionId::ActionQuit), &QAction::trigger);
    Kelvo::Models::CommsSessionParticipants::setStringProvider(m_StringHelper);
}

Application::~Application()
{
    TRACE_SCOPE("Application::~Application");
    QML::FontRegistry::waitUntilRegistered();
    for (const QPointer<QTranslator> &translator : qAsConst(m_Translators)) {
        if (translator)
            removeTranslator(translator);
    }
    delete m_LaunchLinks;
    delete m_ConferenceRoomHelper;
    delete m_ConnectorNotification;
    delete m_Tray;
    delete m_ApiProviderController;
    // The login window's bindings read the client's login handler: it goes
    // first, or they would run once more against a deleted handler.
    delete m_LoginWindow;
    delete m_Client;
    Utils::QObjectLanguageChange::Release();
    if (m_InstanceMutex) {
        Win::ReleaseMutex(m_InstanceMutex);
        Win::CloseHandle(m_InstanceMutex);
    }
    Kelvo::Utils::KeyStorage::ReleasePlatformResources();
    delete m_UpdateRequestDialogHelper;

    // A window may take child windows with it, so each is checked when its turn comes.
    QList<QPointer<QWindow>> windows;
    for (QWindow *window : QGuiApplication::allWindows())
        windows.append(window);
    for (const QPointer<QWindow> &window : qAsConst(windows)) {
        if (qobject_cast<QML::Window *>(window.data()))
            delete window.data();
    }
    delete Utils::SharedQmlEngineHelper::getSharedQmlEngine();
    Kelvo::Utils::NetworkInterfaceMonitor::destroyInstance();
    if (Kelvo::Setting::Settings().value(Kelvo::Setting::SettingKey::BasicLogging, true).toBool())
        qInstallMessageHandler(Utils::LogMessageHandlers::qtLogMessageHandler);
    delete m_StringHelper;
}

Application *Application::instance()
{
    return qobject_cast<Application *>(QCoreApplication::instance());
}

void Application::setApplicationIdentity()
{
    setApplicationName(QLatin1String(Identity::ApplicationName));
    setOrganizationName(QLatin1String(Identity::OrganizationName));
    setOrganizationDomain(QLatin1String(Identity::OrganizationDomain));
    setApplicationVersion(QLatin1String(Identity::ApplicationVersion));
}

void Application::createSettingsPaths()
{
    const QString folder = Kelvo::Utils::Path::writableDataPath();
    Utils::ApplicationSettingsCopy::prepare(folder);
    using Kelvo::Setting::SettingKey;
    Kelvo::Setting::Settings::setPath(SettingKey::ApplicationType, folder);
    Kelvo::Setting::Settings::setPath(SettingKey::ProxyType, folder);
    Kelvo::Setting::Settings::setPath(SettingKey::ConferenceRoomType,
                                      Kelvo::Utils::Path::confRoomAppDataPath());
    // Program-wide settings live beside the program on Windows; here the
    // program folder is not writable, so they get a per-user folder.
    Kelvo::Setting::Settings::setPath(SettingKey::InstallType,
                                      Kelvo::Utils::Path::programSettingsPath());
}

void Application::createLaunchLinks()
{
    m_LaunchLinks = new ApplicationLaunchLinks(m_Services, this);
    CONNECT(m_LaunchLinks, &ApplicationLaunchLinks::customPlexaUrlClicked, this,
            &Application::customPlexaUrlClicked);
    CONNECT(m_LaunchLinks, &ApplicationLaunchLinks::meetingLinkReceived, this,
            &Application::handleVxmeetUrl);
}

void Application::createServices()
{
    m_Services = new Utils::ClientServices(this);
    Utils::ClientServices::installForWindows(m_Services);
    m_Services->setWindowManager(&m_WindowManager);
    m_Services->setPrompts(&m_Prompts);
    m_Services->setWindowAlwaysOnTop([this] { return isWindowAlwaysOnTop(); });
    m_Services->setBringToFrontAllowed(
        [this](const QString &policy) { return isBringToFrontAllowed(policy); });
    m_Services->setApiServerMissing([this] { return isApiServerMissing(); });
    m_Services->setTriggerAvailableUpdate([this] { return triggerAvailableUpdate(); });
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
    m_Services->setMenuActionProvider(m_MenuActionProvider);
    const auto action
        = [this](MenuActionId::Value id) { return m_MenuActionProvider->getAction(id); };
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

void Application::prepareLogConfiguration(const QString &dataPath)
{
    const auto withSlash = [](const QString &folder) {
        return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    };
    QDir::setCurrent(dataPath);
    Quor::Core::Logging::ApacheLogger::CopyLogConfiguration(
        withSlash(QCoreApplication::applicationDirPath()), withSlash(dataPath));
}

void Application::initializeLogging(bool forceLogging)
{
    Kelvo::Setting::Settings settings;
    const Kelvo::Setting::SettingKey basic(Kelvo::Setting::SettingKey::BasicLogging);
    const Kelvo::Setting::SettingKey advanced(Kelvo::Setting::SettingKey::AdvancedLogging);
    const QString mode = QLatin1String(PELLAM_DEFAULT_LOGGING_MODE);
    const bool stored = settings.contains(basic) || settings.contains(advanced);
    if (forceLogging) {
        settings.setValue(basic, true);
        settings.setValue(advanced, true);
    } else if (mode == QLatin1String("disabled") || (!stored && mode == QLatin1String("off"))) {
        settings.setValue(basic, false);
        settings.setValue(advanced, false);
    } else if (!stored && (mode == QLatin1String("basic") || mode == QLatin1String("advanced"))) {
        settings.setValue(basic, true);
        settings.setValue(advanced, mode == QLatin1String("advanced"));
    }
    enableBasicLogging(settings.value(basic, true).toBool());
    LOG_INFO << "Logging initialized";
}

void Application::enableBasicLogging(bool enable)
{
    if (enable) {
        Quor::Core::Logging::ApacheLogger::ReStart();
        qInstallMessageHandler(Utils::LogMessageHandlers::qmlAwareMessageHandler);
    } else if (Quor::Core::Logging::ApacheLogger::Stop()) {
        qInstallMessageHandler(Utils::LogMessageHandlers::silentMessageHandler);
    }
    emit basicLoggingEnabled(enable);
}

void Application::enableAdvancedLogging(bool enable)
{
    emit advancedLoggingEnabled(enable);
}

void Application::deleteLogFiles()
{
    const QString path = Kelvo::Utils::Path::writableDataPath();
    if (!path.isEmpty())
        startLogOver(path);
    emit clearLogs();
}

// The old files go; the new log begins with the system data and the
// configuration (its secrets masked by the printer).
void Application::startLogOver(const QString &dataPath)
{
    if (!QDir(dataPath).exists()) {
        LOG_ERROR << "Failed to locate directory " << dataPath;
        return;
    }
    QDir::setCurrent(dataPath);
    Kelvo::Setting::Settings settings;
    const bool keepLogging = settings.value(Kelvo::Setting::SettingKey::BasicLogging, true).toBool()
        || settings.value(Kelvo::Setting::SettingKey::AdvancedLogging, false).toBool();
    Quor::Core::Logging::ApacheLogger::clearLogs(keepLogging);
    LOG_INFO << "Log files removed. Starting over.";
    Kelvo::Utils::SystemInfo::logSystemData();
    if (const Kelvo::Configuration::Config *config = getConfig())
        Kelvo::Configuration::Config(config->getXml(), QString(), true, false);
    else
        LOG_INFO << "no config available to print out";
    if (m_ApiProviderController)
        m_ApiProviderController->clearLogs();
}

// A local-file URL, so that no part of the path is read as URL syntax.
void Application::openLogFolder()
{
    const QString folder = Kelvo::Utils::Path::writableDataPath() + QStringLiteral("/logs");
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
        LOG_ERROR << "Failed to open url " << folder;
}

bool Application::initialize()
{
    // Every window from here on draws with the application's faces.
    QML::FontRegistry::waitUntilRegistered();
    if (!m_DataFolderError.isEmpty()) {
        showStartError(m_DataFolderError);
        return false;
    }
    if (m_OutlookDefaultImAppMode)
        return false;

    if (QCoreApplication::arguments().contains(QStringLiteral("--disable-breakpad")))
        LOG_INFO << "breakpad disabled";
    else
        setupBreakpad();

    m_ConferenceRoomHelper = createConferenceRoomHelper();

    m_ShortcutHandler = new Utils::ShortcutHandler(this);
    CONNECT(m_ShortcutHandler.data(), &Utils::ShortcutHandler::showSessionDebugWindow, this,
            &Application::showSessionDebugWindow);
    new Utils::CursorBlinkLimiter(this);

    QGuiApplication::setQuitOnLastWindowClosed(false);

    LOG_INFO << "Create mutex: " << InstanceMutexName;
    m_InstanceMutex = Win::CreateMutexA(nullptr, true, InstanceMutexName);
    if (!m_InstanceMutex)
        LOG_ERROR << "Creating mutex failed: " << Win::GetLastError();

    m_UpdateRequestDialogHelper = new Utils::VersionUpdateUIHelper;
    Utils::VersionUpdateUIHelper *updates = m_UpdateRequestDialogHelper;
    CONNECT(updates, &Utils::VersionUpdateUIHelper::automaticUpdateAccepted, this,
            &Application::onAutomaticUpdateAccepted);
    CONNECT(updates, &Utils::VersionUpdateUIHelper::closeApplication, this,
            &Application::onCloseApplication);
    CONNECT(updates, &Utils::VersionUpdateUIHelper::updateRejected, this,
            &Application::updateRejected);
    CONNECT(updates, &Utils::VersionUpdateUIHelper::versionUpdateSkipped, this,
            &Application::updateVersionSkipped);
    CONNECT(updates, &Utils::VersionUpdateUIHelper::versionUpdateDialogClosed, this,
            &Application::versionUpdateDialogClosed);

    if (!createClient())
        return false;
    // Early, so that the proxy discovery's round trip runs while the first window loads.
    m_Client->createProxyInitializer();
    m_ShortcutDialController = createShortcutDialController();

    m_PreferencesWatcher = Preferences::Watcher::Instance(this);

    m_LoginUiHelper = new Utils::LoginUiHelper(m_Client->getLoginHandler(), m_Services, this);
    CONNECT(m_Client, &Kelvo::Client::sessionClosed, m_LoginUiHelper,
            &Utils::LoginUiHelper::sessionClosed);

    QML::registerQmlTypes();
    I18N::loadLanguages();
    installTranslators();

    m_ApiProviderController = new Kelvo::ApiProvider::Controller(m_Client);
    CONNECT(this, &Application::customPlexaUrlClicked, m_ApiProviderController,
            &Kelvo::ApiProvider::Controller::onCustomPlexaUrlClicked);
    m_ApiProviderController->InitializeController();

    m_SettingsModel = createSettingsModel();
    CONNECT(m_SettingsModel, &Utils::Settings::SettingsModel::basicLoggingRequested, this,
            &Application::enableBasicLogging);
    CONNECT(m_SettingsModel, &Utils::Settings::SettingsModel::advancedLoggingRequested, this,
            &Application::enableAdvancedLogging);

    const bool ok = createInitialWindow();
    if (ok) {
        finishStartAfterFirstFrame();
        // Over the first window, so that it is seen.
        tellAboutSetAsideCredentials(m_Client->setAsideCredentialFiles());
    }

    CONNECT(this, &QtSingleApplication::messageReceived, this, &Application::onMessageReceived);
    LOG_INFO << "Application initialization is complete. User agent is: "
             << Kelvo::Utils::userAgent();
    return ok;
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
    CONNECT(m_Client, &Kelvo::Client::proxyInitializerFinished, this,
            &Application::onProxyInitializerFinished);

    const QString dataPath = Kelvo::Utils::Path::writableDataPath();
    if (!m_Client->Initialize(dataPath + QStringLiteral("/credentials_encrypted.db"),
                              dataPath + QStringLiteral("/credentials.dat"),
                              m_ConferenceRoomHelper)) {
        //: ERROR DESCRIPTION Initialization of the application failed!
        showStartError(tr("Initialization of the application failed!"));
        LOG_FATAL << "Initialization of the application failed!";
        return false;
    }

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
    CONNECT(m_Client, &Kelvo::Client::sessionClosed, this, &Application::cbSessionClosed);
    CONNECT(m_Client, &Kelvo::Client::sessionClosed, &m_WindowManager,
            &Utils::WindowManager::cbSessionClosed);
    CONNECT(m_Client, &Kelvo::Client::quit, this, &Application::cbQuit);
    CONNECT(m_Client, &Kelvo::Client::sessionOpened, this, &Application::cbSessionOpened);
    CONNECT(m_Client, &Kelvo::Client::sessionError, this, &Application::cbSessionError);
    CONNECT(m_Client, &Kelvo::Client::newVersionFound, this, &Application::newVersionFound);
    CONNECT(m_Client, &Kelvo::Client::closeApplication, this, &Application::onCloseApplication);
    if (Utils::VersionUpdateUIHelper *updates = m_UpdateRequestDialogHelper) {
        CONNECT(m_Client, &Kelvo::Client::noNewUpdate, updates,
                &Utils::VersionUpdateUIHelper::onNoNewUpdate);
        CONNECT(m_Client, &Kelvo::Client::downloadInProgress, updates,
                &Utils::VersionUpdateUIHelper::onDownloadInProgress);
        CONNECT(m_Client, &Kelvo::Client::updateDownloadError, updates,
                &Utils::VersionUpdateUIHelper::onUpdateDownloadError);
        CONNECT(m_Client, &Kelvo::Client::updateDownloadStarted, updates,
                &Utils::VersionUpdateUIHelper::onUpdateDownloadStarted);
        CONNECT(m_Client, &Kelvo::Client::errorInStartingUpdater, updates,
                &Utils::VersionUpdateUIHelper::onErrorInStartingUpdater);
    }
    return true;
}

void Application::showStartError(const QString &text)
{
    setupWindowIcon();
    const QString title = QCoreApplication::applicationName()
        + QStringLiteral(": ")
        //: ERROR TITLE for Initialization of the application failed!
        + tr("Initialization Error");
    Dialogs::MessageWindow::critical(title, text, isWindowAlwaysOnTop(), QDialogButtonBox::Ok);
}

// The client starts with what was not damaged; the user signs in again.
void Application::tellAboutSetAsideCredentials(const QStringList &files)
{
    if (files.isEmpty())
        return;
    setupWindowIcon();
    QStringList names;
    for (const QString &file : files)
        names.append(QDir::toNativeSeparators(file));
    const QString title = QCoreApplication::applicationName()
        + QStringLiteral(": ")
        //: WARNING TITLE saved sign-in data could not be read
        + tr("Saved Sign-in Data Damaged");
    //: WARNING DESCRIPTION %1 lists files, each kept with the suffix .corrupt
    const QString text = tr("The saved sign-in data could not be read and was set aside with the "
                            "suffix \".corrupt\": %1. Please sign in again.")
                             .arg(names.join(QStringLiteral(", ")));
    LOG_WARNING << "Told the user that these credential files were set aside: " << names;
    Dialogs::MessageWindow::asynch_warning(title, text, isWindowAlwaysOnTop());
}

void Application::setupBreakpad()
{
    auto *reporter = new Kelvo::Utils::CrashHandling::CrashReporter(this);
    const QString programFolder = QCoreApplication::applicationDirPath();
    const QFileInfo reporterExe(programFolder + QStringLiteral("/crashreporter.exe"));
    if (!reporterExe.exists() || !reporterExe.isExecutable()) {
        LOG_ERROR
            << "Unable to find crash reporting application. Crash reporting will be unavailable.";
        return;
    }
    reporter->setCrashReporterExe(reporterExe.filePath());
    reporter->setRestartOptions(QCoreApplication::applicationFilePath(),
                                QCoreApplication::arguments().mid(1));
    reporter->setBuildVersion(QLatin1String(Identity::ApplicationVersion));
    if (!reporter->installExceptionHandler(
            programFolder + QStringLiteral("/NimbraCrashService.exe"), QString()))
        LOG_ERROR
            << "Unable to setup Breakpad exception handler. Crash reporting will be unavailable.";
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
    logSupportedCiphers();
}

void Application::logSupportedCiphers()
{
    QStringList names;
    const QList<QSslCipher> ciphers = QSslConfiguration::supportedCiphers();
    for (const QSslCipher &cipher : ciphers)
        names.append(cipher.name());
    LOG_INFO << "Current system supports the following ciphers: \n"
             << names.join(QLatin1Char('\n'));
}

void Application::installTranslators()
{
    const QString language = getLanguage();
    const QString folder = QStringLiteral(":/translations");
    setTranslator(UiTranslator, QStringLiteral("ui_") + language, folder);
    setTranslator(QtTranslator, QStringLiteral("qt_") + language, folder);
    setTranslator(CustomTranslator, QStringLiteral("ui_custom_") + language, folder);
    setTranslator(BrandingTranslator, QString(), QString());
}

// A translator once installed stays installed and is reloaded; Qt then
// posts the language change. A missing catalogue still gets its translator,
// except the optional branding catalogue.
bool Application::setTranslator(int kind, const QString &name, const QString &folder)
{
    QTranslator *translator = m_Translators.value(kind);
    if (kind == BrandingTranslator) {
        using Kelvo::Utils::OnTheFlyBrandingTranslator;
        if (auto *branding = qobject_cast<OnTheFlyBrandingTranslator *>(translator)) {
            branding->resetActiveLanguage();
            return true;
        }
        translator = new OnTheFlyBrandingTranslator(this);
        m_Translators.insert(kind, translator);
        installTranslator(translator);
        return true;
    }
    const bool exists = QFile::exists(folder + QLatin1Char('/') + name + QStringLiteral(".qm"));
    if (kind == CustomTranslator && !exists && !translator)
        return false;
    const bool created = !translator;
    if (created) {
        translator = new QTranslator(this);
        m_Translators.insert(kind, translator);
    }
    const bool loaded = translator->load(name, folder);
    if (!loaded)
        LOG_WARNING << "Failed to load translation file " << name;
    if (created)
        installTranslator(translator);
    return loaded;
}

bool Application::event(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_MenuActionProvider->updateNameOrder();
        if (m_DefaultCallProvider)
            m_DefaultCallProvider->retranslate();
        if (m_ApiProviderController)
            m_ApiProviderController->languageChanged();
        if (m_Tray)
            m_Tray->updateToolTip();
        const QWindowList windows = QGuiApplication::topLevelWindows();
        for (QWindow *window : windows) {
            if (qobject_cast<QML::Window *>(window))
                QCoreApplication::postEvent(window, new QEvent(QEvent::LanguageChange));
        }
        updateFuriganaSelected();
    }
    return QApplication::event(event);
}

// Reading aids of Japanese names follow the interface language.
void Application::updateFuriganaSelected()
{
    if (!m_FuriganaInitialized) {
        m_FuriganaInitialized = true;
        Kelvo::Contacts::IContact::initializeFuriganaSelected(QStringLiteral("en"));
    } else if (m_CurrentSession && m_CurrentSession->contactsManager()) {
        m_CurrentSession->contactsManager()->updateFuriganaSelected();
    } else {
        Kelvo::Contacts::IContact::updateFuriganaSelected();
    }
}

bool Application::isWindowAlwaysOnTop() const
{
    return false;
}

// The installer's language wins over the stored one, then the system's
// language with and without its territory; English when none is supported.
QString Application::getLanguage() const
{
    const QString system = QLocale(QLocale::system().uiLanguages().value(0)).name();
    LOG_INFO << "systemLocale: " << system;
    Kelvo::Setting::Settings settings;
    const Kelvo::Setting::SettingKey key(Kelvo::Setting::SettingKey::InterfaceLanguage);
    const QString stored = settings.value(key, QString()).toString();
    const QString installer = I18N::getInstallerLanguage();
    QString language = QStringLiteral("en");
    for (const QString &candidate : {installer, stored, system, system.left(2)}) {
        if (!candidate.isEmpty() && I18N::instance().contains(candidate)) {
            language = candidate;
            break;
        }
    }
    LOG_INFO << "language: " << language;
    Kelvo::Utils::GoogleAnalyticsHelper::getInstance()->setApplicationLanguage(language);
    if (language != stored || !settings.contains(key))
        settings.setValue(key, language);
    return language;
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

// Add-ins open, update and close web tabs and dial voice mail through the
// local API; the connections go with the manager at sign-out.
void Application::connectApiProvider()
{
    if (!m_CommWindowManager || !m_ApiProviderController)
        return;
    using Controller = Kelvo::ApiProvider::Controller;
    using Manager = Utils::CommunicationsWindowManager;
    CONNECT(m_ApiProviderController, &Controller::openWebTab, m_CommWindowManager,
            &Manager::onOpenWebTab);
    CONNECT(m_ApiProviderController, &Controller::updateWebTab, m_CommWindowManager,
            &Manager::onUpdateWebTab);
    CONNECT(m_ApiProviderController, &Controller::closeWebTab, m_CommWindowManager,
            &Manager::onCloseWebTab);
    CONNECT(m_ApiProviderController, &Controller::callVoicemail, m_CommWindowManager,
            &Manager::checkVoiceMails);
    CONNECT(m_CommWindowManager, &Manager::webTabOpened, m_ApiProviderController,
            &Controller::onWebTabOpened);
    if (m_CurrentSession && m_CurrentSession->commsSessionController())
        CONNECT(m_CurrentSession->commsSessionController(),
                &Kelvo::Controllers::CommsSessionController::callStarting, this,
                qOverload<int>(&Application::ensureCommunicationControlsAreVisible));
}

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

QML::MainWindow *Application::getMainWindow() const
{
    return m_MainWindow;
}

Kelvo::Configuration::Config *Application::getConfig() const
{
    return m_Client ? m_Client->getConfig() : nullptr;
}

Kelvo::Utils::NativeEventObserver *Application::getNativeEventObserver() const
{
    return m_Client ? m_Client->getNativeEventObserver() : nullptr;
}

void Application::onProxyInitializerFinished()
{
    disconnect(m_Client, &Kelvo::Client::proxyInitializerFinished, this,
               &Application::onProxyInitializerFinished);
    const Kelvo::Utils::ProxyInitializer *proxyInitializer = m_Client->getProxyInitializer();
    if (proxyInitializer && proxyInitializer->getSessionProxyFactory())
        m_LoginUiHelper->connectSessionProxyFactory(proxyInitializer->getSessionProxyFactory());
    handleArguments();
    handleProxyInitializerFinished();
}

void Application::onMessageReceived(const QString &message)
{
    if (message.isEmpty())
        return;
    LOG_INFO << "Message received from another instance: " << message;
    if (Utils::LaunchLinkParser::isActivation(message)) {
        applicationActivated();
        return;
    }
    if (Utils::LaunchLinkParser::isIgnored(message))
        return;
    const QStringList tokens = Utils::LaunchLinkParser::messageTokens(message);
    // One line for the whole list: a message may hold thousands of tokens.
    LOG_DEBUG << "Received message tokens (" << tokens.size() << "): \""
              << tokens.join(QStringLiteral("\", \"")) << "\"";
    m_LaunchLinks->handleMessageTokens(tokens);
}

// Turns the opened session into the signed-in application: the objects of
// the session, its settings pages and image providers, and the main window.
void Application::cbSessionOpened(Kelvo::Sessions::SessionManagerBase &session)
{
    TRACE_SCOPE("Application::cbSessionOpened");
    CONNECT(&session, &Kelvo::Sessions::SessionManagerBase::forceLogout, this,
            &Application::showForcedLogoutDialog, Qt::QueuedConnection);
    CONNECT(&session, &Kelvo::Sessions::SessionManagerBase::keyGenerationError, this,
            &Application::onKeyGenerationError);
    CONNECT(&session, &Kelvo::Sessions::SessionManagerBase::jaskAuthorizationFailed,
            m_LoginUiHelper, &Utils::LoginUiHelper::onAuthorizationFailed, Qt::QueuedConnection);
    if (isConfigOn(session, ConfigItem::TakeOverDisabled)) {
        LOG_INFO << "The configuration keeps the session from being taken over";
        if (m_LoginWindow)
            m_LoginWindow->close();
        return;
    }
    m_CurrentSession = &session;
    m_Services->setSessionManager(&session);
    CONNECT(this, &Application::aboutToShutdown, &session,
            &Kelvo::Sessions::SessionManagerBase::handleAboutToShutdown, Qt::DirectConnection);
    CONNECT(&session, &Kelvo::Sessions::SessionManagerBase::callStarting, this,
            qOverload<int, bool>(&Application::ensureCommunicationControlsAreVisible));
    initExternalServiceVerification();
    UNIQUE_CONNECT(m_MenuActionProvider->getAction(MenuActionId::ActionAlwaysOnTop),
                   &QAction::triggered, this, &Application::cbAlwaysOnTop);
    Kelvo::Contacts::Contacts *contacts = session.contactsManager();

    m_CommWindowManager = createCommunicationsWindowManager();
    if (m_CommWindowManager)
        CONNECT(m_CommWindowManager, &Utils::CommunicationsWindowManager::openPreferences, this,
                qOverload<int, int, int>(&Application::openPreferences));
    connectApiProvider();
    // Past the account's limit of sessions the newest chat-only one makes room.
    CONNECT(session.commsSessionController(),
            &Kelvo::Controllers::CommsSessionController::commsSessionsLimitExceeded,
            session.commsSessionController(),
            &Kelvo::Controllers::CommsSessionController::closeLastSessionWithChatOnly);
    setupCallHelper();
    if (session.getSessionKind() == 1)
        m_ContactOnlinePlayer
            = new Utils::ContactNotification::ContactOnlinePlayer(&session, nullptr);
    m_ProvidersFactory
        = new Providers::Factory(&session, contacts, m_CommWindowManager, m_Services);
    openSessionMenus(session);
    configureSettingsForSession(session);
    initializeCommunicationsWindowManager();
    m_ImageProviderHelper->addSessionImageProviders(m_ProvidersFactory);
    if (m_ShortcutHandler)
        m_ShortcutHandler->enableSessionShortcuts(session.getConfig());

    delete m_DefaultCallProvider;
    m_DefaultCallProvider = new Providers::DefaultCallActionProvider(this);
    m_Services->setDefaultCallProvider(m_DefaultCallProvider);
    m_DefaultCallProvider->initialize(m_ProvidersFactory);

    showMainWindow();
    CONNECT(m_PreferencesWatcher, &Preferences::Watcher::preferencesChanged, &session,
            &Kelvo::Sessions::SessionManagerBase::preferencesChanged);
    // The call settings pages follow the session's readiness for them.
    if (Utils::AggregationEnabler *enabler = m_ProvidersFactory->getAggregationEnabler()) {
        enabler->aggregate(
            m_MenuActionProvider->getAction(MenuActionId::ActionSettingsIncomingCalls));
        enabler->aggregate(
            m_MenuActionProvider->getAction(MenuActionId::ActionSettingsOutgoingCalls));
    }
    createConnectorNotification();
    m_LaunchLinks->sessionOpened(session);
    m_ProvidersFactory->showOutlookFirstRunDialog();
    if (session.getRegisterCallProtocolHelper())
        m_ProvidersFactory->showCallProtocolFirstRunDialog();
    setupDefaultCallAction(session);
    handleProtocolUrl();
}

// The application's actions follow the new session; the tray offers the
// availability menu; the personal assistant's status is asked for when the
// account has it.
void Application::openSessionMenus(Kelvo::Sessions::SessionManagerBase &session)
{
    m_MenuActionProvider->updateSessionActions(&session);
    m_MenuActionProvider->updateContactListActions(&session);
    m_MenuActionProvider->setSessionActive(true);
    m_MenuActionProvider->setProvidersFactory(m_ProvidersFactory);
    Utils::PresenceHelper *presence = m_ProvidersFactory->getPresenceHelper();
    if (presence && m_Tray)
        m_Tray->addMenu(presence->getAvailabilityMenu());
    if (presence)
        connectLocations(session, *presence);
    if (isConfigOn(session, ConfigItem::PersonalAssistant))
        session.fetchPersonalAssistantJASKStatus();
}

// The server's locations reach the presence helper, and what it publishes
// goes to the presence service; the own location of the presence service
// counts only with super presence.
void Application::connectLocations(Kelvo::Sessions::SessionManagerBase &session,
                                   Utils::PresenceHelper &presence)
{
    Kelvo::Controllers::IPresenceController *controller = session.presenceController();
    Kelvo::Controllers::LocationHandler *locations = session.getLocationHandler();
    if (!controller || !locations)
        return;
    CONNECT(locations, &Kelvo::Controllers::LocationHandler::soapActionLocationReceived, &presence,
            &Utils::PresenceHelper::cbSoapActionLocationReceived);
    CONNECT(locations, &Kelvo::Controllers::LocationHandler::pubsubLocationReceived, &presence,
            &Utils::PresenceHelper::cbXmppLocationReceived);
    if (controller->isSuperPresence())
        CONNECT(controller, &Kelvo::Controllers::IPresenceController::ownLocationReceived,
                &presence, &Utils::PresenceHelper::onOwnLocationReceived);
    CONNECT(&presence, &Utils::PresenceHelper::ownLocationChanged, controller,
            &Kelvo::Controllers::IPresenceController::ownLocationChanged);
}

// The pages of a signed-in session; the Login section only where no single
// sign-on service signs the user in.
void Application::configureSettingsForSession(Kelvo::Sessions::SessionManagerBase &session)
{
    if (!m_SettingsModel)
        return;
    const Kelvo::Models::IdPListModel *identityProviders
        = m_Client->getLoginHandler() ? m_Client->getLoginHandler()->getIdPListModel() : nullptr;
    const bool noAuthenticationService
        = !identityProviders || !identityProviders->getAuthServiceAvailable();
    m_SettingsModel->configure(Utils::Settings::SettingsConfig(&session), noAuthenticationService);
}

bool Application::isConfigOn(const Kelvo::Sessions::SessionManagerBase &session, int item)
{
    const Kelvo::Configuration::Config *config = session.getConfig();
    return config && config->value(item).toBool();
}

// Takes down what the session's opening built and brings back the first
// window of the variant.
void Application::cbSessionClosed(Kelvo::Sessions::SessionManagerBase &session)
{
    LOG_INFO << "Session closed";
    disconnectCallStarting(session);
    if (m_UpdateRequestDialogHelper)
        m_UpdateRequestDialogHelper->uninitialize();
    m_LaunchLinks->sessionClosed();
    delete m_MainWindow;
    if (m_ShortcutHandler)
        m_ShortcutHandler->disableSessionShortcuts();
    m_ImageProviderHelper->removeSessionImageProviders();
    deleteSessionObjects();
    dropConnectorNotification();
    if (m_Tray)
        m_Tray->clearMenus();
    showMainOrLoginWindow();
    m_Services->setDefaultCallProvider(nullptr);
    delete m_DefaultCallProvider;
    m_DefaultCallProvider = nullptr;
}

// Calls of a closed session bring nothing up.
void Application::disconnectCallStarting(Kelvo::Sessions::SessionManagerBase &session)
{
    disconnect(&session, &Kelvo::Sessions::SessionManagerBase::callStarting, this,
               qOverload<int, bool>(&Application::ensureCommunicationControlsAreVisible));
    if (Kelvo::Controllers::CommsSessionController *controller = session.commsSessionController())
        disconnect(controller, &Kelvo::Controllers::CommsSessionController::callStarting, this,
                   qOverload<int>(&Application::ensureCommunicationControlsAreVisible));
}

void Application::deleteSessionObjects()
{
    delete m_CommWindowManager;
    m_CommWindowManager = nullptr;
    delete m_ProvidersFactory;
    m_ProvidersFactory = nullptr;
    delete m_ContactOnlinePlayer;
    m_ContactOnlinePlayer = nullptr;
    m_CurrentSession = nullptr;
    m_Services->setSessionManager(nullptr);
    delete m_PresenceRequestDialog;
}

// A failed sign-in (no session) or a failure of the current session: tells
// the user why; the message goes at the next change of the session's state.
void Application::cbSessionError(Kelvo::Sessions::SessionManagerBase *session,
                                 Kelvo::Sessions::SessionManagerBase::State state,
                                 Kelvo::Sessions::SessionManagerBase::Error error)
{
    using Kelvo::Sessions::SessionManagerBase;
    if (m_CurrentSession && session != m_CurrentSession)
        return;
    if (Kelvo::Setting::Settings::isConferenceRoomVariant())
        return;
    LOG_ERROR << "state: " << SessionManagerBase::enumToString(state)
              << " error: " << SessionManagerBase::enumToString(error);
    Kelvo::LoginHandler *loginHandler = m_Client->getLoginHandler();
    const bool pivLogin = loginHandler && loginHandler->isPivLogin();
    const Utils::SessionErrorText message = Utils::sessionErrorText(error, pivLogin);
    if (message.authenticationFailure) {
        if (loginHandler)
            loginHandler->setPassword(QString());
        Kelvo::Setting::Settings settings(Kelvo::Setting::SettingKey::ApplicationType);
        settings.setValue(Kelvo::Setting::SettingKey::SignInAutomatically, false);
        settings.setValue(Kelvo::Setting::SettingKey::RememberPassword, false);
    }
    Dialogs::MessageWindow *window = showSessionErrorMessage(message);
    CONNECT(m_Client, &Kelvo::Client::sessionStateChange, window, &QWidget::close);
}

// Authentication failures are critical; every other reason a warning.
Dialogs::MessageWindow *Application::showSessionErrorMessage(const Utils::SessionErrorText &message)
{
    if (message.authenticationFailure)
        return Dialogs::MessageWindow::asynch_critical(message.title, message.text,
                                                       isWindowAlwaysOnTop());
    return showErrorWarning(message);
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

// A user who may not install updates hears only of a mandatory one, and the program quits.
void Application::newVersionFound(bool isAlreadyDownloaded, bool mandatory, bool isAutomaticUpdate,
                                  bool triggeredByMenu, QUrl url)
{
    const Kelvo::Configuration::Config *config = getConfig();
    const bool allowUserInstall = config && !config->value(ConfigItem::InstallNeedsAdmin).toBool();
    Utils::VersionUpdateUIHelper *updates = m_UpdateRequestDialogHelper;
    if (updates && Utils::VersionUpdateUIHelper::canInstallUpdate(allowUserInstall)) {
        if (updates->isAnyUpdateDialogPresent())
            updates->reinitializeUpdateDialog(isAlreadyDownloaded, mandatory, isAutomaticUpdate,
                                              triggeredByMenu, url);
        else
            updates->initialize(isAlreadyDownloaded, mandatory, isAutomaticUpdate, triggeredByMenu,
                                url);
        return;
    }
    if (!mandatory)
        return;
    LOG_INFO << "The user cannot install the application because user doesn't have write "
                "permission to install directory";
    Dialogs::MessageWindow::information(
        tr("New Mandatory Version Available"),
        tr("Version upgrade required for login. Please contact your service provider."),
        isWindowAlwaysOnTop());
    triggerQuitAction();
}

void Application::onAutomaticUpdateAccepted()
{
    formatArgumentsForUpdater();
    emit updateTriggered();
}

// Everything the updater needs travels in the argument file: the argument text is empty.
void Application::formatArgumentsForUpdater()
{
    LOG_INFO << "Formating arguments for updater process";
    writeUpdaterArgumentsFile();
    const QString arguments;
    LOG_INFO << arguments;
    if (Kelvo::VersionUpdateControl::VersionUpdateHandler *handler = versionUpdateHandler())
        handler->setArgumentsForUpdater(arguments);
}

// Application state 0: the updater starts the program again after the install.
void Application::writeUpdaterArgumentsFile()
{
    const QString folder = Kelvo::Utils::Path::tempPath();
    if (folder.isEmpty())
        return;
    const Kelvo::VersionUpdateControl::VersionUpdateHandler *handler = versionUpdateHandler();
    Utils::UpdaterArgumentsFile::write(
        folder + QLatin1Char('/') + Utils::UpdaterArgumentsFile::fileName(),
        m_LaunchLinks->meetingUrl(), !handler || handler->getApplicationState() == 0);
}

Kelvo::VersionUpdateControl::VersionUpdateHandler *Application::versionUpdateHandler() const
{
    Kelvo::Sessions::SessionManagerBase *session = m_CurrentSession
        ? m_CurrentSession.data()
        : (m_Client ? m_Client->currentSession() : nullptr);
    return session ? session->getVersionUpdateHandler() : nullptr;
}

// The platform's handler has no XML form of an update: every variant checks again.
bool Application::triggerAvailableUpdate()
{
    Kelvo::VersionUpdateControl::VersionUpdateHandler *handler = versionUpdateHandler();
    if (!handler || !handler->getUpdateAvailable())
        return false;
    handler->checkForUpdate(false, false, 1);
    return true;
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
    Q_UNUSED(accepted)
    LOG_INFO << "The desktop's dial shortcut asks to call " << address
             << (confirmationRequired ? " after confirmation" : "");
}

void Application::handleCommitData(QSessionManager &sessionManager)
{
    LOG_INFO << "System session closing (shutting down): " << sessionManager.sessionId() << ':'
             << sessionManager.sessionKey();
    emit aboutToShutdown();
}

void Application::forceQuit()
{
    triggerQuitAction();
}

void Application::triggerQuitAction()
{
    m_MenuActionProvider->getAction(MenuActionId::ActionQuit)->activate(QAction::Trigger);
}

void Application::showSessionDebugWindow()
{
    if (!m_CurrentSession) {
        LOG_ERROR << "Session not set!";
        return;
    }
    if (!m_SessionDebugWindow) {
        m_SessionDebugWindow = new QML::SessionDebugWindow(nullptr);
        CHECK_RETURN(m_SessionDebugWindow->loadQML(
            QStringLiteral("qrc:/windows/SessionDebugWindow/SessionDebugWindow.qml"), true));
    }
    m_SessionDebugWindow->setModel(m_CurrentSession->getSessionModel());
    m_SessionDebugWindow->show();
}

void Application::cbActionAbout()
{
    if (!m_AboutWindow)
        m_AboutWindow = new QML::About(m_ShortcutHandler, isWindowAlwaysOnTop(), nullptr);
    m_AboutWindow->show();
    m_AboutWindow->raise();
}

// The focused QML window names the help first, then the active widget window.
void Application::cbActionHelp()
{
    if (auto *qmlWindow = dynamic_cast<Utils::QmlHelpInterface *>(QGuiApplication::focusWindow()))
        Utils::HelpInterface::openHelp(qmlWindow->getHelpContext());
    else if (auto *widgetWindow
             = qobject_cast<Utils::WidgetHelpInterface *>(QApplication::activeWindow()))
        Utils::HelpInterface::openHelp(widgetWindow->getHelpContext());
}

namespace {

// Takes the dynamic property off the sender; a key of the holder's enumeration
// "Value" replaces value, anything else is ignored.
void takeSettingsProperty(QObject *sender, const char *name, const QMetaObject &holder, int *value)
{
    const QVariant property = sender->property(name);
    sender->setProperty(name, QVariant());
    bool isInt = false;
    const int candidate = property.toInt(&isInt);
    const QMetaEnum enumeration = holder.enumerator(holder.indexOfEnumerator("Value"));
    if (isInt && enumeration.valueToKey(candidate))
        *value = candidate;
}

} // namespace

void Application::cbActionPreferences()
{
    using namespace Utils::Settings;
    const SettingsPage *active = m_SettingsModel ? m_SettingsModel->getActivePage() : nullptr;
    int page = active                                      ? active->getType()
        : Kelvo::Setting::Settings::isLiveMeetingVariant() ? SettingsPageType::Media
                                                           : SettingsPageType::General;
    int section = -1;
    int item = -1;
    if (QObject *origin = sender()) {
        takeSettingsProperty(origin, "SettingsPageTypeProperty", SettingsPageType::staticMetaObject,
                             &page);
        takeSettingsProperty(origin, "SettingsSectionTypeProperty",
                             SettingsSectionType::staticMetaObject, &section);
        takeSettingsProperty(origin, "SettingsItemTextIdProperty",
                             SettingsItemTextId::staticMetaObject, &item);
    }
    if (m_SettingsModel)
        m_SettingsModel->activatePage(page, section, item);
    showSettingsWindow();
}

void Application::showSettingsWindow()
{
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
    const bool onTop = isWindowAlwaysOnTop();
    if (m_PresenceRequestDialog)
        m_PresenceRequestDialog->setAlwaysOnTop(onTop);
    if (Utils::PresenceHelper *presence
        = m_ProvidersFactory ? m_ProvidersFactory->getPresenceHelper() : nullptr)
        presence->setAlwaysOnTop(onTop);
}

void Application::cbActionUpdateEmergencyAddress()
{
    if (m_ExtServiceVerification) {
        LOG_INFO << "Updating of emergency address started from actions menu";
        m_EmergencyAddressUpdateRequested = true;
        m_ExtServiceVerification->update();
        return;
    }
    // Without a session there is no address to open.
    if (!m_CurrentSession || !m_CurrentSession->getConfig())
        return;
    const QString address
        = m_CurrentSession->getConfig()->value(ConfigItem::EmergencyServiceUrl).toString();
    const QUrl url(address);
    if (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")) {
        LOG_ERROR << "Not opening the emergency address service, it is no web address: " << address;
        return;
    }
    LOG_INFO << "Opening address in default browser: " << address;
    QDesktopServices::openUrl(url);
}

void Application::showAndActivateWindow()
{
    if (m_LoginWindow) {
        LOG_DEBUG << "Showing login dialog";
        m_LoginWindow->showAndActivate();
    } else if (m_MainWindow) {
        LOG_DEBUG << "Showing main window";
        m_MainWindow->doShowAndActivate(true);
    }
}

// A call starting brings the client up when its UI is hidden and, when the
// bring-to-front policy allows it, its dialpad (the call's own, else the
// main window's, which keeps its minimise request).
void Application::ensureCommunicationControlsAreVisible(int callId)
{
    TRACE_SCOPE("ensureCommunicationControlsAreVisible");
    if (m_CommWindowManager && !m_CommWindowManager->isCallUiVisible(callId))
        showAndActivateWindow();
    const Kelvo::Configuration::Config *config
        = m_CurrentSession ? m_CurrentSession->getConfig() : nullptr;
    if (!config
        || !isBringToFrontAllowed(config->value(ConfigItem::CallControlsToFront).toString()))
        return;
    if (m_CommWindowManager && m_CommWindowManager->activateDialpad(callId))
        return;
    if (!m_MainWindow)
        return;
    const bool needsToMinimize = m_MainWindow->needsToMinimize();
    m_MainWindow->showDialpad();
    m_MainWindow->setNeedsToMinimize(needsToMinimize);
}

// An answered call whose UI the manager neither shows nor brings up has its
// controls in the main window.
void Application::ensureCommunicationControlsAreVisible(int callId, bool accepted)
{
    LOG_DEBUG << "callId: " << callId << ", accepted: " << accepted;
    if (!m_CommWindowManager
        || m_CommWindowManager->ensureCommunicationControlsAreVisible(callId, accepted)
        || !accepted)
        return;
    if (m_MainWindow)
        m_MainWindow->doShowAndActivate(true);
}

void Application::openPreferences(int page, int section, int item)
{
    QAction *preferences = m_MenuActionProvider->getAction(MenuActionId::ActionPreferences);
    if (!preferences)
        return;
    preferences->setProperty("SettingsPageTypeProperty", page);
    preferences->setProperty("SettingsSectionTypeProperty", section);
    preferences->setProperty("SettingsItemTextIdProperty", item);
    preferences->activate(QAction::Trigger);
}

void Application::showForcedLogoutDialog(bool isFromQuillon)
{
    const QString text = isFromQuillon
        ? tr("You have been signed out due to signing in from another %1 client.")
              .arg(QCoreApplication::applicationName())
        //: DO NOT TRANSLATE
        : tr("expiredUserError");
    Dialogs::MessageWindow::asynch_information(tr("Forced Logout"), text, isWindowAlwaysOnTop(), 0,
                                               QDialogButtonBox::Ok);
}

Dialogs::MessageWindow *Application::showConfigurationError()
{
    return showErrorWarning(Utils::configurationErrorText());
}

Dialogs::MessageWindow *Application::showConnectionError()
{
    return showErrorWarning(Utils::connectionErrorText());
}

Dialogs::MessageWindow *Application::showErrorWarning(const Utils::SessionErrorText &message)
{
    return Dialogs::MessageWindow::asynch_warning(message.title, message.text,
                                                  isWindowAlwaysOnTop());
}

void Application::initExternalServiceVerification()
{
    if (!m_CurrentSession)
        return;
    delete m_ExtServiceVerification;
    m_ExtServiceVerification = nullptr;
    const Kelvo::Configuration::Config *config = m_CurrentSession->getConfig();
    if (!config)
        return;
    const auto enabled = [config](int item) { return config->value(item).toBool(); };
    if (!((enabled(ConfigItem::EmergencyCheckAtSignIn)
           || enabled(ConfigItem::EmergencyCheckAvailable))
          && enabled(ConfigItem::EmergencyCheckEnabled)))
        return;
    const Kelvo::Utils::Credentials::CredentialsData credentials
        = m_CurrentSession->getCredentialsManager()->getCurrentCredentials(
            Kelvo::Utils::Credentials::CredentialsManager::SignInCredentials);
    m_ExtServiceVerification = new Utils::ExternalServiceVerification(m_CurrentSession, this);
    m_ExtServiceVerification->setServiceUrl(
        config->value(ConfigItem::EmergencyServiceUrl).toString());
    m_ExtServiceVerification->setCredentials(credentials.getUsername(), credentials.getPassword());
    if (enabled(ConfigItem::EmergencyCheckAtSignIn)) {
        m_EmergencyAddressUpdateRequested = false;
        m_ExtServiceVerification->start();
    }
    CONNECT(m_CurrentSession.data(), &Kelvo::Sessions::SessionManagerBase::reconnectingFinished,
            m_ExtServiceVerification.data(), &Utils::ExternalServiceVerification::start);
    CONNECT(m_ExtServiceVerification.data(),
            &Utils::ExternalServiceVerification::verificationFailed, this,
            &Application::cbUpdateEmergencyAddressFailed);
}
// The add-in window stays hidden until an add-in asks to be enabled, so it is
// made (and its QML loaded) only when the model first has rows: the start
// never pays for a window it does not show.
void Application::createConnectorNotification()
{
    if (m_ConnectorNotification || !m_ApiProviderController)
        return;
    QAbstractItemModel *model
        = m_ApiProviderController->getModel(Kelvo::ApiProvider::NewConnectors);
    if (!model)
        return;
    if (model->rowCount() > 0)
        m_ConnectorNotification = new QML::ConnectorNotification(model);
    else
        UNIQUE_CONNECT(model, &QAbstractItemModel::rowsInserted, this,
                       &Application::createConnectorNotification);
}

// The add-ins are offered to the signed-in user: the window goes with the
// session, and the add-ins still waiting show again at the next sign-in.
void Application::dropConnectorNotification()
{
    QAbstractItemModel *model = m_ApiProviderController
        ? m_ApiProviderController->getModel(Kelvo::ApiProvider::NewConnectors)
        : nullptr;
    if (model)
        disconnect(model, &QAbstractItemModel::rowsInserted, this,
                   &Application::createConnectorNotification);
    if (m_ConnectorNotification) {
        m_ConnectorNotification->hide();
        m_ConnectorNotification->deleteLater();
        m_ConnectorNotification = nullptr;
    }
}

QWindow *Application::createPlainWindow()
{
    auto *window = new QML::Window(isWindowAlwaysOnTop(), false, true, nullptr);
    window->setTitle(QCoreApplication::applicationName());
    if (!window->loadQML(QStringLiteral("qrc:/windows/StartWindow/StartWindow.qml"), true)) {
        delete window;
        return nullptr;
    }
    m_InitialWindow = window;
    return window;
}

void Application::cbUpdateEmergencyAddressFailed()
{
    if (m_EmergencyAddressUpdateRequested)
        return;
    LOG_INFO << "Updating of emergency address canceled and action not started by user, throwing "
                "the user away";
    m_MenuActionProvider->getAction(MenuActionId::ActionSignOut)->activate(QAction::Trigger);
}

void Application::onKeyGenerationError(Kelvo::Utils::KeyStorage::KeyType keyType)
{
    QString text;
    switch (keyType) {
    case Kelvo::Utils::KeyStorage::ExtensionConfigurationKey:
        //: ERROR DESCRIPTION Extension configuration data lost, please go to Options to
        //: re-configure.
        text = tr("Extension configuration data lost, please go to Options to re-configure.");
        break;
    case Kelvo::Utils::KeyStorage::ChatHistoryKey:
        //: ERROR DESCRIPTION Chat history lost, due to "key storage" corruption.
        text = tr("Chat history lost, due to \"key storage\" corruption.");
        break;
    case Kelvo::Utils::KeyStorage::OptionsKey:
        //: ERROR DESCRIPTION Saved options lost, please re-configure.
        text = tr("Saved options lost, please re-configure.");
        break;
    default:
        return;
    }
    Dialogs::MessageWindow::asynch_warning(QCoreApplication::applicationName(), text,
                                           isWindowAlwaysOnTop());
}

void Application::handleSceneGraphError()
{
    const bool signedIn = m_CurrentSession;
    const QString text = signedIn
        ? tr("The client was unable to display any content. The client will logout. Please sign "
             "in again and if the problem persists contact your system administrator.")
        : tr("The client was unable to display any content. The client will exit. Restart the "
             "client and if the problem persists contact your system administrator.");
    if (!Dialogs::MessageWindow::critical(tr("Unable to Show Content"), text,
                                          isWindowAlwaysOnTop()))
        return;
    m_MenuActionProvider
        ->getAction(signedIn ? MenuActionId::ActionSignOut : MenuActionId::ActionQuit)
        ->activate(QAction::Trigger);
}

// Only one drag runs at a time: QDrag::exec blocks in an event loop of its
// own, in which another request may arrive.
void Application::startDrag(QString mimeType, QByteArray data, QPixmap pixmap)
{
    static bool s_Dragging = false;
    LOG_TRACE << "mimeType empty: " << mimeType.isEmpty() << ", data empty: " << data.isEmpty()
              << ", drag running: " << s_Dragging;
    if (mimeType.isEmpty() || data.isEmpty() || s_Dragging)
        return;
    s_Dragging = true;
    CHECK(m_MainWindow);
    auto *drag = new QDrag(m_MainWindow.data());
    auto *mimeData = new QMimeData;
    mimeData->setData(mimeType, data);
    mimeData->setText(QString::fromUtf8(data));
    drag->setMimeData(mimeData);
    if (!pixmap.isNull())
        drag->setPixmap(pixmap);
    drag->exec(Qt::MoveAction);
    s_Dragging = false;
}

bool Application::isApiServerMissing() const
{
    const Kelvo::Configuration::Config *config = getConfig();
    return config && config->value(ConfigItem::ApiProviderRequired).toBool()
        && m_ApiProviderController && m_ApiProviderController->serverCount() == 0;
}

bool Application::isBringToFrontAllowed(const QString &policy) const
{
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
    m_LaunchLinks->setMeetingUrl(url);
}

void Application::handleProtocolUrl()
{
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
