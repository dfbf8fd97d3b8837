#pragma once

#include "secret_vault.h"

#include <memory>

namespace Kelvo {
namespace Utils {
namespace Credentials {

// The remembered passwords as one item of the desktop's Secret Service
// (through QtKeychain), named by the application and the store's path, so
// that two profiles of one user keep theirs apart. The keyring answers on a
// thread of its own; each call waits for its answer, at most AnswerTimeoutMs
// (a locked keyring may be asking the user to unlock it), without running the
// caller's event loop.
class KeyringVault : public SecretVault
{
public:
    static constexpr int AnswerTimeoutMs = 5000;

    // The vault when a Secret Service answers; null (why in reason) when
    // none does, or it refuses access.
    static std::unique_ptr<KeyringVault> open(const QString &storePath, QString *reason);

    QString description() const override;
    QJsonObject passwords() const override { return m_Passwords; }
    bool save(const QJsonObject &passwords) override;

private:
    explicit KeyringVault(const QString &key);

    QString m_Key;
    QJsonObject m_Passwords;
};

} // namespace Credentials
} // namespace Utils
} // namespace Kelvo
