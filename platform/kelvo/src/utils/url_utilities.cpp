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

} // namespace Utils
} // namespace Kelvo
