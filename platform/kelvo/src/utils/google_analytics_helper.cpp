#include "kelvo/utils/google_analytics_helper.h"

#include <quor/apache_logger.h>

namespace Kelvo {
namespace Utils {

GoogleAnalyticsHelper *GoogleAnalyticsHelper::getInstance()
{
    static GoogleAnalyticsHelper helper;
    return &helper;
}

void GoogleAnalyticsHelper::setApplicationLanguage(const QString &language)
{
    m_ApplicationLanguage = language;
    LOG_DEBUG << "Usage statistics: application language " << language;
}

} // namespace Utils
} // namespace Kelvo
