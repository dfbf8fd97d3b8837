#pragma once

#include <QtCore/QString>

namespace Utils {

// The user's data folder (settings, credentials, logs): readable by its
// owner only and known to be writable before anything is written into it.
class DataFolder
{
public:
    // Makes the folder (mode 0700) or narrows an existing one to its owner,
    // and checks that a file can be written in it. False with error, a
    // sentence naming the folder, when it cannot be made or written, or
    // when it does not lie inside the user's own data folder.
    static bool prepare(const QString &path, QString *error);

private:
    static bool isInsideUserData(const QString &path);
    static bool make(const QString &path);
    static bool isWritable(const QString &path);
};

} // namespace Utils
