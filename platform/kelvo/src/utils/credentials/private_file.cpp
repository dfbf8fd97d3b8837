/*
 * Reads, replaces and sets aside files through POSIX calls, so that the mode is fixed at the
 * moment a file is created. write() fills a temporary file and renames it over the target, while
 * setAside() renames a damaged file to a free name. readOrReplace() joins the steps: when reading
 * fails, the file is set aside and an empty one written, and its caller gets an error only if that
 * recovery fails too.
 */
#include "private_file.h"

#include <quor/apache_logger.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Kelvo {
namespace Utils {
namespace Credentials {

namespace {

// Reads errno, so it must be called before anything else can change it.
QString failure(const char *what, const QString &path)
{
    return QLatin1String(what) + path + QStringLiteral(": ") + qt_error_string(errno);
}

bool writeAll(int fd, const QByteArray &contents)
{
    // write() may take only a part: if 60 of 100 bytes are taken, the next round starts at offset
    // 60 with 40 left. A call interrupted by a signal is repeated.
    qint64 written = 0;
    while (written < contents.size()) {
        const ssize_t n
            = ::write(fd, contents.constData() + written, size_t(contents.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        written += n;
    }
    return true;
}

// Group or others may read a file that an earlier version or the user made.
void narrowToOwner(int fd, const QString &path)
{
    struct stat info;
    if (::fstat(fd, &info) != 0 || !(info.st_mode & (S_IRWXG | S_IRWXO)))
        return;
    LOG_WARNING << "Credential file " << path << " was accessible to others; restricting it";
    ::fchmod(fd, S_IRUSR | S_IWUSR);
}

} // namespace

bool PrivateFile::read(const QString &path, QByteArray *contents, QString *error)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    // O_CREAT makes a missing file, which then reads as empty; O_NOFOLLOW makes the open fail when
    // path itself is a symbolic link.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        *error = failure("cannot open ", path);
        return false;
    }
    narrowToOwner(fd, path);
    QFile file;
    // AutoCloseHandle passes the descriptor to file, which closes it when the method returns.
    const bool read = file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
    *contents = file.readAll();
    if (!read || file.error() != QFileDevice::NoError) {
        *error = QStringLiteral("cannot read ") + path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    return true;
}

bool PrivateFile::write(const QString &path, const QByteArray &contents, QString *error)
{
    // mkostemp creates the file with mode 0600.
    QByteArray temporary = QFile::encodeName(path) + ".XXXXXX";
    // The temporary file lies in the target's own folder because rename() cannot move a file
    // across file systems.
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        *error = failure("cannot create a file beside ", path);
        return false;
    }
    // The bytes are flushed to disk before the rename, so that a crash does not leave path naming
    // a half-written file.
    bool written = writeAll(fd, contents) && ::fsync(fd) == 0;
    if (!written)
        *error = failure("cannot write ", path);
    if (::close(fd) != 0 && written) {
        written = false;
        *error = failure("cannot write ", path);
    }
    if (written && ::rename(temporary.constData(), QFile::encodeName(path).constData()) != 0) {
        written = false;
        *error = failure("cannot replace ", path);
    }
    if (!written)
        ::unlink(temporary.constData());
    return written;
}

QString PrivateFile::setAside(const QString &path, QString *error)
{
    const QString base = path + QStringLiteral(".corrupt");
    QString keptAs = base;
    // Files kept earlier are not overwritten: with ".corrupt" and ".corrupt-2" taken, the next
    // name is ".corrupt-3".
    for (int n = 2; QFileInfo::exists(keptAs); ++n)
        keptAs = base + QLatin1Char('-') + QString::number(n);
    if (::rename(QFile::encodeName(path).constData(), QFile::encodeName(keptAs).constData()) != 0) {
        *error = failure("cannot set aside ", path);
        return QString();
    }
    return keptAs;
}

bool PrivateFile::setAsideDamaged(const QString &path, const QString &reason, QStringList *setAside,
                                  QString *error)
{
    const QString keptAs = PrivateFile::setAside(path, error);
    if (keptAs.isEmpty()) {
        LOG_ERROR << "Credential file " << path << " is damaged (" << reason << ") and " << *error;
        return false;
    }
    LOG_ERROR << "Credential file " << path << " is damaged (" << reason << "); kept as " << keptAs
              << ", starting with an empty one: the user signs in again";
    setAside->append(path);
    return true;
}

bool PrivateFile::replaceDamaged(const QString &path, const QString &reason, QStringList *setAside,
                                 QString *error)
{
    return setAsideDamaged(path, reason, setAside, error) && write(path, {}, error);
}

bool PrivateFile::readOrReplace(const QString &path, QByteArray *contents, QStringList *setAside,
                                QString *error)
{
    QString problem;
    if (read(path, contents, &problem))
        return true;
    // Drops what was read before the failure, so that the caller sees the same empty contents as
    // in the new file.
    contents->clear();
    return replaceDamaged(path, problem, setAside, error);
}

} // namespace Credentials
} // namespace Utils
} // namespace Kelvo
