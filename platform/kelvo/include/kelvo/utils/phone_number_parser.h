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
};

} // namespace Utils
} // namespace Kelvo
