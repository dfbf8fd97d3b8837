#include "kelvo/sessions/session_manager_base.h"

#include "../sim/server.h"
#include "kelvo/communications/protocol_uri_scheme_handler.h"
#include "kelvo/configuration/config.h"

#include <quor/apache_logger.h>

namespace Kelvo {
namespace Sessions {

SessionManagerBase::SessionManagerBase(const QString &username, Configuration::Config *config,
                                       QObject *parent)
    : QObject(parent)
    , m_Username(username)
    , m_Config(config)
    , m_UriHandler(new Communications::ProtocolUriSchemeHandler(this))
{
    if (m_Config)
        m_Config->setParent(this);
}

Communications::ProtocolUriSchemeHandler *SessionManagerBase::getProtocolUriSchemeHandler() const
{
    return m_UriHandler;
}

void SessionManagerBase::setState(State state)
{
    if (m_State == state)
        return;
    m_State = state;
    emit stateChanged(state);
}

void SessionManagerBase::handleAboutToShutdown()
{
    LOG_INFO << "Desktop session ends; disconnecting " << m_Username;
    Sim::Server::instance().record(QStringLiteral("shutdown"),
                                   {{QStringLiteral("username"), m_Username}});
    setState(Disconnected);
}

} // namespace Sessions
} // namespace Kelvo
