#pragma once

#include "registry_key.h"

#include <QtCore/QMutex>
#include <QtCore/QSettings>
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <sys/types.h>

namespace Win {
namespace Registry {

// The key tree of one registry root, shared by every RegistrySettings of the
// process and kept in one JSON file. Changes are saved at once (atomically,
// owner-only) under a file lock, so that writers in several processes do not
// lose each other's changes; a file changed by another process is read again
// before the next access.
class RegistryStore
{
public:
    // The store of a root ("HKEY_CURRENT_USER" ...) in this user's folder.
    static std::shared_ptr<RegistryStore> forRoot(const QString &rootName);

    explicit RegistryStore(const QString &filePath);

    void read(const std::function<void(const RegistryKey &root)> &reader);
    void modify(const std::function<void(RegistryKey &root)> &change);
    // Reads the file again when another process changed it.
    void sync();

    QSettings::Status status();
    QString filePath() const { return m_FilePath; }

private:
    struct FileStamp
    {
        ino_t inode = 0;
        off_t size = -1;
        qint64 modifiedNs = 0;
        bool operator==(const FileStamp &other) const;
    };

    FileStamp currentStamp() const;
    void reloadIfChanged();
    void load();
    bool parse(const QByteArray &data, QString *error);
    void keepCorruptFile(const QString &reason);
    void save();

    const QString m_FilePath;
    QMutex m_Mutex;
    std::unique_ptr<RegistryKey> m_Root;
    FileStamp m_LoadedStamp;
    bool m_Loaded = false;
    QSettings::Status m_Status = QSettings::NoError;
};

} // namespace Registry
} // namespace Win
