/*
 * Readies a per-user folder in three steps that stop at the first failure: the path must lie below
 * the user's data location, then the folder is made or narrowed to its owner, then a probe file is
 * written. The order matters, since a path that is refused must not be touched. A failure in any
 * step gives the same message.
 */
#include "data_folder.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryFile>

#include <sys/stat.h>

namespace Utils {

bool DataFolder::prepare(const QString &path, QString *error)
{
    if (isInsideUserData(path) && make(path) && isWritable(path))
        return true;
    *error = QCoreApplication::translate("Utils::DataFolder",
                                         "The data folder %1 cannot be created or written. "
                                         "Make room on the disk or give the folder back to "
                                         "your user, then start the program again.")
                 .arg(QDir::toNativeSeparators(path));
    return false;
}

// Without a home the data path would fall back to the root folder.
bool DataFolder::isInsideUserData(const QString &path)
{
    const QString userData = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const bool hasHome
        = QDir::homePath() != QDir::rootPath() || qEnvironmentVariableIsSet("XDG_DATA_HOME");
    // The added slash keeps out siblings: with /home/a/.local/share as the base,
    // /home/a/.local/share2/x does not pass, and neither does the base itself.
    return hasHome && !userData.isEmpty() && QDir::isAbsolutePath(userData)
        && QDir::cleanPath(path).startsWith(QDir::cleanPath(userData) + QLatin1Char('/'));
}

bool DataFolder::make(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        // Created owner-only at once: there is no moment in which others may read it.
        if (!QDir().mkpath(info.absolutePath())
            || ::mkdir(QFile::encodeName(path).constData(), 0700) != 0)
            return false;
    }
    return QFileInfo(path).isDir()
        && QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

bool DataFolder::isWritable(const QString &path)
{
    // flush() pushes the byte out of Qt's buffer, so a full disk shows up here; the probe file is
    // removed when probe goes out of scope.
    QTemporaryFile probe(path + QStringLiteral("/.write-check-XXXXXX"));
    return probe.open() && probe.write("x", 1) == 1 && probe.flush();
}

} // namespace Utils
