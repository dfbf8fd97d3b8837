#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QString>

namespace Kelvo {
namespace Utils {

// Brings dialled and stored numbers to one form so they can be compared.
class KELVO_EXPORT PhoneNumberParser
{
public:
    // The digits, "*" and "#" of the number, with a leading "+" kept; white
    // space, brackets, dots and dashes are dropped.
    static QString normalizePhoneNumber(const QString &number);
    // Whether text is a number as people write it: at least one digit, and
    // besides digits only "+", "*", "#", ",", white space, brackets, dots
    // and dashes.
    static bool isValidPhoneNumber(const QString &text);
    // What a call to text dials: a SIP address with the scheme "sip:" (in
    // lower case, added to a bare "user@host"), a number as written
    // (trimmed), or empty for anything else (a name, letters).
    static QString getCallableAddress(const QString &text);
    // The form an address is looked up by: a number normalised, so that
    // "+4722401000" finds "+47 22 40 10 00", anything else in lower case.
    static QString addressKey(const QString &address);
};

} // namespace Utils
} // namespace Kelvo
