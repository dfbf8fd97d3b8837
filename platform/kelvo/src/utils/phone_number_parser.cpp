#include "kelvo/utils/phone_number_parser.h"

#include <QtCore/QRegularExpression>

#include <phonenumbers/phonenumberutil.h>

#include <set>
#include <string>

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

using i18n::phonenumbers::PhoneNumberUtil;

// The plan's metadata is read on the first call (a few milliseconds); the
// instance is made once for all threads and only read afterwards.
const PhoneNumberUtil &numberPlan()
{
    return *PhoneNumberUtil::GetInstance();
}

// A number followed by its extension: "x", "ext", "ext." or ";ext=" and digits.
bool hasWrittenExtension(const QString &text)
{
    static const QRegularExpression extension(
        QStringLiteral("^[0-9+\\s().\\-]*[0-9][0-9\\s().\\-]*(?:x|ext\\.?|;ext=)\\s*[0-9]+$"),
        QRegularExpression::CaseInsensitiveOption);
    return extension.match(text).hasMatch();
}

// Star codes, DTMF and pauses make a dial string, not a number of the plan.
bool isDialString(const QString &text)
{
    return text.contains(QLatin1Char('*')) || text.contains(QLatin1Char('#'))
        || text.contains(QLatin1Char(','));
}

// The E.164 form of number (";ext=" and the extension added), or empty when
// the plan does not read it as a valid number in region.
QString internationalForm(const QString &number, const QString &region)
{
    const PhoneNumberUtil &plan = numberPlan();
    i18n::phonenumbers::PhoneNumber parsed;
    const std::string regionCode = region.isEmpty() ? std::string("ZZ") : region.toStdString();
    if (plan.Parse(number.toStdString(), regionCode, &parsed) != PhoneNumberUtil::NO_PARSING_ERROR
        || !plan.IsValidNumber(parsed))
        return QString();
    std::string formatted;
    plan.Format(parsed, PhoneNumberUtil::E164, &formatted);
    QString form = QString::fromStdString(formatted);
    if (parsed.has_extension())
        form += QLatin1String(";ext=") + QString::fromStdString(parsed.extension());
    return form;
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

QString PhoneNumberParser::addressKey(const QString &address, const QString &region)
{
    const QString trimmed = address.trimmed();
    const bool number = isValidPhoneNumber(trimmed);
    if ((number || hasWrittenExtension(trimmed)) && !isDialString(trimmed)) {
        const QString international = internationalForm(trimmed, region);
        if (!international.isEmpty())
            return international;
    }
    return number ? normalizePhoneNumber(trimmed) : trimmed.toLower();
}

bool PhoneNumberParser::isKnownRegion(const QString &region)
{
    static const QRegularExpression code(QStringLiteral("^[A-Z]{2}$"));
    if (!code.match(region).hasMatch())
        return false;
    std::set<std::string> regions;
    numberPlan().GetSupportedRegions(&regions);
    return regions.count(region.toStdString()) > 0;
}

} // namespace Utils
} // namespace Kelvo
