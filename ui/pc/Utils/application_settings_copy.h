#pragma once

#include <QtCore/QString>

class QSettings;

namespace Utils {

// The copy of the default application settings in the data folder, and the
// renaming of keys that earlier versions wrote.
class ApplicationSettingsCopy
{
public:
    static QString fileName() { return QStringLiteral("application_setting.ini"); }

    // Seeds folder/application_setting.ini from the resource when it is
    // missing (never overwriting), then migrates the old keys in it.
    static void prepare(const QString &folder);
    static void migrateOldKeys(QSettings &settings);
};

} // namespace Utils
