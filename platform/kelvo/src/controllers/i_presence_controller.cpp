#include "kelvo/controllers/i_presence_controller.h"

#include "../sim/server.h"
#include "kelvo/contacts/contacts.h"
#include "kelvo/contacts/i_contact.h"
#include "kelvo/presence/presence_state.h"
#include "kelvo/sessions/session_manager_base.h"

#include <quor/apache_logger.h>

namespace Kelvo {
namespace Controllers {

IPresenceController::IPresenceController(Sessions::SessionManagerBase *session)
    : QObject(session)
    , m_Session(session)
{
    if (Sim::Server *server = Sim::Server::of(this))
        connect(server, &Sim::Server::advancedPresenceFailed, this,
                &IPresenceController::settingAdvancedPresenceFailed);
}

void IPresenceController::setOfflineMode(bool offline)
{
    if (m_OfflineMode == offline)
        return;
    LOG_INFO << "Presence offline mode " << (offline ? "on" : "off");
    m_OfflineMode = offline;
    emit offlineModeChanged(offline);
}

Presence::PresenceData *IPresenceController::getOwnPresence() const
{
    const Contacts::IContact *own = m_Session->contactsManager()->getContact(0);
    return own ? own->getPresence() : nullptr;
}

bool IPresenceController::isAdvancedPresenceState(int state)
{
    return state == Presence::PresenceState::Unavailable
        || (state >= Presence::PresenceState::BusinessTrip
            && state <= Presence::PresenceState::Vacation);
}

} // namespace Controllers
} // namespace Kelvo
