/*
 * Manages the log files on disk: it makes the folder private, creates uniquely named files and
 * removes old ones. Advisory flock() locks coordinate the processes: createFile() leaves a shared
 * lock on the new file, and keepNewest() removes a file only if it can get an exclusive one.
 */
#include "log_folder.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace Quor {
namespace Core {
namespace Logging {

namespace {
const QFile::Permissions s_OwnerOnlyFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
} // namespace

LogFolder::LogFolder(const QString &dataFolder)
    : m_Path(QDir(dataFolder).filePath(QStringLiteral("logs")))
{ }

bool LogFolder::prepare(QString *error) const
{
    if (!QDir().mkpath(m_Path) || !QFile::setPermissions(m_Path, s_OwnerOnlyFolder)) {
        *error
            = QStringLiteral("cannot make the log folder ") + m_Path + QStringLiteral(" private");
        return false;
    }
    return true;
}

void LogFolder::keepNewest(int keep) const
{
    // Names begin with the time of their creation, so they sort by age.
    QDir folder(m_Path);
    const QStringList newestFirst = folder.entryList(
        {QStringLiteral("pellam_*.log")}, QDir::Files | QDir::Hidden, QDir::Name | QDir::Reversed);
    // Files in use count as kept. With keep 2 and five files of which the fourth newest is locked,
    // the third and fifth go and three remain.
    int kept = 0;
    for (const QString &name : newestFirst) {
        if (kept >= keep && removeUnlessInUse(folder.filePath(name)))
            continue;
        ++kept;
    }
}

bool LogFolder::removeUnlessInUse(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    // O_NOFOLLOW makes the open fail on a symbolic link, which then counts as kept.
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    // LOCK_NB returns at once instead of waiting for the writer. The lock belongs to the open
    // descriptor, so a file this process itself is writing is refused too.
    const bool unused = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    // Unlinked while the exclusive lock is still held.
    const bool removed = unused && ::unlink(name.constData()) == 0;
    ::close(fd);
    return removed;
}

QString LogFolder::createFile(QString *error, int *lockFd) const
{
    const QString path = m_Path + QLatin1Char('/') + newFileName();
    // The mode is given at creation, so there is no moment when others could open the file.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        *error = QStringLiteral("cannot create log file ") + path + QStringLiteral(": ")
            + qt_error_string(errno);
        return QString();
    }
    ::flock(fd, LOCK_SH);
    *lockFd = fd;
    return path;
}

void LogFolder::removeAll() const
{
    QDir folder(m_Path);
    const QStringList files = folder.entryList(QDir::Files | QDir::Hidden);
    for (const QString &name : files)
        folder.remove(name);
}

QString LogFolder::newFileName()
{
    // A plain int, so calls must not overlap; the log system creates files under its mutex.
    // Padding turns 7 into 0007, which keeps names from the same millisecond in order.
    static int sequence = 0; // files of one process never share a name
    return QStringLiteral("pellam_%1_%2_%3.log")
        .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")))
        .arg(QCoreApplication::applicationPid())
        .arg(++sequence, 4, 10, QLatin1Char('0'));
}

} // namespace Logging
} // namespace Core
} // namespace Quor
