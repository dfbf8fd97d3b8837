#pragma once

#include "kelvo/kelvo_export.h"
#include "kelvo/utils/location_info.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

namespace Kelvo {
namespace Link {
class ServerLink;
}
namespace Contacts {
class IContact;
}
namespace Presence {
class PresenceData;
}
namespace Sessions {
class SessionManagerBase;
}
namespace Controllers {

// The presence service of a session with chat and presence: the own presence,
// the offline mode and the server's refusals of the personal assistant's
// (advanced) presence. A child of its session.
class KELVO_EXPORT IPresenceController : public QObject
{
    Q_OBJECT
public:
    explicit IPresenceController(Sessions::SessionManagerBase *session);

    // The user works offline: presence is kept locally while the chat and
    // presence connection is down.
    bool getOfflineMode() const { return m_OfflineMode; }
    void setOfflineMode(bool offline);
    // Whether presence is combined from several services, the own location
    // among them (the account's "superPresence" in the world).
    bool isSuperPresence() const;
    // The own contact's presence; null until the contacts are loaded.
    Presence::PresenceData *getOwnPresence() const;

    // The configurable states of the personal assistant: 20 and 23 to 30.
    static bool isAdvancedPresenceState(int state);

public slots:
    // The own presence's location changed: it is published to the server,
    // which answers with the location text that contacts see.
    void ownLocationChanged();
    // A communication follows the presence of its peer, or no longer; the
    // server is asked ("watchPresence") and a refusal is logged.
    void addContactPresence(Kelvo::Contacts::IContact *contact);
    void removeContactPresence(Kelvo::Contacts::IContact *contact);

signals:
    void offlineModeChanged(bool offline);
    // With super presence: the own location the presence service holds.
    void ownLocationReceived(Kelvo::Utils::Location::Info info);
    // The server refused to set (or, isDelete, to clear) the advanced presence.
    void settingAdvancedPresenceFailed(bool isDelete);

private:
    void watchPresence(Contacts::IContact *contact, bool watch);

    Sessions::SessionManagerBase *m_Session;
    bool m_OfflineMode = false;
    QPointer<Link::ServerLink> m_Link;
};

} // namespace Controllers
} // namespace Kelvo
