#include "win/named_mutex.h"

#include "win/runtime_folder.h"

#include <quor/apache_logger.h>

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QMutex>
#include <QtCore/QSet>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Win {

namespace {
thread_local DWORD lastError = ERROR_SUCCESS;

// A named mutex is a lock file: every open handle holds a shared lock on it,
// so whoever gets an exclusive lock first knows that no handle exists yet.
struct MutexHandle
{
    int fd; // -1 for an unnamed mutex
    bool owned;
};

QMutex &handlesMutex()
{
    static QMutex mutex;
    return mutex;
}

QSet<MutexHandle *> &openHandles()
{
    static QSet<MutexHandle *> handles;
    return handles;
}

bool fail(DWORD error)
{
    lastError = error;
    return false;
}

HANDLE registerHandle(int fd, bool owned)
{
    auto *handle = new MutexHandle{fd, owned};
    QMutexLocker locker(&handlesMutex());
    openHandles().insert(handle);
    return handle;
}

// Removes the handle from the open ones; null when it is none of them.
MutexHandle *takeHandle(HANDLE handle)
{
    auto *mutexHandle = static_cast<MutexHandle *>(handle);
    QMutexLocker locker(&handlesMutex());
    return openHandles().remove(mutexHandle) ? mutexHandle : nullptr;
}

QString mutexFolder()
{
    const QString runtime = RuntimeFolder::path();
    if (runtime.isEmpty())
        return QString();
    const QString folder = runtime + QStringLiteral("/orvik-mutexes");
    if (!QFileInfo::exists(folder)) {
        // Created owner-only at once: no moment in which others could enter.
        if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0 && errno != EEXIST)
            return QString();
    }
    return RuntimeFolder::isPrivate(folder) ? folder : QString();
}

// Windows names are case-sensitive and may hold "\": keep every byte, encoded.
QString lockFileName(const char *name)
{
    QByteArray encoded = QByteArray(name).toPercentEncoding();
    if (encoded.size() > 200)
        encoded = "sha256-" + QCryptographicHash::hash(name, QCryptographicHash::Sha256).toHex();
    return QString::fromLatin1(encoded) + QStringLiteral(".lock");
}

int openLockFile(const QString &path)
{
    return ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
}

// Serialises the exists-check of all creators, so that turning the first
// creator's exclusive lock into a shared one cannot be raced.
class CreationGuard
{
public:
    explicit CreationGuard(const QString &folder)
        : m_Fd(openLockFile(folder + QStringLiteral("/.creation")))
    {
        if (m_Fd >= 0 && ::flock(m_Fd, LOCK_EX) != 0) {
            ::close(m_Fd);
            m_Fd = -1;
        }
    }
    ~CreationGuard()
    {
        if (m_Fd >= 0)
            ::close(m_Fd);
    }
    CreationGuard(const CreationGuard &) = delete;
    CreationGuard &operator=(const CreationGuard &) = delete;

    bool isHeld() const { return m_Fd >= 0; }

private:
    int m_Fd;
};

HANDLE openNamedMutex(const char *name, bool initialOwner)
{
    const QString folder = mutexFolder();
    if (folder.isEmpty()) {
        LOG_ERROR << "No runtime folder for mutex " << name;
        fail(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    CreationGuard guard(folder);
    const int fd
        = guard.isHeld() ? openLockFile(folder + QLatin1Char('/') + lockFileName(name)) : -1;
    if (fd < 0) {
        LOG_ERROR << "Mutex " << name << " cannot be opened: " << qt_error_string(errno);
        fail(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    const bool existed = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::flock(fd, LOCK_SH);
    lastError = existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS;
    return registerHandle(fd, initialOwner && !existed);
}
} // namespace

HANDLE CreateMutexA(void *securityAttributes, bool initialOwner, const char *name)
{
    if (!name) {
        lastError = ERROR_SUCCESS;
        return registerHandle(-1, initialOwner);
    }
    return openNamedMutex(name, initialOwner);
}

bool ReleaseMutex(HANDLE mutex)
{
    QMutexLocker locker(&handlesMutex());
    auto *handle = static_cast<MutexHandle *>(mutex);
    if (!openHandles().contains(handle))
        return fail(ERROR_INVALID_HANDLE);
    if (!handle->owned)
        return fail(ERROR_NOT_OWNER);
    handle->owned = false;
    return true;
}

bool CloseHandle(HANDLE handle)
{
    MutexHandle *mutexHandle = takeHandle(handle);
    if (!mutexHandle)
        return fail(ERROR_INVALID_HANDLE);
    if (mutexHandle->fd >= 0)
        ::close(mutexHandle->fd);
    delete mutexHandle;
    return true;
}

DWORD GetLastError()
{
    return lastError;
}

} // namespace Win
