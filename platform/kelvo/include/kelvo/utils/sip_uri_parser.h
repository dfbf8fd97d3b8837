#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QString>

namespace Kelvo {
namespace Utils {

// Reads the SIP identities calls carry, in the forms "sip:user@host",
// "<sip:user@host;params>" and "\"Display Name\" <sip:user@host>".
class KELVO_EXPORT SipUriParser
{
public:
    // The quoted or bare text before the angle brackets; empty without one.
    static QString displayName(const QString &uri);
    // The user part of the address (a name or a number); empty for text
    // that is no SIP URI.
    static QString userName(const QString &uri);
    // The address alone, "sip:user@host" with the host in lower case, as
    // contacts are looked up by; empty for text that is no SIP URI.
    static QString matchableUri(const QString &uri);
    // The name a person reads for a URI: its display name, else its user
    // part; text that is no SIP URI comes back trimmed.
    static QString displayNameFromUri(const QString &uri);
};

} // namespace Utils
} // namespace Kelvo
