#include "kelvo/sessions/sub_session.h"

#include "../sim/server.h"

#include <quor/apache_logger.h>

#include <QtCore/QMetaEnum>

namespace Kelvo {
namespace Sessions {

namespace {

template<typename E>
QString keyOf(E value)
{
    const char *key = QMetaEnum::fromType<E>().valueToKey(value);
    return key ? QString::fromLatin1(key) : QString::number(value);
}

} // namespace

SubSession::SubSession(Type type, const QString &host, bool enabled, QObject *parent)
    : QObject(parent)
    , m_Type(type)
    , m_Host(host)
    , m_Enabled(enabled)
{ }

QString SubSession::enumToString(State state)
{
    return keyOf(state);
}

QString SubSession::enumToString(Type type)
{
    return keyOf(type);
}

void SubSession::start()
{
    if (!m_Enabled) {
        LOG_INFO << enumToString(m_Type) << " sub-session is not enabled; not started";
        return;
    }
    if (m_Started)
        return;
    m_Started = true;
    record(QStringLiteral("startSubSession"));
    setState(Connecting);
    Sim::Server::instance().respond(this, [this] {
        if (m_Started)
            setState(Connected);
    });
}

void SubSession::stop()
{
    if (!m_Started)
        return;
    m_Started = false;
    record(QStringLiteral("stopSubSession"));
    setState(Disconnecting);
    Sim::Server::instance().respond(this, [this] {
        if (!m_Started)
            setState(Idle);
    });
}

void SubSession::updateServiceDiscoveryRecordTypes()
{
    record(QStringLiteral("updateServiceDiscovery"));
}

void SubSession::setState(State state)
{
    if (m_State == state)
        return;
    LOG_INFO << enumToString(m_Type) << " sub-session state: " << enumToString(state);
    m_State = state;
    emit stateChanged(this, state);
}

void SubSession::record(const QString &request) const
{
    Sim::Server::instance().record(
        request,
        {{QStringLiteral("type"), enumToString(m_Type)}, {QStringLiteral("host"), m_Host}});
}

} // namespace Sessions
} // namespace Kelvo
