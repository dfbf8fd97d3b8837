/*
 * Keeps the remembered passwords sealed in one file, with an opened copy in memory. open() runs
 * load(), which reads the file, gets the key and decrypts; damaged contents are moved away and
 * leave an empty vault. save() seals the whole set again rather than a single entry. Loading an
 * empty store leaves m_Key empty, so the first save() gets it through the same openKey().
 */
#include "file_vault.h"

#include "../key_file.h"
#include "aes_gcm.h"
#include "private_file.h"

#include <quor/apache_logger.h>

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonDocument>

namespace Kelvo {
namespace Utils {
namespace Credentials {

namespace {

// Also the associated data of the encryption, so load() and save() must agree on it: a store
// sealed under other bytes does not decrypt.
const QByteArray s_StoreMagic = QByteArrayLiteral("KVCS\x01");
const QString s_PasswordsKey = QStringLiteral("passwords");

// The passwords of a store's plain text; false when it holds none.
bool parsePasswords(const QByteArray &plain, QJsonObject *passwords)
{
    const QJsonDocument document = QJsonDocument::fromJson(plain);
    // {"passwords":{}} passes as a store with nobody remembered; {"passwords":[]} is refused and
    // leaves *passwords untouched.
    if (!document.isObject() || !document.object().value(s_PasswordsKey).isObject())
        return false;
    *passwords = document.object().value(s_PasswordsKey).toObject();
    return true;
}

} // namespace

// The list is not owned and must outlive the vault: a later save() may append to it through
// openKey().
FileVault::FileVault(const QString &path, QStringList *setAside)
    : m_Path(path)
    , m_SetAside(setAside)
{ }

std::unique_ptr<FileVault> FileVault::open(const QString &path, QStringList *setAside,
                                           QString *error)
{
    std::unique_ptr<FileVault> vault(new FileVault(path, setAside));
    if (!vault->load(error))
        return nullptr;
    return vault;
}

// A missing file has size 0 for QFileInfo, so it counts as holding nothing, like the empty file
// replaceDamaged() leaves.
bool FileVault::holdsAnything(const QString &path)
{
    return QFileInfo(path).size() > 0;
}

QString FileVault::description() const
{
    return QStringLiteral("the encrypted file ") + m_Path;
}

QString FileVault::keyPath() const
{
    return keyFilePath(KeyStorage::CredentialsKey, QFileInfo(m_Path).absolutePath());
}

// An empty store needs no key yet: the key is read or made by the first
// save, so that a start with nothing remembered neither draws random bytes
// nor writes a file.
bool FileVault::load(QString *error)
{
    QByteArray contents;
    if (!PrivateFile::readOrReplace(m_Path, &contents, m_SetAside, error))
        return false;
    if (contents.isEmpty())
        return true;
    const QString keyPath = this->keyPath();
    // Asked before openKey(), which creates a missing key file and would hide that the old key was
    // lost.
    const bool hadKey = QFile::exists(keyPath);
    if (!openKey(keyPath, error))
        return false;
    // A key made just now cannot open contents sealed earlier; it stays in m_Key for the next
    // save().
    if (!hadKey || m_SetAside->contains(keyPath))
        return PrivateFile::replaceDamaged(m_Path, QStringLiteral("its key is lost"), m_SetAside,
                                           error);
    QByteArray plain;
    if (!contents.startsWith(s_StoreMagic)
        || !decrypt(m_Key, contents.mid(s_StoreMagic.size()), s_StoreMagic, &plain))
        return PrivateFile::replaceDamaged(
            m_Path, QStringLiteral("not sealed with the credentials key"), m_SetAside, error);
    if (!parsePasswords(plain, &m_Passwords))
        return PrivateFile::replaceDamaged(m_Path, QStringLiteral("holds no credentials"),
                                           m_SetAside, error);
    return true;
}

// The key of the store; a damaged key file is set aside and a new key made.
bool FileVault::openKey(const QString &keyPath, QString *error)
{
    const QString folder = QFileInfo(keyPath).absolutePath();
    QString problem;
    m_Key = loadOrCreateKey(KeyStorage::CredentialsKey, folder, &problem);
    // A file that exists but gave no key is moved away, so that the second call finds none and
    // creates one. When no file exists, creating it has failed and is not tried again.
    if (m_Key.isEmpty() && QFile::exists(keyPath)) {
        if (!PrivateFile::setAsideDamaged(keyPath, problem, m_SetAside, error))
            return false;
        m_Key = loadOrCreateKey(KeyStorage::CredentialsKey, folder, &problem);
    }
    if (m_Key.isEmpty())
        *error = problem;
    return !m_Key.isEmpty();
}

bool FileVault::save(const QJsonObject &passwords)
{
    QString error;
    if (m_Key.isEmpty() && !openKey(keyPath(), &error)) {
        LOG_ERROR << "Cannot open the credentials key: " << error;
        return false;
    }
    const QByteArray plain
        = QJsonDocument(QJsonObject{{s_PasswordsKey, passwords}}).toJson(QJsonDocument::Compact);
    const QByteArray sealed = encrypt(m_Key, plain, s_StoreMagic);
    if (sealed.isEmpty()) {
        LOG_ERROR << "Cannot encrypt the credential store";
        return false;
    }
    if (!PrivateFile::write(m_Path, s_StoreMagic + sealed, &error)) {
        LOG_ERROR << "Cannot write credential file " << m_Path << ": " << error;
        return false;
    }
    // Changed only after the write, so that passwords() still matches the file when a save fails.
    m_Passwords = passwords;
    return true;
}

bool FileVault::remove()
{
    const QString keyPath = this->keyPath();
    // The store goes first: if it cannot be removed, the && leaves its key file in place too.
    // Files already missing count as removed.
    const bool removed = (!QFile::exists(m_Path) || QFile::remove(m_Path))
        && (!QFile::exists(keyPath) || QFile::remove(keyPath));
    if (!removed)
        LOG_ERROR << "Cannot remove the credential file " << m_Path << " or its key";
    m_Passwords = {};
    m_Key.clear();
    return removed;
}

} // namespace Credentials
} // namespace Utils
} // namespace Kelvo
