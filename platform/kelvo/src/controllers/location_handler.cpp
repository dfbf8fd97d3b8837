/*
 * Sorts locations reported by the server link by their source: "soap" and "xmpp" each have their
 * own signal, carrying the parsed location, and other sources are dropped. Without a link nothing
 * is connected.
 */
#include "kelvo/controllers/location_handler.h"

#include "link/requests.h"
#include "link/server_link.h"

namespace Kelvo {
namespace Controllers {

LocationHandler::LocationHandler(Link::ServerLink *link, QObject *parent)
    : QObject(parent)
    , m_Link(link)
{
    if (Link::ServerLink *server = m_Link)
        connect(server, &Link::ServerLink::locationReceived, this,
                &LocationHandler::onLocationReceived);
}

void LocationHandler::onLocationReceived(const QString &source, const QJsonObject &location)
{
    if (source == QLatin1String("soap"))
        emit soapActionLocationReceived(Utils::Location::Info::fromJson(location));
    else if (source == QLatin1String("xmpp"))
        emit pubsubLocationReceived(Utils::Location::Info::fromJson(location));
}

} // namespace Controllers
} // namespace Kelvo
