#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QString>

namespace Kelvo {
namespace Configuration {
class Config;
}
namespace Contacts {
class Contacts;
}
namespace Utils {

// The placeholders of the operator's configured web addresses:
// "%(FirstName)", "%(LastName)", "%(Email)", "%(Extension)" and "%(Phone)"
// stand for the signed-in user's own contact data, "%(Language)" for the
// interface language and "%(QLToken)" for a one-time server login token.
// Names are compared without regard to case; values are percent-encoded.
class KELVO_EXPORT WebButtonHelper
{
public:
    static bool containsContactToken(const QString &address);
    static bool containsQLToken(const QString &address);
    // Replaces every known placeholder of address in place.
    static void resolveUrl(const Contacts::Contacts *contacts, const Configuration::Config *config,
                           QString &address, const QString &language, const QString &token);
};

} // namespace Utils
} // namespace Kelvo
