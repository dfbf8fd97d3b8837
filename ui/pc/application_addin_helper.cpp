#include "application_addin_helper.h"

#include <kelvo/setting/settings.h>
#include <quor/apache_logger.h>
#include <win/registry_settings.h>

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
    Kelvo::Setting::Settings(Kelvo::Setting::SettingKey::InstallType)
        .setValue(Kelvo::Setting::SettingKey::DefaultImAppBackup, name);
}
