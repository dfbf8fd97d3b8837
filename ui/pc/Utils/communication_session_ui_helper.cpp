/*
 * Looks up a chat address among the session manager's contacts at each call and stores no names,
 * so a changed display name shows the next time it is asked for.
 */
#include "communication_session_ui_helper.h"

#include <kelvo/actions/call_services_enabler.h>
#include <kelvo/contacts/contacts.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/sessions/session_manager_base.h>

namespace Utils {

CommunicationSessionUiHelper::CommunicationSessionUiHelper(
    Kelvo::Sessions::SessionManagerBase *session, Kelvo::Actions::CallServicesEnabler *enabler,
    QObject *parent)
    : QObject(parent)
    , m_Session(session)
    , m_CallServicesEnabler(enabler)
{ }

QString CommunicationSessionUiHelper::getDisplayNameFromJid(const QString &jid) const
{
    Kelvo::Contacts::Contacts *contacts = m_Session ? m_Session->contactsManager() : nullptr;
    Kelvo::Contacts::IContact *contact = contacts ? contacts->findContactByAddress(jid) : nullptr;
    // A missing manager, a missing contact and a contact with an empty display name all end in an
    // empty name here.
    const QString name = contact ? contact->getDisplayName() : QString();
    return name.isEmpty() ? jid : name;
}

} // namespace Utils
