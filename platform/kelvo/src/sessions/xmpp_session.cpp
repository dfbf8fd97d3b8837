#include "kelvo/sessions/xmpp_session.h"

#include "../sim/server_link.h"
#include "kelvo/services/xmpp/xmpp_contact_data_service.h"

#include <quor/apache_logger.h>

namespace Kelvo {
namespace Sessions {

XmppSession::XmppSession(const QString &host, bool enabled, QObject *parent)
    : SubSession(XMPP, host, enabled, parent)
{
    connect(this, &SubSession::stateChanged, this,
            [this](const SubSession *, State state) { onStateChanged(state); });
}

Services::Xmpp::XmppContactDataService *XmppSession::getXmppContactDataService() const
{
    return getState() == Connected ? m_ContactDataService.data() : nullptr;
}

void XmppSession::onStateChanged(State state)
{
    if (state == Connected && !m_ContactDataService)
        m_ContactDataService = new Services::Xmpp::XmppContactDataService(this);
    if (state == Connected && !m_PresenceRulesFetched)
        fetchPresenceRules();
}

void XmppSession::fetchPresenceRules()
{
    Sim::ServerLink *server = Sim::ServerLink::of(this);
    if (!server)
        return;
    m_PresenceRulesFetched = true;
    server->send(this, QStringLiteral("fetchPresenceRules"), {},
                 [this](const Sim::ServerLink::Reply &reply) {
                     if (!reply.ok()) {
                         LOG_WARNING << "Presence rules not known: " << reply.text;
                         return;
                     }
                     if (reply.result.value(QStringLiteral("enabled")).toBool())
                         emit presenceRulesEnabled();
                 });
}

} // namespace Sessions
} // namespace Kelvo
