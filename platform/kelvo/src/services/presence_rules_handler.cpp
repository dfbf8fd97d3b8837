/*
 * Requests the user's presence rules and tracks the request as a state: Requesting, then Received
 * or Failed. The reply's rules are not stored here.
 */
#include "kelvo/services/presence_rules_handler.h"

#include "kelvo/sessions/session_manager_base.h"
#include "link/requests.h"
#include "link/server_link.h"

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
        // A missing session or server goes straight to Failed, without passing through Requesting.
        setState(Failed);
        return;
    }
    Link::ServerLink *server = (m_Session ? m_Session->link() : nullptr);
    if (!server) {
        LOG_ERROR << "Presence rules requested without a server";
        setState(Failed);
        return;
    }
    // Set before sending, so the reply's state comes after it.
    setState(Requesting);
    // The simulated world keeps no rules, so a read brings an empty set.
    server->send(this, Link::Requests::RequestPresenceRules{m_Session->getUsername()},
                 [this](const Link::Requests::RequestPresenceRules::Reply &reply) {
                     setState(reply.ok() ? Received : Failed);
                 });
}

void PresenceRulesHandler::setState(TransactionState state)
{
    // A repeated state is not signalled: a second failure in a row without a server stays silent,
    // and so does a new request while one is pending, though it is still sent.
    if (m_State == state)
        return;
    m_State = state;
    emit transactionStateChanged(state);
}

} // namespace Services
} // namespace Kelvo
