#include "win/runtime_folder.h"

#include <quor/apache_logger.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>

#include <atomic>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace Win {

namespace {
std::atomic<uint> ownerOverride{0};

const QFile::Permissions s_Others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
    | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
} // namespace

// Always an absolute path: a relative one would name another socket from
// another working folder (and a local socket's relative name means a name in
// the temporary folder), so two starts of one profile would miss each other.
QString RuntimeFolder::path()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && isPrivate(runtime))
        return QDir::cleanPath(runtime);
    if (!runtime.isEmpty())
        LOG_WARNING << "XDG_RUNTIME_DIR " << runtime
                    << " is not an absolute path of a private folder of this user; not using it";
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    return cache.isEmpty()
        ? QString()
        : privateFolderIn(QFileInfo(cache + QStringLiteral("/Orvik")).absoluteFilePath());
}

QString RuntimeFolder::privateFolderIn(const QString &parent)
{
    const QString folder = parent + QStringLiteral("/runtime");
    // Created owner-only at once: no moment in which others could enter.
    if (!QFileInfo::exists(folder)
        && (!QDir().mkpath(parent) || ::mkdir(QFile::encodeName(folder).constData(), 0700) != 0)) {
        LOG_ERROR << "Cannot create the runtime folder " << folder << ": "
                  << qt_error_string(errno);
        return QString();
    }
    if (!isPrivate(folder)) {
        LOG_ERROR << "Runtime folder " << folder
                  << " is not a private folder of this user (owner and mode 0700 expected)";
        return QString();
    }
    return folder;
}

bool RuntimeFolder::isPrivate(const QString &folder)
{
    const QFileInfo info(folder);
    return info.isDir() && !info.isSymLink() && info.ownerId() == ownerId()
        && !(info.permissions() & s_Others);
}

bool RuntimeFolder::isOwn(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() && !info.isSymLink() && info.ownerId() == ownerId();
}

uint RuntimeFolder::ownerId()
{
    const uint overridden = ownerOverride;
    return overridden ? overridden : uint(::geteuid());
}

void RuntimeFolder::setOwnerIdForTesting(uint userId)
{
    ownerOverride = userId;
}

} // namespace Win
