/*
 * Seeds a writable settings file in the data folder from the built-in resource and moves outdated
 * keys in it to their new names. prepare copies only when the resource exists and the target does
 * not, then opens the file as INI and passes it to migrateOldKeys. Each old key is read, written
 * under its new name if that name is still free, and removed, so a second run finds nothing left
 * to move.
 */
#include "application_settings_copy.h"

#include <quor/apache_logger.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSettings>

namespace Utils {

namespace {

const char ResourcePath[] = ":/settings/application_setting.ini";

// value() without a default gives an invalid QVariant for a missing key, which tells an absent key
// from one stored as false.
bool exists(const QSettings &settings, const QString &key)
{
    return settings.value(key).isValid();
}

} // namespace

void ApplicationSettingsCopy::prepare(const QString &folder)
{
    const QString file = folder + QLatin1Char('/') + fileName();
    const QString resource = QLatin1String(ResourcePath);
    if (QFile::exists(resource) && !QFile::exists(file)) {
        // mkdir makes just the last path level, so the parent must exist; the false it returns for
        // an existing folder does no harm.
        QDir().mkdir(folder);
        // Qt copies a resource read-only; the migration below and later
        // writes must be able to change the copy.
        if (QFile::copy(resource, file))
            QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    if (!QFile::exists(file)) {
        LOG_DEBUG << "File: " << file << " did not exist.";
        return;
    }
    QSettings settings(file, QSettings::IniFormat);
    migrateOldKeys(settings);
}

void ApplicationSettingsCopy::migrateOldKeys(QSettings &settings)
{
    const QString apiEnabled = QStringLiteral("security/api_provider_enabled");
    if (exists(settings, apiEnabled)) {
        const bool oldValue = settings.value(apiEnabled, false).toBool();
        LOG_DEBUG << "Removing security/api_provider_enabled = " << oldValue;
        const QString newKey = QStringLiteral("settings/api_provider_allow_connectors");
        // A value already stored under the new key wins, and the old one is then dropped without
        // being carried over.
        if (!exists(settings, newKey)) {
            const QString newValue
                = oldValue ? QStringLiteral("all") : QStringLiteral("first-party");
            LOG_DEBUG << "Going to set settings/api_provider_allow_connectors as value: "
                      << newValue;
            settings.setValue(newKey, newValue);
        }
        settings.remove(apiEnabled);
    }

    struct Renamed
    {
        const char *oldKey;
        bool defaultValue;
        const char *newKey;
    };
    static const Renamed renamed[] = {
        {"settings/api_provider_noconfirmations", false, "settings/api_connection_no_confirmation"},
        {"settings/api_provider_confirmations_accept", true,
         "settings/api_connection_accept_by_default"},
    };
    for (const Renamed &key : renamed) {
        const QString oldKey = QLatin1String(key.oldKey);
        if (!exists(settings, oldKey))
            continue;
        const bool value = settings.value(oldKey, key.defaultValue).toBool();
        LOG_DEBUG << "Removing " << oldKey << " = " << value;
        if (!exists(settings, QLatin1String(key.newKey)))
            settings.setValue(QLatin1String(key.newKey), value);
        settings.remove(oldKey);
    }
    // Writes the changes out now instead of leaving it to the destructor.
    settings.sync();
}

} // namespace Utils
