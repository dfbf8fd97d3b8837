#include "kelvo/controllers/executive_handler.h"

#include "kelvo/contacts/i_contact.h"

namespace Kelvo {
namespace Controllers {

ExecutiveHandler::ExecutiveHandler(QObject *parent)
    : QObject(parent)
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
    m_ExecutiveCallContact = contact;
}

} // namespace Controllers
} // namespace Kelvo
