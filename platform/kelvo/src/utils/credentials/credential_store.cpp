#include "credential_store.h"

#include "../key_file.h"
#include "aes_gcm.h"

#include <quor/apache_logger.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QSaveFile>

namespace Kelvo {
namespace Utils {
namespace Credentials {

namespace {

const QByteArray s_StoreMagic = QByteArrayLiteral("KVCS\x01");
const QFile::Permissions s_OwnerOnly = QFile::ReadOwner | QFile::WriteOwner;
const QString s_PasswordsKey = QStringLiteral("passwords");
const QString s_LastUserKey = QStringLiteral("lastUser");
const QString s_UsersKey = QStringLiteral("users");

// The file's bytes; a missing file is created empty and owner-only.
bool readPrivateFile(const QString &path, QByteArray *contents, QString *error)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite)) {
        *error = QStringLiteral("cannot open ") + path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    if (file.permissions() & ~(s_OwnerOnly | QFile::ReadUser | QFile::WriteUser)) {
        LOG_WARNING << "Credential file " << path << " was accessible to others; restricting it";
    }
    file.setPermissions(s_OwnerOnly);
    *contents = file.readAll();
    return true;
}

bool writePrivateFile(const QString &path, const QByteArray &contents)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(s_OwnerOnly)
        || file.write(contents) != contents.size() || !file.commit()) {
        LOG_ERROR << "Cannot write credential file " << path << ": " << file.errorString();
        return false;
    }
    return true;
}

} // namespace

bool CredentialStore::open(const QString &storePath, const QString &dataPath, QString *error)
{
    m_StorePath = storePath;
    m_DataPath = dataPath;
    return openStore(error) && openData(error);
}

bool CredentialStore::openStore(QString *error)
{
    QByteArray contents;
    if (!readPrivateFile(m_StorePath, &contents, error))
        return false;
    const QString folder = QFileInfo(m_StorePath).absolutePath();
    if (!contents.isEmpty() && !QFile::exists(keyFilePath(KeyStorage::CredentialsKey, folder))) {
        *error = QStringLiteral("the key of the credential store ") + m_StorePath
            + QStringLiteral(" is missing");
        return false;
    }
    m_Key = loadOrCreateKey(KeyStorage::CredentialsKey, folder, error);
    if (m_Key.isEmpty())
        return false;
    if (contents.isEmpty())
        return true;
    QByteArray plain;
    if (!contents.startsWith(s_StoreMagic)
        || !decrypt(m_Key, contents.mid(s_StoreMagic.size()), s_StoreMagic, &plain)) {
        *error = QStringLiteral("the credential store ") + m_StorePath
            + QStringLiteral(" is corrupt or was sealed with another key");
        return false;
    }
    const QJsonDocument document = QJsonDocument::fromJson(plain);
    if (!document.isObject()) {
        *error = QStringLiteral("the credential store ") + m_StorePath
            + QStringLiteral(" holds no credentials");
        return false;
    }
    m_Passwords = document.object().value(s_PasswordsKey).toObject();
    return true;
}

bool CredentialStore::openData(QString *error)
{
    QByteArray contents;
    if (!readPrivateFile(m_DataPath, &contents, error))
        return false;
    if (contents.isEmpty()) {
        m_Data = QJsonObject{{QStringLiteral("version"), 1}};
        return saveData();
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(contents, &parseError);
    if (!document.isObject()) {
        *error = QStringLiteral("the credential data ") + m_DataPath
            + QStringLiteral(" is corrupt: ") + parseError.errorString();
        return false;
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
