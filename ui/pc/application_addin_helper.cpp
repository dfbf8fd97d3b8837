#include "application_addin_helper.h"

#include <kelvo/setting/settings.h>
#include <quor/apache_logger.h>
#include <win/registry_settings.h>

namespace {

// The install key set and its key of the backed-up provider name.
constexpr int InstallSettingsType = 4;
constexpr int DefaultImAppBackupKey = 2;

} // namespace

void ApplicationAddinHelper::readAndBackUpRegForIMApp()
{
    const QString hive = QStringLiteral("HKEY_CURRENT_USER");
    LOG_INFO << "Using " << hive << " registry hive.";
    const Win::RegistrySettings providers(hive + QStringLiteral("\\SOFTWARE\\IM Providers"));
    const QString name = providers.value(QStringLiteral("DefaultIMApp"), QString()).toString();
    if (name.isEmpty()) {
        LOG_WARNING << "Unable to read default IM app name or its value is empty.";
        return;
    }
    LOG_INFO << "Taking backup of Default IM App: " << name;
    Kelvo::Setting::Settings(InstallSettingsType)
        .setValue(Kelvo::Setting::SettingKey(DefaultImAppBackupKey), name);
}
