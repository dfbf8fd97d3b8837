/*
 * Spreads requests over several back-ends and gathers their events into one link. A request is
 * looked up by its wire name and handed on with the caller's handler, while events come back
 * through connections made when a back-end is set. Back-ends must be set before requests are sent,
 * because a request that finds none fails with Unreachable.
 */
#include "link/routing_link.h"

#include <quor/apache_logger.h>

#include <QtCore/QMetaMethod>

namespace Kelvo {
namespace Link {

RoutingLink::RoutingLink(QObject *parent)
    : ServerLink(parent)
{ }

void RoutingLink::setDefaultLink(ServerLink *link)
{
    m_Default = link;
    relayEvents(link);
}

void RoutingLink::route(const QSet<QString> &family, ServerLink *link)
{
    // insert() replaces, so a name claimed by two families belongs to the one routed last.
    for (const QString &request : family)
        m_Routes.insert(request, link);
    relayEvents(link);
}

void RoutingLink::send(const QObject *receiver, const QString &request, const QJsonObject &args,
                       ReplyHandler onReply)
{
    if (ServerLink *link = linkFor(request)) {
        link->send(receiver, request, args, std::move(onReply));
        return;
    }
    if (onReply)
        onReply(Reply::failure(Unreachable, QStringLiteral("No back-end")));
}

ServerLink::Reply RoutingLink::sendNow(const QString &request, const QJsonObject &args)
{
    ServerLink *link = linkFor(request);
    return link ? link->sendNow(request, args)
                : Reply::failure(Unreachable, QStringLiteral("No back-end"));
}

ServerLink *RoutingLink::linkFor(const QString &request) const
{
    // The default serves only names missing from the table: a routed name whose back-end was
    // destroyed yields null, not the default.
    ServerLink *link = m_Routes.value(request, m_Default);
    if (!link)
        LOG_ERROR << "No back-end for " << request;
    return link;
}

// Every signal the seam declares is relayed as it is, but the camera report,
// which this link keeps for the watchers made later.
void RoutingLink::relayEvents(ServerLink *from)
{
    if (!from)
        return;
    const QMetaObject &seam = ServerLink::staticMetaObject;
    const QMetaMethod camera = QMetaMethod::fromSignal(&ServerLink::videoDeviceAvailable);
    // Starting at methodOffset() leaves out the signals of QObject, such as destroyed(), which
    // would otherwise be passed on as this link's own.
    for (int index = seam.methodOffset(); index < seam.methodCount(); ++index) {
        const QMetaMethod signal = seam.method(index);
        if (signal.methodType() == QMetaMethod::Signal && signal != camera)
            connect(from, signal, this, signal);
    }
    connect(from, &ServerLink::videoDeviceAvailable, this, &RoutingLink::reportVideoDevice);
}

} // namespace Link
} // namespace Kelvo
