/*
 * Puts a writable settings file in place and brings its keys up to date. prepare copies the
 * built-in defaults if there is no file yet, loads the result into an IniLines, lets
 * migrateOldKeys edit it in memory and saves only if something changed. Old keys are removed as
 * they are converted, so a further run finds nothing to do and leaves the file untouched.
 */
#include "application_settings_copy.h"

#include "ini_lines.h"

#include <quor/apache_logger.h>

#include <QtCore/QDir>
#include <QtCore/QFile>

namespace Utils {

namespace {
const char ResourcePath[] = ":/settings/application_setting.ini";
} // namespace

void ApplicationSettingsCopy::prepare(const QString &folder)
{
    const QString file = folder + QLatin1Char('/') + fileName();
    const QString resource = QLatin1String(ResourcePath);
    if (QFile::exists(resource) && !QFile::exists(file)) {
        // mkdir creates just the last folder of the path, so the parent must exist. Its result is
        // ignored because the folder may already be there.
        QDir().mkdir(folder);
        // Qt copies a resource read-only; the migration below and later
        // writes must be able to change the copy.
        if (QFile::copy(resource, file))
            QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    IniLines ini;
    if (!ini.load(file)) {
        LOG_DEBUG << "File: " << file << " did not exist.";
        return;
    }
    migrateOldKeys(ini);
    if (ini.isChanged() && !ini.save(file))
        LOG_ERROR << "Could not write the migrated keys to " << file;
}

// Only the keys named here change; every other line of the file stays.
void ApplicationSettingsCopy::migrateOldKeys(IniLines &ini)
{
    const QString apiEnabled = QStringLiteral("security/api_provider_enabled");
    if (ini.contains(apiEnabled)) {
        const bool oldValue = ini.boolValue(apiEnabled, false);
        LOG_INFO << "Removing security/api_provider_enabled = " << oldValue;
        const QString newKey = QStringLiteral("settings/api_provider_allow_connectors");
        // A value already stored under the new key wins; the old key is then dropped without being
        // converted. Otherwise true becomes "all" and false becomes "first-party".
        if (!ini.contains(newKey)) {
            const QString newValue
                = oldValue ? QStringLiteral("all") : QStringLiteral("first-party");
            LOG_INFO << "Going to set settings/api_provider_allow_connectors as value: "
                     << newValue;
            ini.setValue(newKey, newValue);
        }
        ini.remove(apiEnabled);
    }

    struct Renamed
    {
        const char *oldKey;
        bool defaultValue;
        const char *newKey;
    };
    // Both settings keep their meaning, so the value is carried over without inversion;
    // defaultValue is the fallback handed to boolValue.
    static const Renamed renamed[] = {
        {"settings/api_provider_noconfirmations", false, "settings/api_connection_no_confirmation"},
        {"settings/api_provider_confirmations_accept", true,
         "settings/api_connection_accept_by_default"},
    };
    for (const Renamed &key : renamed) {
        const QString oldKey = QLatin1String(key.oldKey);
        if (!ini.contains(oldKey))
            continue;
        const bool value = ini.boolValue(oldKey, key.defaultValue);
        LOG_INFO << "Removing " << oldKey << " = " << value;
        // For example, settings/api_provider_noconfirmations = true becomes
        // settings/api_connection_no_confirmation = true, unless the new key is present, in which
        // case only the old line goes.
        if (!ini.contains(QLatin1String(key.newKey)))
            ini.setValue(QLatin1String(key.newKey),
                         value ? QStringLiteral("true") : QStringLiteral("false"));
        ini.remove(oldKey);
    }
}

} // namespace Utils
