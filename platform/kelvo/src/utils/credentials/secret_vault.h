#pragma once

#include <QtCore/QJsonObject>
#include <QtCore/QString>

namespace Kelvo {
namespace Utils {
namespace Credentials {

// Where the remembered passwords of the credential store are kept: all of
// them as one JSON object {user: password}.
class SecretVault
{
public:
    virtual ~SecretVault() = default;
    // For the log: where the passwords are.
    virtual QString description() const = 0;
    virtual QJsonObject passwords() const = 0;
    virtual bool save(const QJsonObject &passwords) = 0;
};

} // namespace Credentials
} // namespace Utils
} // namespace Kelvo
