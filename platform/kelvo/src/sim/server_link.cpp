#include "server_link.h"

#include <quor/apache_logger.h>

#include <QtCore/QList>

#include <QtNetwork/QAuthenticator>
#include <QtNetwork/QNetworkProxy>

namespace Kelvo {
namespace Sim {

namespace {

// The name by which a client's link is found among its children.
const QString s_LinkName = QStringLiteral("KelvoSimServer");

// The links of the clients that exist, to tell whether a client is the only one.
QList<ServerLink *> &liveLinks()
{
    static QList<ServerLink *> links;
    return links;
}

} // namespace

ServerLink::ServerLink(QObject *parent)
    : QObject(parent)
{
    setObjectName(s_LinkName);
    liveLinks().append(this);
}

ServerLink::~ServerLink()
{
    liveLinks().removeAll(this);
}

ServerLink *ServerLink::of(const QObject *object)
{
    for (const QObject *o = object; o; o = o->parent()) {
        if (auto *link = qobject_cast<const ServerLink *>(o))
            return const_cast<ServerLink *>(link);
        if (auto *link = o->findChild<ServerLink *>(s_LinkName, Qt::FindDirectChildrenOnly))
            return link;
    }
    const char *name = object ? object->metaObject()->className() : "An object";
    if (liveLinks().size() == 1) {
        LOG_INFO << name << " belongs to no client: it reaches the only client's server";
        return liveLinks().constFirst();
    }
    LOG_WARNING << name << " belongs to no client: its requests fail";
    return nullptr;
}

QJsonValue ServerLink::fetchNow(const QString &request, const QString &field,
                                const QJsonObject &args)
{
    const Reply reply = sendNow(request, args);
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
