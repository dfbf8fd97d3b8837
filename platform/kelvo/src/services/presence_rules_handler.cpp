#include "kelvo/services/presence_rules_handler.h"

#include "../sim/server.h"
#include "kelvo/sessions/session_manager_base.h"

#include <quor/apache_logger.h>

namespace Kelvo {
namespace Services {

PresenceRulesHandler::PresenceRulesHandler(Sessions::SessionManagerBase *session, QObject *parent)
    : QObject(parent)
    , m_Session(session)
{ }

void PresenceRulesHandler::requestPresenceRules()
{
    if (!m_Session) {
        LOG_WARNING << "Presence rules requested without a session";
        setState(Failed);
        return;
    }
    Sim::Server::instance().record(QStringLiteral("requestPresenceRules"),
                                   {{QStringLiteral("username"), m_Session->getUsername()}});
    setState(Requesting);
    // The simulated world keeps no rules, so the read brings an empty set.
    Sim::Server::instance().respond(this, [this] { setState(Received); });
}

void PresenceRulesHandler::setState(TransactionState state)
{
    if (m_State == state)
        return;
    m_State = state;
    emit transactionStateChanged(state);
}

} // namespace Services
} // namespace Kelvo
