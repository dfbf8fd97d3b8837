/*
 * Gives every link the same object name and finds it again by walking up the QObject parents of a
 * client object. It also keeps the latest camera report and turns proxy credentials into an
 * ordinary catalogue request.
 */
#include "link/server_link.h"

#include "link/requests.h"

#include <quor/apache_logger.h>

#include <QtNetwork/QAuthenticator>
#include <QtNetwork/QNetworkProxy>

namespace Kelvo {
namespace Link {

namespace {

// The name by which a client's link is found among its children.
const QString s_LinkName = QStringLiteral("KelvoServerLink");

} // namespace

ServerLink::ServerLink(QObject *parent)
    : QObject(parent)
{
    setObjectName(s_LinkName);
}

ServerLink *ServerLink::of(const QObject *object)
{
    // The nearest level wins: an object that is itself a link is returned at once, otherwise its
    // direct children are searched. Deeper children are left out, so a link further down the tree
    // is not picked up.
    for (const QObject *o = object; o; o = o->parent()) {
        if (auto *link = qobject_cast<const ServerLink *>(o))
            return const_cast<ServerLink *>(link);
        if (auto *link = o->findChild<ServerLink *>(s_LinkName, Qt::FindDirectChildrenOnly))
            return link;
    }
    const char *name = object ? object->metaObject()->className() : "An object";
    LOG_WARNING << name << " belongs to no client: its requests fail";
    return nullptr;
}

ServerLink::~ServerLink() = default;

void ServerLink::reportVideoDevice(bool available)
{
    // Stored before the signal, so a slot that reads reportedVideoDevice() gets the new value.
    m_ReportedVideoDevice = available;
    emit videoDeviceAvailable(available);
}

void ServerLink::handBackProxyCredentials(const QObject *requester, const QNetworkProxy &proxy,
                                          const QAuthenticator &authenticator)
{
    Requests::ProxyCredentials request;
    request.host = proxy.hostName();
    request.port = proxy.port();
    request.username = authenticator.user();
    request.password = authenticator.password();
    send(requester, request);
}

} // namespace Link
} // namespace Kelvo
