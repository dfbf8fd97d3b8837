#pragma once

#include <QtCore/QString>
#include <QtCore/QUrl>

namespace Utils {

// The settings file from which the separate updater program takes its texts,
// in the program's current language and with the program's name.
class UpdaterArgumentsFile
{
public:
    static QString fileName();

    // Writes the updater's texts into path (INI, UTF-8), keeping other keys
    // already in the file; relaunch: the program starts again after the
    // install. The file is replaced atomically; a symbolic link at path is
    // refused. False, logged, when nothing was written.
    static bool write(const QString &path, const QUrl &vxmeetUrl, bool relaunch);
};

} // namespace Utils
