#include "kelvo/utils/phone_number_parser.h"

#include <QtCore/QRegularExpression>

namespace Kelvo {
namespace Utils {

namespace {

const QLatin1String s_SipScheme("sip:");

// A user part and a host without blanks, as in "bob@example.test".
bool isBareSipAddress(const QString &text)
{
    static const QRegularExpression address(QStringLiteral("^[^@\\s:]+@[^@\\s]+$"));
    return address.match(text).hasMatch();
}

} // namespace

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

bool PhoneNumberParser::isValidPhoneNumber(const QString &text)
{
    static const QRegularExpression number(
        QStringLiteral("^[0-9+*#,\\s().\\-]*[0-9][0-9+*#,\\s().\\-]*$"));
    return number.match(text.trimmed()).hasMatch();
}

QString PhoneNumberParser::getCallableAddress(const QString &text)
{
    const QString trimmed = text.trimmed();
    // The scheme is written in lower case, so that callers can tell it by its letters.
    const QString sipAddress = trimmed.startsWith(s_SipScheme, Qt::CaseInsensitive)
        ? trimmed.mid(s_SipScheme.size())
        : trimmed;
    if (isBareSipAddress(sipAddress))
        return s_SipScheme + sipAddress;
    if (sipAddress.size() != trimmed.size())
        return QString();
    return isValidPhoneNumber(trimmed) ? trimmed : QString();
}

QString PhoneNumberParser::addressKey(const QString &address)
{
    return isValidPhoneNumber(address) ? normalizePhoneNumber(address)
                                       : address.trimmed().toLower();
}

} // namespace Utils
} // namespace Kelvo
