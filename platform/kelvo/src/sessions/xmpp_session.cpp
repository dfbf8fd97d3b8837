/*
 * Adds XMPP work to a sub-session by listening to its own state signal. On reaching Connected it
 * creates the contact data service and asks once for the presence rules, and a positive answer
 * goes out as a signal. Both steps are guarded, because Connected comes again after each
 * reconnection.
 */
#include "kelvo/sessions/xmpp_session.h"

#include "kelvo/contacts/contacts.h"
#include "kelvo/contacts/i_contact.h"
#include "kelvo/services/xmpp/xmpp_contact_data_service.h"
#include "kelvo/sessions/session_manager_base.h"
#include "link/requests.h"
#include "link/server_link.h"

#include <quor/apache_logger.h>

namespace Kelvo {
namespace Sessions {

XmppSession::XmppSession(const QString &host, bool enabled, SessionManagerBase *session)
    : SubSession(XMPP, host, enabled, session)
{
    connect(this, &SubSession::stateChanged, this,
            [this](const SubSession *, State state) { onStateChanged(state); });
}

Services::Xmpp::XmppContactDataService *XmppSession::getXmppContactDataService() const
{
    // The service object is kept while the connection is lost, but callers get null in every state
    // other than Connected and must check for it.
    return getState() == Connected ? m_ContactDataService.data() : nullptr;
}

QString XmppSession::getOwnJid() const
{
    // The parent is the session manager given to the constructor. If it, its contacts or the own
    // contact is absent, the result is an empty string.
    const auto *session = qobject_cast<const SessionManagerBase *>(parent());
    const Contacts::Contacts *contacts = session ? session->contactsManager() : nullptr;
    const Contacts::IContact *own = contacts ? contacts->ownContact() : nullptr;
    return own ? own->jid() : QString();
}

void XmppSession::onStateChanged(State state)
{
    if (state == Connected && !m_ContactDataService)
        m_ContactDataService = new Services::Xmpp::XmppContactDataService(link(), this);
    if (state == Connected && !m_PresenceRulesFetched)
        fetchPresenceRules();
}

void XmppSession::fetchPresenceRules()
{
    Link::ServerLink *server = link();
    if (!server)
        return;
    // Set when the request goes out, so a reconnection before the reply sends no second one.
    // Without a link it stays unset, and the next Connected tries again.
    m_PresenceRulesFetched = true;
    server->send(this, Link::Requests::FetchPresenceRules{},
                 [this](const Link::Requests::FetchPresenceRules::Reply &reply) {
                     if (!reply.ok()) {
                         LOG_WARNING << "Presence rules not known: " << reply.errorText();
                         return;
                     }
                     if (reply.enabled())
                         emit presenceRulesEnabled();
                 });
}

} // namespace Sessions
} // namespace Kelvo
