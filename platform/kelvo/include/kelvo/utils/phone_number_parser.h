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
    // The form an address is looked up by. A number that is valid in its
    // plan, read in region (ISO 3166 alpha-2 such as "NO"; empty when not
    // known, then only numbers with "+" are read), is its E.164 form with
    // ";ext=" and the extension when one is written ("x", "ext."), so that in
    // Norway "22 40 10 02", "0047 22401002" and "+47 22 40 10 02" are one;
    // short numbers, emergency numbers, star codes and anything else that
    // is not such a number are normalised as above. A SIP address, chat
    // address or name is only put in lower case. The number plan is loaded
    // on first use; any thread may call this.
    static QString addressKey(const QString &address, const QString &region);
    // Whether numbers can be read in region (an upper-case ISO 3166
    // alpha-2 code that the number plan knows).
    static bool isKnownRegion(const QString &region);
};

} // namespace Utils
} // namespace Kelvo
