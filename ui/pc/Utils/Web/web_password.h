#pragma once

#include <QtCore/QString>

namespace Kelvo {
namespace Utils {
namespace Credentials {
class CredentialsManager;
}
} // namespace Utils
} // namespace Kelvo

namespace Utils {

// The user's password as a configured web address asks for it with
// "%(Password)" (in any case): Base64 of its Latin-1 bytes (of its UTF-8
// bytes when it has characters outside Latin-1), percent-encoded so that it
// survives inside a query. It is put only into https or loopback addresses
// and is masked in the log.
class WebPassword
{
public:
    // Empty unless the template asks for the password and the credentials hold it.
    static WebPassword
    forTemplate(const QString &urlTemplate,
                const Kelvo::Utils::Credentials::CredentialsManager *credentials);
    static QString encode(const QString &password);

    // Replaces every "%(Password)" of address: with the password when the
    // address may carry it, else with nothing.
    void fillIn(QString &address) const;

private:
    static bool mayCarryPassword(const QString &address);

    QString m_Encoded;
};

} // namespace Utils
