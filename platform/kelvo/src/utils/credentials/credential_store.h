#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QJsonObject>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace Kelvo {
namespace Utils {
namespace Credentials {

// The two credential files of the client, both owner-only (0600):
// - the store: "KVCS", format byte 1, then AES-256-GCM of a JSON object
//   {"passwords": {user: password}} under the per-user credentials key, whose
//   key file lies beside the store;
// - the data: plain JSON {"version": 1, "lastUser": ..., "users": [...]}, no secrets.
// An empty or missing file is a new one; the key is made with the first
// store saved, the data file written with the first sign-in recorded. A
// damaged file (unreadable, garbage, sealed with another or a lost key, not
// a JSON object) is kept aside as "<file>.corrupt" and replaced by an empty
// one: the user signs in again and loses nothing else.
class CredentialStore
{
public:
    // False with error set only when a damaged file cannot be set aside.
    bool open(const QString &storePath, const QString &dataPath, QString *error);
    // The files that open() found damaged and set aside, by their old paths.
    QStringList setAsideFiles() const { return m_SetAside; }

    QString lastUser() const;
    QStringList userNames() const;
    QString password(const QString &user) const;

    // Records a signed-in user; keeps the password only when remember is true.
    bool recordSignIn(const QString &user, const QString &password, bool remember);

private:
    QString keyPath() const;
    bool openStore(QString *error);
    bool openKey(const QString &keyPath, QString *error);
    bool openData(QString *error);
    // Reads a file, setting it aside (and starting it empty) when it cannot be read.
    bool readOrSetAside(const QString &path, QByteArray *contents, QString *error);
    bool setAside(const QString &path, const QString &reason, QString *error);
    bool setStoreAside(const QString &reason, QString *error);
    bool saveStore();
    bool saveData();

    QString m_StorePath;
    QString m_DataPath;
    QByteArray m_Key;
    QJsonObject m_Passwords;
    QJsonObject m_Data;
    QStringList m_SetAside;
};

} // namespace Credentials
} // namespace Utils
} // namespace Kelvo
