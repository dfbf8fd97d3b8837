/*
 * Works out the program's data, settings and temporary folders, creates them on request, and opens
 * folders on the desktop. The data folders build on writableDataLocation, which only computes a
 * name. An empty string means that a folder could not be had, and it is passed up unchanged so
 * that no subfolder is made at the file system's root.
 */
#include "kelvo/utils/path.h"

#include <quor/apache_logger.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>

#include <unistd.h>

namespace Kelvo {
namespace Utils {

namespace {

QString applicationName()
{
    const QString name = QCoreApplication::applicationName();
    return name.isEmpty() ? QStringLiteral("Pellam") : name;
}

QString ensureFolder(const QString &path)
{
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(path)) {
        LOG_ERROR << "Could not create folder " << path;
        return QString();
    }
    return path;
}

// True for a real directory owned by the effective user and closed to group and others. isDir
// follows links, hence the separate link test.
bool isPrivateFolder(const QFileInfo &info)
{
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
        | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    return info.isDir() && !info.isSymLink() && info.ownerId() == ::geteuid()
        && !(info.permissions() & others);
}

} // namespace

QString Path::writableDataLocation()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString organization = QCoreApplication::organizationName();
    if (!organization.isEmpty())
        folder += QLatin1Char('/') + organization;
    // Organization "Org" and application "App" give Org/AppData under the generic data location.
    return folder + QLatin1Char('/') + applicationName() + QStringLiteral("Data");
}

QString Path::writableDataPath()
{
    return ensureFolder(writableDataLocation());
}

QString Path::programSettingsPath()
{
    const QString data = writableDataPath();
    return data.isEmpty() ? data : ensureFolder(data + QStringLiteral("/Program"));
}

QString Path::confRoomAppDataPath()
{
    const QString data = writableDataPath();
    return data.isEmpty() ? data : ensureFolder(data + QStringLiteral("/ConferenceRoom"));
}

QString Path::tempPath()
{
    // The user id keeps users of a shared temporary directory apart: "App" run by user 1000 gets
    // App-1000.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::TempLocation)
        + QLatin1Char('/') + applicationName() + QLatin1Char('-') + QString::number(::geteuid());
    if (ensureFolder(folder).isEmpty())
        return QString();
    // A folder that already existed may be open to others or belong to someone else. This narrows
    // our own; the check below turns away what could not be narrowed.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (!isPrivateFolder(QFileInfo(folder))) {
        LOG_ERROR << "Temporary folder " << folder << " is not private to this user";
        return QString();
    }
    return folder;
}

bool Path::showInFolder(const QString &path)
{
    const QFileInfo info(path);
    // A file, or a path that does not exist, opens its parent folder.
    const QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(folder))) {
        LOG_ERROR << "Could not open folder " << folder;
        return false;
    }
    return true;
}

} // namespace Utils
} // namespace Kelvo
