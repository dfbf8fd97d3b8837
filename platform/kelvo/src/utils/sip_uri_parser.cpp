/*
 * Takes SIP and SIPS addresses apart with one shared pattern. Text that does not match gives an
 * empty string, except in displayNameFromUri, which returns it trimmed.
 */
#include "kelvo/utils/sip_uri_parser.h"

#include <QtCore/QRegularExpression>

namespace Kelvo {
namespace Utils {

namespace {

// Display name (quoted or bare), then the address with its optional brackets.
const QRegularExpression &uriPattern()
{
    static const char *const expression
        = R"re(^\s*(?:"([^"]*)"|([^<"]*?))\s*<?\s*(sips?):([^@;>\s]+)@([^;>\s]+)[^>]*>?\s*$)re";
    static const QRegularExpression pattern(QString::fromLatin1(expression),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

} // namespace

QString SipUriParser::displayName(const QString &uri)
{
    const QRegularExpressionMatch match = uriPattern().match(uri);
    if (!match.hasMatch())
        return QString();
    return (match.capturedLength(1) ? match.captured(1) : match.captured(2)).trimmed();
}

QString SipUriParser::userName(const QString &uri)
{
    const QRegularExpressionMatch match = uriPattern().match(uri);
    return match.hasMatch() ? match.captured(4) : QString();
}

QString SipUriParser::matchableUri(const QString &uri)
{
    const QRegularExpressionMatch match = uriPattern().match(uri);
    if (!match.hasMatch())
        return QString();
    return match.captured(3).toLower() + QLatin1Char(':') + match.captured(4) + QLatin1Char('@')
        + match.captured(5).toLower();
}

QString SipUriParser::displayNameFromUri(const QString &uri)
{
    if (!uriPattern().match(uri).hasMatch())
        return uri.trimmed();
    const QString name = displayName(uri);
    return name.isEmpty() ? userName(uri) : name;
}

} // namespace Utils
} // namespace Kelvo
