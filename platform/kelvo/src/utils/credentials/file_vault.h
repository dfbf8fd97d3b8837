#pragma once

#include "secret_vault.h"

#include <QtCore/QByteArray>
#include <QtCore/QStringList>

#include <memory>

namespace Kelvo {
namespace Utils {
namespace Credentials {

// The remembered passwords in an owner-only (0600) file: "KVCS", format
// byte 1, then AES-256-GCM of {"passwords": {user: password}} under the
// per-user credentials key, whose key file lies beside it. This keeps the
// passwords from other users of the machine, not from the user's own
// programs. An empty or missing file is a new one; the key is made with the
// first save. A damaged file (unreadable, garbage, sealed with another or a
// lost key, not a JSON object) is kept aside as "<file>.corrupt" and
// replaced by an empty one.
class FileVault : public SecretVault
{
public:
    // Null with error set only when a damaged file cannot be set aside; the
    // files set aside are added to setAside.
    static std::unique_ptr<FileVault> open(const QString &path, QStringList *setAside,
                                           QString *error);
    // Whether the file holds anything (a store that was ever saved).
    static bool holdsAnything(const QString &path);

    QString description() const override;
    QJsonObject passwords() const override { return m_Passwords; }
    bool save(const QJsonObject &passwords) override;
    // Removes the file and its key: the passwords live elsewhere now.
    bool remove();

private:
    explicit FileVault(const QString &path, QStringList *setAside);

    QString keyPath() const;
    bool load(QString *error);
    bool openKey(const QString &keyPath, QString *error);

    QString m_Path;
    QStringList *m_SetAside;
    QByteArray m_Key;
    QJsonObject m_Passwords;
};

} // namespace Credentials
} // namespace Utils
} // namespace Kelvo
