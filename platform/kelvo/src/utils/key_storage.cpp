/*
 * Hands out the 32-byte keys kept in key files, one file for each key type and folder.
 * loadOrCreateKey() looks for the file first: a missing one is created with random bytes, an
 * existing one is read once and then answered from the cache, which is indexed by path.
 */
#include "kelvo/utils/key_storage.h"

#include "credentials/crypto_backend.h"
#include "credentials/crypto_loader.h"
#include "credentials/private_file.h"
#include "key_file.h"

#include <quor/apache_logger.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QHash>

#include <string.h>

namespace Kelvo {
namespace Utils {

namespace {

QHash<QString, QByteArray> &cache()
{
    static QHash<QString, QByteArray> keys;
    return keys;
}

QByteArray createKeyFile(const QString &path, QString *error)
{
    QByteArray key(s_KeySize, Qt::Uninitialized);
    Credentials::CryptoBackend *crypto = Credentials::CryptoLoader::get();
    if (!crypto || !crypto->randomBytes(key)) {
        *error = QStringLiteral("no random bytes for a new key");
        return QByteArray();
    }
    // A key that could not be stored is not handed out: data sealed with it would be lost after a
    // restart.
    if (!Credentials::PrivateFile::write(path, key, error))
        return QByteArray();
    LOG_INFO << "Created key file " << path;
    return key;
}

QByteArray readKeyFile(const QString &path, QString *error)
{
    QByteArray key;
    if (!Credentials::PrivateFile::read(path, &key, error))
        return QByteArray();
    if (key.size() != s_KeySize) {
        *error = QStringLiteral("key file ") + path + QStringLiteral(" does not hold a key");
        return QByteArray();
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
    // The reference points into the cache, so the result is stored directly. A failure leaves the
    // entry empty, and the next call tries again.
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
        explicit_bzero(key.data(), size_t(key.size()));
    // With the cache empty, the next loadOrCreateKey() goes back to the key file.
    cache().clear();
}

} // namespace Utils
} // namespace Kelvo
