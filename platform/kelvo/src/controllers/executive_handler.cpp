/*
 * Holds a personal assistant flag and the contact chosen for executive calls; a newly chosen
 * contact applies locally at once, is then sent to the server, and is rolled back if the server
 * refuses it.
 */
#include "kelvo/controllers/executive_handler.h"

#include "kelvo/contacts/i_contact.h"
#include "kelvo/contacts/properties.h"
#include "link/requests.h"
#include "link/server_link.h"

#include <quor/apache_logger.h>

namespace Kelvo {
namespace Controllers {

ExecutiveHandler::ExecutiveHandler(Link::ServerLink *link, QObject *parent)
    : QObject(parent)
    , m_Link(link)
{ }

void ExecutiveHandler::setPersonalAssistantStatus(bool enabled)
{
    m_PersonalAssistant = enabled;
    emit personalAssistantStatusReceived();
}

Contacts::IContact *ExecutiveHandler::getExecutiveCallContact() const
{
    return m_ExecutiveCallContact;
}

void ExecutiveHandler::setExecutiveCallContact(Contacts::IContact *contact)
{
    if (m_ExecutiveCallContact == contact)
        return;
    // Kept for the rollback; if this contact is deleted before the reply, the rollback leaves no
    // contact chosen.
    QPointer<Contacts::IContact> previous = m_ExecutiveCallContact;
    m_ExecutiveCallContact = contact;
    Link::ServerLink *server = m_Link;
    if (!server)
        return;
    // No contact is sent as an empty id.
    const QString executive = contact
        ? contact->getPropertyValue(Contacts::Properties::QuillonUid).toString()
        : QString();
    QPointer<Contacts::IContact> chosen = contact;
    server->send(
        this, Link::Requests::SetExecutiveCallContact{executive},
        [this, previous, chosen](const Link::Requests::SetExecutiveCallContact::Reply &reply) {
            // A late refusal must not undo a newer choice: if B is refused after C was chosen, C
            // differs from B and stays.
            if (reply.ok() || m_ExecutiveCallContact != chosen)
                return;
            LOG_WARNING << "Executive call contact refused (" << reply.code() << " "
                        << reply.errorText() << "); the previous one stays";
            m_ExecutiveCallContact = previous;
            emit executiveCallContactChanged();
        });
}

} // namespace Controllers
} // namespace Kelvo
