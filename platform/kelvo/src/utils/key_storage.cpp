#include "kelvo/utils/key_storage.h"

#include "key_file.h"

#include <quor/apache_logger.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QSaveFile>

#include <openssl/crypto.h>
#include <openssl/rand.h>

namespace Kelvo {
namespace Utils {

namespace {

QHash<QString, QByteArray> &cache()
{
    static QHash<QString, QByteArray> keys;
    return keys;
}

const QFile::Permissions s_OwnerOnly = QFile::ReadOwner | QFile::WriteOwner;

QByteArray createKeyFile(const QString &path, QString *error)
{
    QByteArray key(s_KeySize, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char *>(key.data()), key.size()) != 1) {
        *error = QStringLiteral("no random bytes for a new key");
        return QByteArray();
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(s_OwnerOnly)
        || file.write(key) != key.size() || !file.commit()) {
        *error = QStringLiteral("cannot write key file ") + path + QStringLiteral(": ")
            + file.errorString();
        return QByteArray();
    }
    LOG_INFO << "Created key file " << path;
    return key;
}

QByteArray readKeyFile(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read key file ") + path + QStringLiteral(": ")
            + file.errorString();
        return QByteArray();
    }
    const QByteArray key = file.readAll();
    if (key.size() != s_KeySize) {
        *error = QStringLiteral("key file ") + path + QStringLiteral(" does not hold a key");
        return QByteArray();
    }
    if (file.permissions() & ~(s_OwnerOnly | QFile::ReadUser | QFile::WriteUser)) {
        LOG_WARNING << "Key file " << path << " was readable by others; restricting it";
        file.setPermissions(s_OwnerOnly);
    }
    return key;
}

} // namespace

QString keyFilePath(KeyStorage::KeyType type, const QString &folder)
{
    return QDir(folder).filePath(type == KeyStorage::CredentialsKey
                                     ? QStringLiteral("credentials.key")
                                     : QStringLiteral("local_database.key"));
}

QByteArray loadOrCreateKey(KeyStorage::KeyType type, const QString &folder, QString *error)
{
    const QString path = keyFilePath(type, folder);
    QByteArray &cached = cache()[path];
    if (!QFile::exists(path))
        cached = createKeyFile(path, error);
    else if (cached.isEmpty())
        cached = readKeyFile(path, error);
    return cached;
}

void KeyStorage::ReleasePlatformResources()
{
    for (QByteArray &key : cache())
        OPENSSL_cleanse(key.data(), size_t(key.size()));
    cache().clear();
}

} // namespace Utils
} // namespace Kelvo
