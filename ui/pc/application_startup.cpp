/*
 * Prepares the process for its first window and releases the windows, engine and mutex at the end.
 * setApplicationIdentity has to run before prepareDataFolder, because Qt derives the standard data
 * location from the names it sets. prepareDataFolder points the settings at the folder and starts
 * the log only once the folder has passed its check. createQmlEngine makes the shared engine that
 * releaseWindowsAndEngine deletes, and lockInstance takes the mutex that the destructor gives
 * back.
 */
#include "application_startup.h"

#include "Providers/branded_image_provider.h"
#include "Utils/Core/application_settings_copy.h"
#include "Utils/Core/checked_connect.h"
#include "Utils/Core/data_folder.h"
#include "Utils/Core/data_folder_migration.h"
#include "Utils/Core/log_message_handlers.h"
#include "Utils/Windows/shared_qml_engine_helper.h"
#include "application_addin_helper.h"
#include "application_identity.h"
#include "application_logging.h"
#include "libqml/utils/font_registry.h"
#include "libqml/utils/style.h"
#include "libqml/window/window.h"

#include <kelvo/setting/settings.h>
#include <kelvo/utils/crash_handling/crash_reporter.h>
#include <kelvo/utils/network_interface_monitor.h>
#include <kelvo/utils/on_the_fly_branding_cache_helper.h>
#include <kelvo/utils/on_the_fly_branding_parser.h>
#include <kelvo/utils/path.h>
#include <quor/apache_logger.h>
#include <win/named_mutex.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QStandardPaths>
#include <QtGui/QGuiApplication>
#include <QtNetwork/QSslCipher>
#include <QtNetwork/QSslConfiguration>
#include <QtQml/QQmlEngine>

#include <cstdio>

namespace {

// Named mutexes are matched by their exact name, so a program using any other spelling gets a
// separate mutex.
const char InstanceMutexName[] = "Pellam-{632A3482-0302-4882-8842-11A40901DF3B}";

} // namespace

ApplicationStartup::ApplicationStartup(QObject *parent)
    : QObject(parent)
{ }

// A null handle means that lockInstance did not run or failed. A mutex is owned by a thread, so
// this object has to be destroyed on the thread that called lockInstance, or the release fails.
ApplicationStartup::~ApplicationStartup()
{
    if (m_InstanceMutex) {
        Win::ReleaseMutex(m_InstanceMutex);
        Win::CloseHandle(m_InstanceMutex);
    }
}

void ApplicationStartup::beginStart()
{
    QML::FontRegistry::startRegistering();
    // finishStartBehindFirstWindow of the application releases the writes.
    Kelvo::Setting::Settings::holdWrites(true);
    Kelvo::Utils::NetworkInterfaceMonitor::prepare();
}

// A window may take child windows with it, so each is checked when its turn comes.
void ApplicationStartup::releaseWindowsAndEngine()
{
    // Guarded pointers are collected because deleting one window can destroy others in the list.
    // If A owns B, deleting A clears B's entry, the cast of a null pointer gives null and B is
    // skipped.
    QList<QPointer<QWindow>> windows;
    for (QWindow *window : QGuiApplication::allWindows())
        windows.append(window);
    for (const QPointer<QWindow> &window : qAsConst(windows)) {
        // Windows of other types are left alone.
        if (qobject_cast<QML::Window *>(window.data()))
            delete window.data();
    }
    // The engine goes after the windows, whose QML content depends on it. If there is no shared
    // engine, the delete does nothing.
    delete Utils::SharedQmlEngineHelper::getSharedQmlEngine();
    Kelvo::Utils::NetworkInterfaceMonitor::destroyInstance();
    // Basic logging counts as on when the setting was never stored.
    if (Kelvo::Setting::Settings().value(Kelvo::Setting::SettingKey::BasicLogging, true).toBool())
        qInstallMessageHandler(Utils::LogMessageHandlers::qtLogMessageHandler);
}

void ApplicationStartup::setApplicationIdentity()
{
    QCoreApplication::setApplicationName(QLatin1String(Identity::ApplicationName));
    QCoreApplication::setOrganizationName(QLatin1String(Identity::OrganizationName));
    QCoreApplication::setOrganizationDomain(QLatin1String(Identity::OrganizationDomain));
    QCoreApplication::setApplicationVersion(QLatin1String(Identity::ApplicationVersion));
}

void ApplicationStartup::prepareDataFolder(ApplicationLogging &logging, bool forceLogging)
{
    const QString dataFolder = Kelvo::Utils::Path::writableDataLocation();
    // Qt's standard location is the source and the program's own path the target. Migration comes
    // before the check, so the check sees the folder as it will be used.
    Utils::DataFolderMigration::migrate(
        QStandardPaths::writableLocation(QStandardPaths::DataLocation), dataFolder);
    if (Utils::DataFolder::prepare(dataFolder, &m_DataFolderError)) {
        createSettingsPaths();
        // The logging configuration is put in place before logging starts.
        ApplicationLogging::prepareConfiguration(Kelvo::Utils::Path::writableDataPath());
        logging.initialize(forceLogging);
    } else {
        // The log was not started, so the reason goes to standard error; dataFolderError keeps the
        // same text for the caller.
        std::fprintf(stderr, "%s\n", qPrintable(m_DataFolderError));
    }
}

void ApplicationStartup::createSettingsPaths()
{
    const QString folder = Kelvo::Utils::Path::writableDataPath();
    // The copy is prepared before any path is set, so it is finished by the time the settings are
    // directed to this folder.
    Utils::ApplicationSettingsCopy::prepare(folder);
    using Kelvo::Setting::SettingKey;
    Kelvo::Setting::Settings::setPath(SettingKey::ApplicationType, folder);
    Kelvo::Setting::Settings::setPath(SettingKey::ProxyType, folder);
    // Conference room settings get a path of their own, while application and proxy settings share
    // the folder above.
    Kelvo::Setting::Settings::setPath(SettingKey::ConferenceRoomType,
                                      Kelvo::Utils::Path::confRoomAppDataPath());
    // Program-wide settings live beside the program on Windows; here the
    // program folder is not writable, so they get a per-user folder.
    Kelvo::Setting::Settings::setPath(SettingKey::InstallType,
                                      Kelvo::Utils::Path::programSettingsPath());
}

void ApplicationStartup::createQmlEngine(QObject *owner)
{
    // The helper's address is not kept: owner deletes it, and the engine is reached through the
    // static getter. It has to exist before the image provider is added below, where the engine is
    // used without a check.
    new Utils::SharedQmlEngineHelper(owner);
    createBrandedStyle(owner);
    // A QML engine takes ownership of the image providers added to it, so this one is destroyed
    // with the engine.
    Utils::SharedQmlEngineHelper::getSharedQmlEngine()->addImageProvider(
        Providers::BrandedImageProvider::providerId, Providers::BrandedImageProvider::instance());
}

void ApplicationStartup::createBrandedStyle(QObject *owner)
{
    auto *style = new QML::Style(true, owner);
    auto *brandingParser = new Kelvo::Utils::OnTheFlyBrandingParser(owner);
    CONNECT(brandingParser, &Kelvo::Utils::OnTheFlyBrandingParser::colorsParsed, style,
            &QML::Style::setOnTheFlyBrandingColors);
    // In other modes only the colours follow the branding, and no image cache is made.
    if (!Kelvo::Setting::Settings::isDesktopUCaaSMode())
        return;
    auto *cacheHelper = new Kelvo::Utils::OnTheFlyBrandingCacheHelper(owner);
    // The three connections form a round: the parser reports image sources, the cache helper saves
    // them, the style learns of each image added, and the parser is told when downloading has
    // finished.
    CONNECT(brandingParser, &Kelvo::Utils::OnTheFlyBrandingParser::imagesSourceParsed, cacheHelper,
            &Kelvo::Utils::OnTheFlyBrandingCacheHelper::saveImagesToCache);
    CONNECT(cacheHelper, &Kelvo::Utils::OnTheFlyBrandingCacheHelper::imageAddedToCache, style,
            &QML::Style::logoSourceChanged);
    CONNECT(cacheHelper, &Kelvo::Utils::OnTheFlyBrandingCacheHelper::imageDownloadingFinished,
            brandingParser, &Kelvo::Utils::OnTheFlyBrandingParser::imageDownloadingFinished);
}

// This is more than a query: each matching argument also triggers readAndBackUpRegForIMApp, so
// call it once per start. Only the beginning is compared, so an argument with something appended,
// such as "/outlook-default-imapp=1", matches too.
bool ApplicationStartup::isOutlookDefaultImAppStart()
{
    bool takeOver = false;
    const QStringList arguments = QCoreApplication::arguments();
    for (const QString &argument : arguments) {
        if (argument.startsWith(QLatin1String("/outlook-default-imapp"))) {
            takeOver = true;
            ApplicationAddinHelper::readAndBackUpRegForIMApp();
        }
    }
    return takeOver;
}

void ApplicationStartup::setupCrashReporter()
{
    if (QCoreApplication::arguments().contains(QStringLiteral("--disable-breakpad"))) {
        LOG_INFO << "breakpad disabled";
        return;
    }
    auto *reporter = new Kelvo::Utils::CrashHandling::CrashReporter(parent());
    const QString programFolder = QCoreApplication::applicationDirPath();
    const QFileInfo reporterExe(programFolder + QStringLiteral("/crashreporter.exe"));
    // Without the reporting program no exception handler is installed. The start goes on, and the
    // reporter object stays with its parent.
    if (!reporterExe.exists() || !reporterExe.isExecutable()) {
        LOG_ERROR
            << "Unable to find crash reporting application. Crash reporting will be unavailable.";
        return;
    }
    reporter->setCrashReporterExe(reporterExe.filePath());
    // The first argument is the program itself, which is already passed as the path, so mid(1)
    // leaves it out: a start with "program /a /b" is restarted with "/a /b".
    reporter->setRestartOptions(QCoreApplication::applicationFilePath(),
                                QCoreApplication::arguments().mid(1));
    reporter->setBuildVersion(QLatin1String(Identity::ApplicationVersion));
    // The handler is installed last, so a crash right afterwards already finds the reporter's
    // path, restart options and version set. A failure is only logged.
    if (!reporter->installExceptionHandler(
            programFolder + QStringLiteral("/NimbraCrashService.exe"), QString()))
        LOG_ERROR
            << "Unable to setup Breakpad exception handler. Crash reporting will be unavailable.";
}

void ApplicationStartup::lockInstance()
{
    LOG_INFO << "Create mutex: " << InstanceMutexName;
    // The second argument asks for ownership at creation, which is why the destructor releases the
    // mutex before closing it. If creation fails, the null handle is logged, the start continues
    // and the destructor has nothing to do.
    m_InstanceMutex = Win::CreateMutexA(nullptr, true, InstanceMutexName);
    if (!m_InstanceMutex)
        LOG_ERROR << "Creating mutex failed: " << Win::GetLastError();
}

void ApplicationStartup::logSupportedCiphers()
{
    QStringList names;
    // This is the full list the TLS library supports, which can be longer than the one connections
    // use by default.
    const QList<QSslCipher> ciphers = QSslConfiguration::supportedCiphers();
    for (const QSslCipher &cipher : ciphers)
        names.append(cipher.name());
    // The names go into one log entry, one per line; with no ciphers only the heading is written.
    LOG_INFO << "Current system supports the following ciphers: \n"
             << names.join(QLatin1Char('\n'));
}
