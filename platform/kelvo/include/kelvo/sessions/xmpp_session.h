#pragma once

#include "kelvo/sessions/sub_session.h"

#include <QtCore/QPointer>

namespace Kelvo {
namespace Services {
namespace Xmpp {
class XmppContactDataService;
}
} // namespace Services
namespace Sessions {

// The chat and presence connection of the session.
class KELVO_EXPORT XmppSession : public SubSession
{
    Q_OBJECT
public:
    XmppSession(const QString &host, bool enabled, SessionManagerBase *session = nullptr);

    // The contact data (vCard) service; null while the connection is not
    // made. Owned by the sub-session.
    Services::Xmpp::XmppContactDataService *getXmppContactDataService() const;
    // The user's own chat address (the signed-in account's); empty before
    // the contact list knows the user.
    QString getOwnJid() const;

signals:
    // The account has presence rules; reported once, after the connection was first made.
    void presenceRulesEnabled();

private:
    void onStateChanged(State state);

    void fetchPresenceRules();

    QPointer<Services::Xmpp::XmppContactDataService> m_ContactDataService;
    bool m_PresenceRulesFetched = false;
};

} // namespace Sessions
} // namespace Kelvo
