/*
 * Logs usage events and passes screen views to the server link found for the client; without a
 * link the hit is only logged. The one shared helper also remembers the language and the last
 * screen.
 */
#include "kelvo/utils/google_analytics_helper.h"

#include "link/requests.h"
#include "link/server_link.h"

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

void GoogleAnalyticsHelper::screenviewHit(const QString &name, const QObject *client)
{
    LOG_DEBUG << "Usage statistics: screen view " << name;
    // The two communication screens are sent like the others but do not replace the remembered
    // screen.
    if (name != QLatin1String("Tab Communication") && name != QLatin1String("Communication Window"))
        m_LastSelectedScreen = name;
    if (Link::ServerLink *server = Link::ServerLink::of(client))
        server->send(client, Link::Requests::ScreenView{name});
}

} // namespace Utils
} // namespace Kelvo
