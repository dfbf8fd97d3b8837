#pragma once

#include "kelvo/kelvo_export.h"
#include "kelvo/utils/location_info.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

namespace Kelvo {
namespace Link {
class ServerLink;
}
namespace Controllers {

// Where the server says the user is: the location its SOAP action determined
// from the user's network, and the location last published for the user over
// XMPP (which may hold one the user typed). A child of its session, present
// with chat and presence.
class KELVO_EXPORT LocationHandler : public QObject
{
    Q_OBJECT
public:
    LocationHandler(Link::ServerLink *link, QObject *parent);

signals:
    void soapActionLocationReceived(Kelvo::Utils::Location::Info info);
    void pubsubLocationReceived(Kelvo::Utils::Location::Info info);

private:
    void onLocationReceived(const QString &source, const QJsonObject &location);
    QPointer<Link::ServerLink> m_Link;
};

} // namespace Controllers
} // namespace Kelvo
