#pragma once

#include "secret_vault.h"

#include <QtCore/QByteArray>
#include <QtCore/QJsonObject>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

namespace Kelvo {
namespace Utils {
namespace Credentials {

// The credentials of the client:
// - the data: plain JSON {"version": 1, "lastUser": ..., "users": [...]} in an
//   owner-only (0600) file, no secrets; written with the first sign-in recorded;
// - the remembered passwords: in the desktop's Secret Service when one
//   answers, else in the encrypted store file (FileVault). Passwords a store
//   file holds move to the Secret Service once one answers, and the file and
//   its key are removed.
// A damaged data or store file is kept aside as "<file>.corrupt" and replaced
// by an empty one: the user signs in again and loses nothing else.
class CredentialStore
{
public:
    // Where the passwords are kept.
    enum class Keeping { Automatic, FileOnly };

    CredentialStore();
    ~CredentialStore();

    // False with error set only when a damaged file cannot be set aside.
    bool open(const QString &storePath, const QString &dataPath, QString *error,
              Keeping keeping = Keeping::Automatic);
    // The files that open() found damaged and set aside, by their old paths.
    QStringList setAsideFiles() const { return m_SetAside; }
    // For the log and the tests: where the passwords are kept.
    QString passwordsKeptIn() const;

    QString lastUser() const;
    QStringList userNames() const;
    QString password(const QString &user) const;

    // Records a signed-in user; keeps the password only when remember is true.
    bool recordSignIn(const QString &user, const QString &password, bool remember);

private:
    bool openVault(Keeping keeping, QString *error);
    bool moveFileIntoKeyring(QString *error);
    bool openData(QString *error);
    bool saveData();

    QString m_StorePath;
    QString m_DataPath;
    std::unique_ptr<SecretVault> m_Vault;
    QJsonObject m_Data;
    QStringList m_SetAside;
};

} // namespace Credentials
} // namespace Utils
} // namespace Kelvo
