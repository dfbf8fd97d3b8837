/*
 * Moves data by a rename and falls back to copying and deleting when that fails, for instance
 * between two file systems. The old folder is deleted only after the whole copy has succeeded, and
 * a failed copy is cleared away again. An existing target ends the call before anything is
 * changed.
 */
#include "data_folder_migration.h"

#include <quor/apache_logger.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace Utils {

bool DataFolderMigration::migrate(const QString &oldPath, const QString &newPath)
{
    if (QFileInfo::exists(newPath) || !QFileInfo::exists(oldPath))
        return false;

    const QFileInfo target(newPath);
    // The rename needs the parent folder to exist but not the target, so mkpath makes the whole
    // chain and rmdir takes the last folder off again.
    if (!target.dir().exists()) {
        QDir().mkpath(newPath);
        QDir().rmdir(newPath);
    }

    if (QDir().rename(oldPath, newPath)) {
        LOG_INFO << "Moved the data folder " << oldPath << " to " << newPath;
        return true;
    }
    if (copyRecursively(oldPath, newPath)) {
        QDir(oldPath).removeRecursively();
        QDir().rmdir(oldPath);
        LOG_INFO << "Copied the data folder " << oldPath << " to " << newPath;
        return true;
    }
    // A partial copy would make the next start believe the move was done
    // and leave the rest of the old data behind for good.
    QDir(newPath).removeRecursively();
    LOG_ERROR << "Moving the data folder " << oldPath << " to " << newPath
              << " failed; the old folder stays in place";
    return false;
}

bool DataFolderMigration::copyRecursively(const QString &source, const QString &target)
{
    const QFileInfo info(source);
    if (!info.isDir())
        return QFile::copy(source, target);

    // mkdir fails on an existing folder, as QFile::copy does on an existing file, so nothing is
    // merged or overwritten.
    QDir parent = QFileInfo(target).dir();
    if (!parent.mkdir(QFileInfo(target).fileName()))
        return false;
    const QStringList entries = QDir(source).entryList(QDir::Dirs | QDir::Files | QDir::Hidden
                                                           | QDir::System | QDir::NoDotAndDotDot,
                                                       QDir::NoSort);
    for (const QString &name : entries) {
        if (!copyRecursively(source + QLatin1Char('/') + name, target + QLatin1Char('/') + name))
            return false;
    }
    return true;
}

} // namespace Utils
