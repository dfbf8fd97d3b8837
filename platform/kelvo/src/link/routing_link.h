#pragma once

#include "link/server_link.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QSet>

namespace Kelvo {
namespace Link {

// A link over other links: the requests of a family (named by their wire
// names) go to the back-end that serves that family, every other request to
// the default back-end (the simulated server). The events of every back-end
// reach the client objects as this link's own. GUI thread only.
class RoutingLink : public ServerLink
{
    Q_OBJECT
public:
    explicit RoutingLink(QObject *parent = nullptr);

    // The back-end of every request no family claims; its events are relayed.
    void setDefaultLink(ServerLink *link);
    // The back-end of the requests named in family; its events are relayed.
    void route(const QSet<QString> &family, ServerLink *link);

    using ServerLink::send;
    using ServerLink::sendNow;

protected:
    void send(const QObject *receiver, const QString &request, const QJsonObject &args = {},
              ReplyHandler onReply = {}) override;
    Reply sendNow(const QString &request, const QJsonObject &args = {}) override;

private:
    // The back-end of request; null (logged) when there is none.
    ServerLink *linkFor(const QString &request) const;
    void relayEvents(ServerLink *from);

    QPointer<ServerLink> m_Default;
    QHash<QString, QPointer<ServerLink>> m_Routes;
};

} // namespace Link
} // namespace Kelvo
