/*
 * Supplies a link pattern for searching text, fixed limits for length and port, and a check for
 * web addresses.
 */
#include "kelvo/utils/url_utilities.h"

namespace Kelvo {
namespace Utils {

const QRegularExpression &URLUtilities::getUrlMatcher()
{
    static const QRegularExpression matcher(
        QStringLiteral("\\b(?:(?:https?|ftp)://|www\\.)[^\\s<>\"]+"),
        QRegularExpression::CaseInsensitiveOption);
    return matcher;
}

int URLUtilities::getURLMaxLength()
{
    return 2048;
}

int URLUtilities::getPortMaxValue()
{
    return 65535;
}

bool URLUtilities::validateURL(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

} // namespace Utils
} // namespace Kelvo
