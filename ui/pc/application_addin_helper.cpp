/*
 * Reads one registry value, the default IM provider's name, from the hive chosen by
 * imProvidersHive and stores it in the install settings. When the name is absent or empty the run
 * ends with a warning before anything is written, so a backup taken earlier stays as it was.
 */
#include "application_addin_helper.h"

#include <kelvo/logged_in_user/logged_in_user_data.h>
#include <kelvo/setting/settings.h>
#include <quor/apache_logger.h>
#include <win/registry_settings.h>

namespace {

// The signed-in user's own hive when the library knows the user, else the current user's.
QString imProvidersHive()
{
    const QString sid = Kelvo::LoggedInUser::LoggedInUserData::getLoggedInUserSid();
    // Windows names the keys under HKEY_USERS by SID, so this path reaches the user's values even
    // when the process runs under another account.
    return sid.isEmpty() ? QStringLiteral("HKEY_CURRENT_USER")
                         : QStringLiteral("HKEY_USERS\\") + sid;
}

} // namespace

void ApplicationAddinHelper::readAndBackUpRegForIMApp()
{
    const QString hive = imProvidersHive();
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
