/*
 * Decides which addresses may go to the desktop's browser and which a web view may load, and
 * shortens addresses for display. isWebPage() is the shared test behind both open() overloads and
 * mayLoadInView(); a refusal is logged and returned as false.
 */
#include "external_link.h"

#include <quor/apache_logger.h>

#include <QtGui/QDesktopServices>

namespace Utils {

namespace {

// A scheme is letters, digits, "+", "-" and "." (QUrl checks it), so it is
// safe to log; an empty one is named as such.
QString schemeForLog(const QUrl &url)
{
    return url.scheme().isEmpty() ? QStringLiteral("(none)") : url.scheme();
}

} // namespace

bool ExternalLink::isWebPage(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

bool ExternalLink::open(const QUrl &url)
{
    if (!isWebPage(url)) {
        LOG_WARNING << "Refused to open a link outside the program, its scheme is not allowed: "
                    << schemeForLog(url);
        return false;
    }
    return QDesktopServices::openUrl(url);
}

bool ExternalLink::open(const QString &address)
{
    // Tolerant parsing mends small slips such as spaces but adds no scheme, so an address typed
    // without one is refused.
    return open(QUrl(address.trimmed(), QUrl::TolerantMode));
}

bool ExternalLink::mayLoadInView(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    if (isWebPage(url) || scheme == QLatin1String("about") || scheme == QLatin1String("data")
        || scheme == QLatin1String("blob"))
        return true;
    LOG_WARNING << "Refused to load a link in a web view, its scheme is not allowed: "
                << schemeForLog(url);
    return false;
}

QString ExternalLink::origin(const QUrl &url)
{
    // An address without a host yields just its scheme, such as "data:", or "(none):" when it has
    // none.
    if (!url.isValid() || url.host().isEmpty())
        return schemeForLog(url) + QLatin1Char(':');
    return url
        .adjusted(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery
                  | QUrl::RemoveFragment)
        .toString();
}

} // namespace Utils
