#include "kelvo/sessions/sub_session.h"

#include "../sim/server.h"
#include "../utils/enum_key.h"

#include <quor/apache_logger.h>

namespace Kelvo {
namespace Sessions {

SubSession::SubSession(Type type, const QString &host, bool enabled, QObject *parent)
    : QObject(parent)
    , m_Type(type)
    , m_Host(host)
    , m_Enabled(enabled)
{ }

QString SubSession::enumToString(State state)
{
    return Utils::enumKey(state);
}

QString SubSession::enumToString(Type type)
{
    return Utils::enumKey(type);
}

void SubSession::start()
{
    if (!m_Enabled) {
        LOG_INFO << enumToString(m_Type) << " sub-session is not enabled; not started";
        return;
    }
    if (m_Started)
        return;
    Sim::Server *server = Sim::Server::of(this);
    if (!server) {
        LOG_ERROR << enumToString(m_Type) << " sub-session cannot start: no server";
        setState(Failed);
        return;
    }
    m_Started = true;
    setState(Connecting);
    server->send(this, QStringLiteral("startSubSession"), args(),
                 [this](const Sim::Server::Reply &reply) {
                     if (m_Started)
                         setState(reply.ok() ? Connected : Failed);
                 });
}

void SubSession::setConnectionLost(bool lost)
{
    if (!m_Started)
        return;
    m_Reconnecting = lost;
    setState(lost ? Failed : Connected);
    if (lost)
        setState(Connecting);
}

void SubSession::stop()
{
    if (!m_Started)
        return;
    m_Started = false;
    setState(Disconnecting);
    Sim::Server *server = Sim::Server::of(this);
    if (!server) {
        setState(Idle);
        return;
    }
    server->send(this, QStringLiteral("stopSubSession"), args(),
                 [this](const Sim::Server::Reply &) {
                     if (!m_Started)
                         setState(Idle);
                 });
}

void SubSession::updateServiceDiscoveryRecordTypes()
{
    if (Sim::Server *server = Sim::Server::of(this))
        server->send(this, QStringLiteral("updateServiceDiscovery"), args());
    else
        LOG_ERROR << "Service discovery not updated: no server";
}

void SubSession::setState(State state)
{
    if (m_State == state)
        return;
    LOG_INFO << enumToString(m_Type) << " sub-session state: " << enumToString(state);
    m_State = state;
    emit stateChanged(this, state);
}

QJsonObject SubSession::args() const
{
    return {{QStringLiteral("type"), enumToString(m_Type)}, {QStringLiteral("host"), m_Host}};
}

} // namespace Sessions
} // namespace Kelvo
