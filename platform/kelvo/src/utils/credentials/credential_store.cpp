/*
 * Remembers who signed in and, if asked to, their passwords. The user names live in a JSON data
 * file, the passwords in a vault, which is the system keyring where one can be opened and an
 * encrypted file otherwise. open() chooses the vault, moves passwords left in the file into the
 * keyring and then loads the data file. It must succeed before recordSignIn(), which uses the
 * vault without testing for it; the reading methods answer empty values until then.
 */
#include "credential_store.h"

#include "file_vault.h"
#include "keyring_vault.h"
#include "private_file.h"

#include <quor/apache_logger.h>
#include <quor/leftover_files.h>

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>

namespace Kelvo {
namespace Utils {
namespace Credentials {

namespace {

const QString s_LastUserKey = QStringLiteral("lastUser");
const QString s_UsersKey = QStringLiteral("users");

} // namespace

CredentialStore::CredentialStore() = default;
CredentialStore::~CredentialStore() = default;

bool CredentialStore::open(const QString &storePath, const QString &dataPath, QString *error,
                           Keeping keeping)
{
    m_StorePath = storePath;
    m_DataPath = dataPath;
    for (const QString &path : {storePath, dataPath})
        Quor::Core::LeftoverFiles::removeBeside(path);
    m_SetAside.clear();
    m_Vault.reset();
    // The vault comes first: if none opens, the data file is neither read nor set aside.
    if (!openVault(keeping, error) || !openData(error))
        return false;
    LOG_INFO << "Remembered passwords are kept in " << m_Vault->description();
    return true;
}

bool CredentialStore::openVault(Keeping keeping, QString *error)
{
    // Stands as the logged reason when the keyring is not even tried; otherwise
    // KeyringVault::open() is given it to fill in.
    QString noKeyring = QStringLiteral("only the file is used");
    if (keeping == Keeping::Automatic) {
        if (auto keyring = KeyringVault::open(m_StorePath, &noKeyring)) {
            m_Vault = std::move(keyring);
            // Once a keyring has opened there is no way back to the file: an error while moving
            // makes open() fail.
            return moveFileIntoKeyring(error);
        }
    }
    LOG_INFO << "No keyring for the remembered passwords (" << noKeyring
             << "): the encrypted file keeps them from other users of this machine only";
    m_Vault = FileVault::open(m_StorePath, &m_SetAside, error);
    return m_Vault != nullptr;
}

// Passwords of an earlier start without a keyring join the keyring's (which
// win for a user both name); the file and its key go once the keyring holds
// them. When the keyring does not take them, the file stays as it is.
bool CredentialStore::moveFileIntoKeyring(QString *error)
{
    if (!FileVault::holdsAnything(m_StorePath))
        return true;
    std::unique_ptr<FileVault> file = FileVault::open(m_StorePath, &m_SetAside, error);
    if (!file)
        return false;
    QJsonObject passwords = file->passwords();
    // Inserted over the file's entries, so the keyring wins: a file with ann=1 and bob=2 and a
    // keyring with ann=3 give ann=3 and bob=2.
    const QJsonObject kept = m_Vault->passwords();
    for (auto it = kept.begin(); it != kept.end(); ++it)
        passwords.insert(it.key(), it.value());
    // Not an error: the keyring is still the vault in use, and as the file is left alone, the next
    // open() that finds a keyring tries the move again.
    if (!m_Vault->save(passwords))
        return true;
    file->remove();
    LOG_INFO << "Moved " << file->passwords().size() + passwords.size() - kept.size()
             << " remembered passwords from the encrypted file into " << m_Vault->description();
    return true;
}

QString CredentialStore::passwordsKeptIn() const
{
    return m_Vault ? m_Vault->description() : QString();
}

bool CredentialStore::openData(QString *error)
{
    QByteArray contents;
    if (!PrivateFile::readOrReplace(m_DataPath, &contents, &m_SetAside, error))
        return false;
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(contents, &parseError);
    // Empty contents are a fresh start and are not set aside. Anything else that is not an object
    // is, even valid JSON such as "[]"; if that fails, opening fails too, so that the damaged file
    // is not overwritten by the next sign-in.
    if (!contents.isEmpty() && !document.isObject()
        && !PrivateFile::setAsideDamaged(
            m_DataPath, QStringLiteral("not a JSON object: ") + parseError.errorString(),
            &m_SetAside, error))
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

// An empty string means that no password is remembered, or that no vault is open.
QString CredentialStore::password(const QString &user) const
{
    return m_Vault ? m_Vault->passwords().value(user).toString() : QString();
}

bool CredentialStore::recordSignIn(const QString &user, const QString &password, bool remember)
{
    QStringList users = userNames();
    // Removed before it is put in front, so a name appears once and the latest user leads: ann,
    // bob becomes bob, ann when bob signs in.
    users.removeAll(user);
    users.prepend(user);
    m_Data.insert(s_LastUserKey, user);
    m_Data.insert(s_UsersKey, QJsonArray::fromStringList(users));
    // The vault takes the whole set at once, so the change is made on a copy that still holds the
    // other users' passwords. Signing in without remember drops a password kept earlier.
    QJsonObject passwords = m_Vault->passwords();
    if (remember)
        passwords.insert(user, password);
    else
        passwords.remove(user);
    // The names are written first, and if that fails the vault is left as it was. The sign-in
    // stays in m_Data either way, so lastUser() already names this user after a false.
    return saveData() && m_Vault->save(passwords);
}

// The reason for a failure goes to the log here; callers learn only that it failed.
bool CredentialStore::saveData()
{
    QString error;
    if (!PrivateFile::write(m_DataPath, QJsonDocument(m_Data).toJson(QJsonDocument::Indented),
                            &error)) {
        LOG_ERROR << "Cannot write credential file " << m_DataPath << ": " << error;
        return false;
    }
    return true;
}

} // namespace Credentials
} // namespace Utils
} // namespace Kelvo
