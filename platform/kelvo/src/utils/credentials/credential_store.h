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
// An empty or missing file is a new one.
class CredentialStore
{
public:
    // False with error set when a file is unreadable, corrupt or not ours.
    bool open(const QString &storePath, const QString &dataPath, QString *error);

    QString lastUser() const;
    QStringList userNames() const;
    QString password(const QString &user) const;

    // Records a signed-in user; keeps the password only when remember is true.
    bool recordSignIn(const QString &user, const QString &password, bool remember);

private:
    bool openStore(QString *error);
    bool openData(QString *error);
    bool saveStore();
    bool saveData();

    QString m_StorePath;
    QString m_DataPath;
    QByteArray m_Key;
    QJsonObject m_Passwords;
    QJsonObject m_Data;
};

} // namespace Credentials
} // namespace Utils
} // namespace Kelvo
