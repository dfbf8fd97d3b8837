/*
 * Links the server's busy lamp signals to a controller that is made at the first availability
 * report. Each report goes to the controller, then out as a signal, and may end in name requests
 * for unnamed contacts. Line states take the other path: the address is resolved to a contact, and
 * the state is passed on only if that contact is monitored.
 */
#include "kelvo/sessions/sip/utils/blf_holder.h"

#include "kelvo/contacts/blf_controller.h"
#include "kelvo/contacts/contacts.h"
#include "kelvo/contacts/i_contact.h"
#include "kelvo/sessions/session_manager_base.h"
#include "link/requests.h"
#include "link/server_link.h"

#include <quor/apache_logger.h>

namespace Kelvo {
namespace Sessions {
namespace Sip {
namespace Utils {

// The session must not be null, since its link is read in the initialiser. A null link only leaves
// both signals unconnected.
BlfHolder::BlfHolder(SessionManagerBase *session)
    : QObject(session)
    , m_Link(session->link())
{
    if (const Link::ServerLink *server = m_Link) {
        connect(server, &Link::ServerLink::blfAvailable, this, &BlfHolder::onBlfAvailable);
        connect(server, &Link::ServerLink::blfLineStateChanged, this, &BlfHolder::onLineState);
    }
}

// A line state arrives for a contact of the monitored list only.
void BlfHolder::onLineState(const QString &jid, int state, const QString &callerName)
{
    auto *session = qobject_cast<SessionManagerBase *>(parent());
    Contacts::Contacts *contacts = session ? session->contactsManager() : nullptr;
    Contacts::IContact *contact = contacts ? contacts->findContactByAddress(jid) : nullptr;
    // The controller is null until the first onBlfAvailable(), so a line state that comes earlier
    // is dropped, not queued.
    if (!m_Controller || !contact
        || contact->getPropertyValue(Contacts::Properties::BlfAddress).toString().isEmpty()) {
        LOG_WARNING << "Line state dropped: no monitored contact or no busy lamp field";
        return;
    }
    LOG_INFO << "Line of contact " << contact->getId() << " in state " << state;
    m_Controller->applyLineState(contact, state, callerName);
}

// Null until the server has first reported availability, whether that report was yes or no.
Contacts::BlfController *BlfHolder::blfController() const
{
    return m_Controller.data();
}

void BlfHolder::onBlfAvailable(bool available)
{
    LOG_INFO << "Busy lamp field " << (available ? "available" : "not available");
    m_Available = available;
    // Made once and reused by later reports; as a child of this object it is deleted with it.
    if (!m_Controller)
        m_Controller = new Contacts::BlfController(this);
    // The controller is told first, so receivers of the signal find it up to date. Names come
    // last, because a receiver may only connect to the controller during the signal.
    m_Controller->setControllerReady(available);
    emit blfControllerAvailable(available);
    if (available)
        requestNames();
}

// A monitored line known without a name (only by its number) asks the
// directory for one, once the service is ready and its window listens.
void BlfHolder::requestNames()
{
    auto *session = qobject_cast<SessionManagerBase *>(parent());
    Contacts::Contacts *contacts = session ? session->contactsManager() : nullptr;
    if (!contacts || !m_Controller)
        return;
    // Starts at 1, so contact 0 is not asked for: with a count of 3, contacts 1 and 2 are checked.
    for (int id = 1; id < contacts->count(); ++id) {
        Contacts::IContact *contact = contacts->getContact(id);
        if (contact
            && !contact->getPropertyValue(Contacts::Properties::BlfAddress).toString().isEmpty()
            && contact->firstName().isEmpty() && contact->lastName().isEmpty())
            emit m_Controller->syncRequestedForContact(contact);
    }
}

} // namespace Utils
} // namespace Sip
} // namespace Sessions
} // namespace Kelvo
