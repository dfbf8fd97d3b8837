#include "credential_store.h"

#include "../key_file.h"
#include "aes_gcm.h"
#include "private_file.h"

#include <quor/apache_logger.h>
#include <quor/leftover_files.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>

namespace Kelvo {
namespace Utils {
namespace Credentials {

namespace {

const QByteArray s_StoreMagic = QByteArrayLiteral("KVCS\x01");
const QString s_PasswordsKey = QStringLiteral("passwords");
const QString s_LastUserKey = QStringLiteral("lastUser");
const QString s_UsersKey = QStringLiteral("users");

bool writePrivateFile(const QString &path, const QByteArray &contents)
{
    QString error;
    if (!PrivateFile::write(path, contents, &error)) {
        LOG_ERROR << "Cannot write credential file " << path << ": " << error;
        return false;
    }
    return true;
}

// The passwords of a store's plain text; false when it holds none.
bool parsePasswords(const QByteArray &plain, QJsonObject *passwords)
{
    const QJsonDocument document = QJsonDocument::fromJson(plain);
    if (!document.isObject() || !document.object().value(s_PasswordsKey).isObject())
        return false;
    *passwords = document.object().value(s_PasswordsKey).toObject();
    return true;
}

} // namespace

bool CredentialStore::open(const QString &storePath, const QString &dataPath, QString *error)
{
    m_StorePath = storePath;
    m_DataPath = dataPath;
    for (const QString &path : {storePath, dataPath})
        Quor::Core::LeftoverFiles::removeBeside(path);
    m_SetAside.clear();
    return openStore(error) && openData(error);
}

bool CredentialStore::setAside(const QString &path, const QString &reason, QString *error)
{
    const QString keptAs = PrivateFile::setAside(path, error);
    if (keptAs.isEmpty()) {
        LOG_ERROR << "Credential file " << path << " is damaged (" << reason << ") and " << *error;
        return false;
    }
    LOG_ERROR << "Credential file " << path << " is damaged (" << reason << "); kept as " << keptAs
              << ", starting with an empty one: the user signs in again";
    m_SetAside.append(path);
    return true;
}

bool CredentialStore::readOrSetAside(const QString &path, QByteArray *contents, QString *error)
{
    QString problem;
    if (PrivateFile::read(path, contents, &problem))
        return true;
    contents->clear();
    return setAside(path, problem, error) && PrivateFile::read(path, contents, error);
}

QString CredentialStore::keyPath() const
{
    return keyFilePath(KeyStorage::CredentialsKey, QFileInfo(m_StorePath).absolutePath());
}

// An empty store needs no key yet: the key is read or made by the first
// save, so that a start with nothing remembered neither draws random bytes
// nor writes a file.
bool CredentialStore::openStore(QString *error)
{
    m_Key.clear();
    QByteArray contents;
    if (!readOrSetAside(m_StorePath, &contents, error))
        return false;
    if (contents.isEmpty())
        return true;
    const QString keyPath = this->keyPath();
    const bool hadKey = QFile::exists(keyPath);
    if (!openKey(keyPath, error))
        return false;
    if (!hadKey || m_SetAside.contains(keyPath))
        return setStoreAside(QStringLiteral("its key is lost"), error);
    QByteArray plain;
    if (!contents.startsWith(s_StoreMagic)
        || !decrypt(m_Key, contents.mid(s_StoreMagic.size()), s_StoreMagic, &plain))
        return setStoreAside(QStringLiteral("not sealed with the credentials key"), error);
    if (!parsePasswords(plain, &m_Passwords))
        return setStoreAside(QStringLiteral("holds no credentials"), error);
    return true;
}

// A new empty store takes the place of the damaged one.
bool CredentialStore::setStoreAside(const QString &reason, QString *error)
{
    return setAside(m_StorePath, reason, error) && PrivateFile::write(m_StorePath, {}, error);
}

// The key of the store; a damaged key file is set aside and a new key made.
bool CredentialStore::openKey(const QString &keyPath, QString *error)
{
    const QString folder = QFileInfo(keyPath).absolutePath();
    QString problem;
    m_Key = loadOrCreateKey(KeyStorage::CredentialsKey, folder, &problem);
    if (m_Key.isEmpty() && QFile::exists(keyPath)) {
        if (!setAside(keyPath, problem, error))
            return false;
        m_Key = loadOrCreateKey(KeyStorage::CredentialsKey, folder, &problem);
    }
    if (m_Key.isEmpty())
        *error = problem;
    return !m_Key.isEmpty();
}

bool CredentialStore::openData(QString *error)
{
    QByteArray contents;
    if (!readOrSetAside(m_DataPath, &contents, error))
        return false;
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(contents, &parseError);
    if (!contents.isEmpty() && !document.isObject()
        && !setAside(m_DataPath, QStringLiteral("not a JSON object: ") + parseError.errorString(),
                     error))
        return false;
    // A new data file is written by the first sign-in recorded.
    if (contents.isEmpty() || !document.isObject()) {
        m_Data = QJsonObject{{QStringLiteral("version"), 1}};
        return true;
    }
    m_Data = document.object();
    return true;
}

QString CredentialStore::lastUser() const
{
    return m_Data.value(s_LastUserKey).toString();
}

QStringList CredentialStore::userNames() const
{
    QStringList names;
    for (const QJsonValue &name : m_Data.value(s_UsersKey).toArray())
        names << name.toString();
    return names;
}

QString CredentialStore::password(const QString &user) const
{
    return m_Passwords.value(user).toString();
}

bool CredentialStore::recordSignIn(const QString &user, const QString &password, bool remember)
{
    QStringList users = userNames();
    users.removeAll(user);
    users.prepend(user);
    m_Data.insert(s_LastUserKey, user);
    m_Data.insert(s_UsersKey, QJsonArray::fromStringList(users));
    if (remember)
        m_Passwords.insert(user, password);
    else
        m_Passwords.remove(user);
    return saveData() && saveStore();
}

bool CredentialStore::saveStore()
{
    QString error;
    if (m_Key.isEmpty() && !openKey(keyPath(), &error)) {
        LOG_ERROR << "Cannot open the credentials key: " << error;
        return false;
    }
    const QByteArray plain
        = QJsonDocument(QJsonObject{{s_PasswordsKey, m_Passwords}}).toJson(QJsonDocument::Compact);
    const QByteArray sealed = encrypt(m_Key, plain, s_StoreMagic);
    if (sealed.isEmpty()) {
        LOG_ERROR << "Cannot encrypt the credential store";
        return false;
    }
    return writePrivateFile(m_StorePath, s_StoreMagic + sealed);
}

bool CredentialStore::saveData()
{
    return writePrivateFile(m_DataPath, QJsonDocument(m_Data).toJson(QJsonDocument::Indented));
}

} // namespace Credentials
} // namespace Utils
} // namespace Kelvo
