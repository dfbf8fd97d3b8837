/*
 * Connects objects of the client with the simulated server and wraps a few common exchanges with
 * it. A requester finds its link by climbing the tree of QObject parents, so it needs a parent
 * chain that reaches the link or the link's parent. The wrappers rest on send() and sendNow().
 */
#include "server_link.h"

#include <quor/apache_logger.h>

#include <QtNetwork/QAuthenticator>
#include <QtNetwork/QNetworkProxy>

namespace Kelvo {
namespace Sim {

namespace {

// The name by which a client's link is found among its children.
const QString s_LinkName = QStringLiteral("KelvoSimServer");

} // namespace

ServerLink::ServerLink(QObject *parent)
    : QObject(parent)
{
    setObjectName(s_LinkName);
}

ServerLink::~ServerLink() = default;

ServerLink *ServerLink::of(const QObject *object)
{
    for (const QObject *o = object; o; o = o->parent()) {
        if (auto *link = qobject_cast<const ServerLink *>(o))
            return const_cast<ServerLink *>(link);
        // Looks at direct children only: a deeper search from a high parent could find a link that
        // belongs to another branch.
        if (auto *link = o->findChild<ServerLink *>(s_LinkName, Qt::FindDirectChildrenOnly))
            return link;
    }
    const char *name = object ? object->metaObject()->className() : "An object";
    LOG_WARNING << name << " belongs to no client: its requests fail";
    return nullptr;
}

void ServerLink::reportVideoDevice(bool available)
{
    // Stored before the signal, so a slot that reads the state sees the new value.
    m_ReportedVideoDevice = available;
    emit videoDeviceAvailable(available);
}

QJsonValue ServerLink::fetchNow(const QString &request, const QString &field,
                                const QJsonObject &args)
{
    const Reply reply = sendNow(request, args);
    // A failed request and a reply without the field both give Undefined.
    return reply.ok() ? reply.result.value(field) : QJsonValue(QJsonValue::Undefined);
}

void ServerLink::handBackProxyCredentials(const QObject *requester, const QNetworkProxy &proxy,
                                          const QAuthenticator &authenticator)
{
    send(requester, QStringLiteral("proxyCredentials"),
         {{QStringLiteral("host"), proxy.hostName()},
          {QStringLiteral("port"), proxy.port()},
          {QStringLiteral("username"), authenticator.user()},
          {QStringLiteral("password"), authenticator.password()}});
}

} // namespace Sim
} // namespace Kelvo
