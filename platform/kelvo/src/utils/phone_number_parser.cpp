#include "kelvo/utils/phone_number_parser.h"

namespace Kelvo {
namespace Utils {

QString PhoneNumberParser::normalizePhoneNumber(const QString &number)
{
    const QString trimmed = number.trimmed();
    QString normalized;
    normalized.reserve(trimmed.size());
    if (trimmed.startsWith(QLatin1Char('+')))
        normalized.append(QLatin1Char('+'));
    for (const QChar c : trimmed) {
        if (c.isDigit() || c == QLatin1Char('*') || c == QLatin1Char('#'))
            normalized.append(c);
    }
    return normalized;
}

} // namespace Utils
} // namespace Kelvo
