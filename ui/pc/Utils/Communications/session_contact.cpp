/*
 * Keeps a communication's title and contact card in step with the session's peer. contactChanged
 * is the main entry: it moves the name connections to the new contact, refreshes the title and
 * then creates or updates the card. activateChat adds what depends on the chat, namely subject
 * changes for a group and presence for a single peer. Title changes end in updateTitle, which gets
 * the text from the UI helper and passes it on through titleChosen.
 */
#include "session_contact.h"

#include "Providers/factory.h"
#include "Utils/Communications/communication_session_ui_helper.h"
#include "Utils/Contacts/contact_card_data.h"
#include "Utils/Core/checked_connect.h"

#include <kelvo/contacts/i_contact.h>
#include <kelvo/controllers/chat_interface.h>
#include <kelvo/controllers/communication_session.h>
#include <kelvo/controllers/i_presence_controller.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/utils/contact_card_modes.h>
#include <quor/apache_logger.h>
#include <quor/checks.h>

namespace Utils {
namespace Communications {

SessionContact::SessionContact(Kelvo::Controllers::CommunicationSession *session,
                               Kelvo::Sessions::SessionManagerBase *sessionManager,
                               Providers::Factory *factory, QObject *cardParent, QObject *parent)
    : QObject(parent)
    , m_Session(session)
    , m_SessionManager(sessionManager)
    , m_Factory(factory)
    , m_CardParent(cardParent)
{ }

void SessionContact::activateChat()
{
    Kelvo::Controllers::ChatInterface *chat = m_Session ? m_Session->getChat() : nullptr;
    if (!chat)
        return;
    // A group returns here, so presence is never requested for it.
    if (chat->isGroupChat()) {
        UNIQUE_CONNECT(chat, &Kelvo::Controllers::ChatInterface::subjectChanged, this,
                       &SessionContact::setRoomTitle);
        return;
    }
    if (m_Session->getContact())
        followPresence(true);
}

// A one-to-one peer's presence is followed while the chat lasts.
void SessionContact::followPresence(bool add)
{
    Kelvo::Contacts::IContact *contact = m_Session ? m_Session->getContact() : nullptr;
    Kelvo::Controllers::IPresenceController *presence
        = m_SessionManager ? m_SessionManager->presenceController() : nullptr;
    // Both are needed: without a session contact or a presence controller nothing is registered.
    CHECK_RETURN(contact && presence);
    if (add)
        presence->addContactPresence(contact);
    else
        presence->removeContactPresence(contact);
}

void SessionContact::setContactCardMode(int mode)
{
    if (m_ContactCardData)
        m_ContactCardData->setMode(mode);
}

// A one-to-one session's card shows its peer; the card is made for the
// first peer.
void SessionContact::updateContactCard(Kelvo::Contacts::IContact *contact)
{
    if (!contact || !m_Session || m_Session->isGroup())
        return;
    // The card is built once and then reused, so the pointer from contactCard stays the same for
    // later peers and contactCardDataChanged is emitted only at creation. A later peer puts the
    // card back into view mode.
    if (!m_ContactCardData) {
        m_ContactCardData = new ContactCardData(
            m_SessionManager, m_SessionManager ? m_SessionManager->contactsManager() : nullptr,
            contact, m_SessionManager ? m_SessionManager->getConfig() : nullptr, m_Factory,
            m_CardParent);
        m_ContactCardData->setMode(Kelvo::Utils::ContactCardModes::ViewMode);
        CONNECT(m_ContactCardData, &ContactCardData::close, this,
                &SessionContact::contactCardClosed);
        emit contactCardDataChanged();
        return;
    }
    m_ContactCardData->updateContact(contact, Kelvo::Utils::ContactCardModes::ViewMode);
}

void SessionContact::contactChanged()
{
    Kelvo::Contacts::IContact *contact = m_Session ? m_Session->getContact() : nullptr;
    // Drops all connections from the former contact to this object, so that renaming a past peer
    // no longer changes the title. The same contact again keeps its connections.
    if (m_ConnectedContact && m_ConnectedContact != contact)
        m_ConnectedContact->disconnect(this);
    m_ConnectedContact = contact;
    if (contact) {
        UNIQUE_CONNECT(contact, &Kelvo::Contacts::IContact::nameChanged, this,
                       &SessionContact::updateTitle);
        // A call-only contact has a separate call display name that can change on its own, so it
        // is followed as well.
        if (contact->isCallOnly())
            UNIQUE_CONNECT(contact, &Kelvo::Contacts::IContact::callDisplayNameChanged, this,
                           &SessionContact::setRoomTitle);
    }
    // In a group, a new contact does not by itself change the title; subject changes do that once
    // activateChat has connected them.
    if (m_Session && !m_Session->isGroup())
        updateTitle();
    updateContactCard(contact);
}

void SessionContact::setRoomTitle()
{
    LOG_DEBUG << "Room title of session " << (m_Session ? m_Session->getSessionId() : QString());
    updateTitle();
}

void SessionContact::updateTitle()
{
    CommunicationSessionUiHelper *helper
        = m_Factory ? m_Factory->getCommunicationSessionUiHelper() : nullptr;
    CHECK_RETURN(m_Session && helper);
    emit titleChosen(helper->getFormCommunicationTitle(m_Session));
}

QObject *SessionContact::contactCard() const
{
    return m_ContactCardData;
}

} // namespace Communications
} // namespace Utils
