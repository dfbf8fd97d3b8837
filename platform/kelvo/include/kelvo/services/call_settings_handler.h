#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QPointer>

namespace Kelvo {
namespace Link {
class ServerLink;
}
namespace Services {

class CallSettingsObject;

// The server-side call services of the signed-in user (forwarding, do not
// disturb ...), reached through the HTTP services interface. servicesReady
// follows every time the server has delivered the list of services.
class KELVO_EXPORT CallSettingsHandler : public QObject
{
    Q_OBJECT
public:
    CallSettingsHandler(Link::ServerLink *link, QObject *parent);

    // Asks the server for the user's call services; servicesReady follows.
    void fetchServices();
    // The services have arrived at least once.
    bool isReady() const { return m_Ready; }
    // Null when the account lacks the service of that type.
    CallSettingsObject *getCallSettingsObject(int type) const { return m_Objects.value(type); }

signals:
    void servicesReady();

private:
    QMap<int, CallSettingsObject *> m_Objects;
    bool m_Ready = false;
    QPointer<Link::ServerLink> m_Link;
};

} // namespace Services
} // namespace Kelvo
