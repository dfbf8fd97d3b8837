#pragma once

#include <QtCore/QString>

namespace Utils {

class IniLines;

// The copy of the default application settings in the data folder, and the
// renaming of keys that earlier versions wrote.
class ApplicationSettingsCopy
{
public:
    static QString fileName() { return QStringLiteral("application_setting.ini"); }

    // Seeds folder/application_setting.ini from the resource when it is
    // missing (never overwriting), then migrates the old keys in it in place:
    // comments, unknown lines and the user's values stay.
    static void prepare(const QString &folder);
    static void migrateOldKeys(IniLines &ini);
};

} // namespace Utils
