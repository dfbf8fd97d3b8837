/*
 * Keeps the stored logging modes, the running logger and Qt's message handler in step. initialize
 * settles the stored values and then applies the basic one through enableBasicLogging. The two
 * enable methods announce a switch by signal and store nothing themselves. deleteLogFiles clears
 * the logs through startOver, which writes a fresh header if a data path is known.
 */
#include "application_logging.h"

#include "Utils/Core/log_message_handlers.h"
#include "Utils/Services/client_services.h"

#include <kelvo/api_provider/controller.h>
#include <kelvo/configuration/config.h>
#include <kelvo/setting/settings.h>
#include <kelvo/utils/path.h>
#include <kelvo/utils/system_info.h>
#include <quor/apache_logger.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>

ApplicationLogging::ApplicationLogging(const Utils::ClientServices *services, QObject *parent)
    : QObject(parent)
    , m_Services(services)
{ }

void ApplicationLogging::prepareConfiguration(const QString &dataPath)
{
    const auto withSlash = [](const QString &folder) {
        return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    };
    // This changes the working directory of the whole process, so relative paths resolve against
    // the data folder from here on.
    QDir::setCurrent(dataPath);
    Quor::Core::Logging::ApacheLogger::CopyLogConfiguration(
        withSlash(QCoreApplication::applicationDirPath()), withSlash(dataPath));
}

void ApplicationLogging::initialize(bool forceLogging)
{
    Kelvo::Setting::Settings settings;
    const Kelvo::Setting::SettingKey basic(Kelvo::Setting::SettingKey::BasicLogging);
    const Kelvo::Setting::SettingKey advanced(Kelvo::Setting::SettingKey::AdvancedLogging);
    const QString mode = QLatin1String(PELLAM_DEFAULT_LOGGING_MODE);
    const bool stored = settings.contains(basic) || settings.contains(advanced);
    // The order sets the precedence. forceLogging beats even "disabled"; "disabled" overwrites the
    // stored choice at each start; "off", "basic" and "advanced" count only while nothing is
    // stored. With mode "off" and a stored basic value of true, no branch applies and logging
    // stays on.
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
    // Read back after the branches, so it reflects whatever they wrote. If nothing was stored or
    // written, basic logging is on.
    enableBasicLogging(settings.value(basic, true).toBool());
    LOG_INFO << "Logging initialized";
}

void ApplicationLogging::setApiProviderController(Kelvo::ApiProvider::Controller *controller)
{
    m_ApiProviderController = controller;
}

void ApplicationLogging::enableBasicLogging(bool enable)
{
    if (enable) {
        Quor::Core::Logging::ApacheLogger::ReStart();
        qInstallMessageHandler(Utils::LogMessageHandlers::qmlAwareMessageHandler);
    } else if (Quor::Core::Logging::ApacheLogger::Stop()) {
        // The silent handler is installed only once Stop reports success, so Qt messages are not
        // muted while the logger may still be running.
        qInstallMessageHandler(Utils::LogMessageHandlers::silentMessageHandler);
    }
    emit basicLoggingEnabled(enable);
}

void ApplicationLogging::enableAdvancedLogging(bool enable)
{
    emit advancedLoggingEnabled(enable);
}

void ApplicationLogging::deleteLogFiles()
{
    const QString path = Kelvo::Utils::Path::writableDataPath();
    // An empty path must not get through: QDir takes it for the current directory, and the
    // existence check in startOver would pass.
    if (!path.isEmpty())
        startOver(path);
    emit logsCleared();
}

// The old files go; the new log begins with the system data and the
// configuration (its secrets masked by the printer).
void ApplicationLogging::startOver(const QString &dataPath)
{
    if (!QDir(dataPath).exists()) {
        LOG_ERROR << "Failed to locate directory " << dataPath;
        return;
    }
    QDir::setCurrent(dataPath);
    Kelvo::Setting::Settings settings;
    // The defaults for missing values are basic on and advanced off; either mode is enough to keep
    // logging after the clearing.
    const bool keepLogging = settings.value(Kelvo::Setting::SettingKey::BasicLogging, true).toBool()
        || settings.value(Kelvo::Setting::SettingKey::AdvancedLogging, false).toBool();
    Quor::Core::Logging::ApacheLogger::clearLogs(keepLogging);
    LOG_INFO << "Log files removed. Starting over.";
    Kelvo::Utils::SystemInfo::logSystemData();
    // The temporary is built from the current XML just so that its constructor prints the
    // configuration, and is dropped at once.
    if (const Kelvo::Configuration::Config *config = m_Services->config())
        Kelvo::Configuration::Config(config->getXml(), QString(), true, false);
    else
        LOG_INFO << "no config available to print out";
    // Held by a QPointer, so a controller destroyed in the meantime is skipped.
    if (m_ApiProviderController)
        m_ApiProviderController->clearLogs();
}

// A local-file URL, so that no part of the path is read as URL syntax.
void ApplicationLogging::openLogFolder()
{
    const QString folder = Kelvo::Utils::Path::writableDataPath() + QStringLiteral("/logs");
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
        LOG_ERROR << "Failed to open url " << folder;
}
