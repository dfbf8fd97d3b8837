#include "kelvo/sessions/xmpp_session.h"

#include "kelvo/services/xmpp/xmpp_contact_data_service.h"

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
}

} // namespace Sessions
} // namespace Kelvo
