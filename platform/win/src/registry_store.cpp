/*
 * Keeps a tree of registry keys in step with its JSON file by comparing a stamp of the file before
 * the tree is used. read, sync and status take the mutex, reload when the stamp differs and then
 * use the tree or m_Status; modify also takes a lock file first and saves afterwards. Loading
 * starts from an empty tree that parse replaces only on success, and a file it refuses is renamed
 * aside. m_Status holds the outcome of the latest load, save or failed folder creation.
 */
#include "registry_store.h"

#include <quor/apache_logger.h>
#include <quor/leftover_files.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QJsonDocument>
#include <QtCore/QSaveFile>
#include <QtCore/QStandardPaths>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Win {
namespace Registry {

namespace {
const QString FormatField = QStringLiteral("format");
const QString RootField = QStringLiteral("root");
constexpr int FormatVersion = 1;

// Holds an exclusive lock on a file beside the store while it is changed.
class WriterLock
{
public:
    // O_CLOEXEC keeps the descriptor out of programs started meanwhile, which could otherwise hold
    // the lock after this object is gone. LOCK_EX waits until another holder lets go.
    explicit WriterLock(const QString &path)
        : m_Fd(::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600))
    {
        if (m_Fd < 0 || ::flock(m_Fd, LOCK_EX) != 0)
            LOG_WARNING << "Registry lock " << path << " not taken: " << qt_error_string(errno);
    }
    ~WriterLock()
    {
        if (m_Fd >= 0)
            ::close(m_Fd);
    }
    WriterLock(const WriterLock &) = delete;
    WriterLock &operator=(const WriterLock &) = delete;

private:
    int m_Fd;
};

QString registryFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/Orvik/registry");
}

bool makePrivateFolder(const QString &path)
{
    if (!QDir().mkpath(path))
        return false;
    return QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Gives x.json.corrupt first, then x.json.corrupt-2, x.json.corrupt-3 and so on, so a file kept
// earlier is not overwritten.
QString freeCorruptName(const QString &filePath)
{
    const QString base = filePath + QStringLiteral(".corrupt");
    QString candidate = base;
    for (int n = 2; QFileInfo::exists(candidate); ++n)
        candidate = base + QLatin1Char('-') + QString::number(n);
    return candidate;
}
} // namespace

bool RegistryStore::FileStamp::operator==(const FileStamp &other) const
{
    return inode == other.inode && size == other.size && modifiedNs == other.modifiedNs;
}

std::shared_ptr<RegistryStore> RegistryStore::forRoot(const QString &rootName)
{
    static QMutex storesMutex;
    static QHash<QString, std::weak_ptr<RegistryStore>> stores;

    const QString filePath
        = registryFolder() + QLatin1Char('/') + rootName + QStringLiteral(".json");
    // Held over both lookup and insertion, so two threads asking for one root get the same store.
    // The map holds weak pointers: a store ends with its last user, and its expired entry is
    // replaced on the next request.
    QMutexLocker locker(&storesMutex);
    std::shared_ptr<RegistryStore> store = stores.value(filePath).lock();
    if (!store) {
        store = std::make_shared<RegistryStore>(filePath);
        stores.insert(filePath, store);
    }
    return store;
}

RegistryStore::RegistryStore(const QString &filePath)
    : m_FilePath(filePath)
    , m_Root(std::make_unique<RegistryKey>())
{
    Quor::Core::LeftoverFiles::removeBeside(filePath);
}

// The callback runs with m_Mutex held, and QMutex is not recursive, so it must not call this store
// again. The reference is good only inside the callback, as a reload replaces the tree.
void RegistryStore::read(const std::function<void(const RegistryKey &)> &reader)
{
    QMutexLocker locker(&m_Mutex);
    reloadIfChanged();
    reader(*m_Root);
}

void RegistryStore::modify(const std::function<void(RegistryKey &)> &change)
{
    QMutexLocker locker(&m_Mutex);
    if (!makePrivateFolder(QFileInfo(m_FilePath).path())) {
        LOG_ERROR << "Registry folder for " << m_FilePath << " cannot be created";
        m_Status = QSettings::AccessError;
        return;
    }
    WriterLock writerLock(m_FilePath + QStringLiteral(".lock"));
    // The file lock must be taken before this reload: another process could otherwise save between
    // the reload and save(), and its change would be overwritten.
    reloadIfChanged();
    change(*m_Root);
    save();
}

void RegistryStore::sync()
{
    QMutexLocker locker(&m_Mutex);
    reloadIfChanged();
}

QSettings::Status RegistryStore::status()
{
    QMutexLocker locker(&m_Mutex);
    reloadIfChanged();
    return m_Status;
}

RegistryStore::FileStamp RegistryStore::currentStamp() const
{
    struct stat info;
    // A missing file gets the default stamp, whose size of -1 no existing file has.
    if (::stat(QFile::encodeName(m_FilePath).constData(), &info) != 0)
        return FileStamp();
    return FileStamp{info.st_ino, info.st_size,
                     qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

void RegistryStore::reloadIfChanged()
{
    if (!m_Loaded || !(currentStamp() == m_LoadedStamp))
        load();
}

void RegistryStore::load()
{
    m_Loaded = true;
    // Taken before reading, so a file replaced during the read has a different stamp at the next
    // access and is loaded again.
    m_LoadedStamp = currentStamp();
    m_Root = std::make_unique<RegistryKey>();
    m_Status = QSettings::NoError;
    QFile file(m_FilePath);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        LOG_ERROR << "Registry file " << m_FilePath << " cannot be read: " << file.errorString();
        m_Status = QSettings::AccessError;
        return;
    }
    QString error;
    if (!parse(file.readAll(), &error))
        keepCorruptFile(error);
}

bool RegistryStore::parse(const QByteArray &data, QString *error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(data, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        *error = parseError.errorString() + QStringLiteral(" at offset ")
            + QString::number(parseError.offset);
        return false;
    }
    if (document.object().value(FormatField).toInt() != FormatVersion) {
        *error = QStringLiteral("unknown format");
        return false;
    }
    std::unique_ptr<RegistryKey> root
        = RegistryKey::fromJson(document.object().value(RootField).toObject(), error);
    if (!root)
        return false;
    m_Root = std::move(root);
    return true;
}

void RegistryStore::keepCorruptFile(const QString &reason)
{
    const QString keptAs = freeCorruptName(m_FilePath);
    if (QFile::rename(m_FilePath, keptAs))
        LOG_ERROR << "Registry file " << m_FilePath << " is corrupt (" << reason << "), kept as "
                  << keptAs << "; starting with an empty registry";
    else
        LOG_ERROR << "Registry file " << m_FilePath << " is corrupt (" << reason
                  << ") and could not be kept as " << keptAs;
    // After a successful rename this is the stamp of a missing file, so the next access does not
    // reload, and the FormatError stays readable until a save or a new file.
    m_LoadedStamp = currentStamp();
    m_Status = QSettings::FormatError;
}

void RegistryStore::save()
{
    const QJsonObject content{{FormatField, FormatVersion}, {RootField, m_Root->toJson()}};
    QSaveFile file(m_FilePath);
    // Permissions are narrowed before any content is written. commit renames the temporary file
    // over the store, which gives it a new inode for other processes to notice; a lock on the
    // store file itself would stay with the replaced inode.
    const bool written = file.open(QIODevice::WriteOnly)
        && file.setPermissions(QFile::ReadOwner | QFile::WriteOwner)
        && file.write(QJsonDocument(content).toJson()) >= 0 && file.commit();
    if (!written) {
        LOG_ERROR << "Registry file " << m_FilePath << " cannot be written: " << file.errorString();
        m_Status = QSettings::AccessError;
        return;
    }
    m_LoadedStamp = currentStamp();
    m_Status = QSettings::NoError;
}

} // namespace Registry
} // namespace Win
