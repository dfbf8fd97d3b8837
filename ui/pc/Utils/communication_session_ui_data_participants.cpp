// The session's participant popups: the chosen participants' and the
// user's own entry's, opened in the window that shows the session.
#include "Providers/factory.h"
#include "Utils/Actions/participant_menu_actions.h"
#include "Utils/checked_connect.h"
#include "Utils/session_participant_models.h"
#include "communication_session_ui_data.h"
#include "libqml/window/window.h"

#include <kelvo/actions/provider.h>
#include <kelvo/contacts/contacts.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/controllers/chat_interface.h>
#include <kelvo/controllers/comms_session_controller.h>
#include <kelvo/controllers/communication_session.h>
#include <kelvo/controllers/room_approval_state.h>
#include <kelvo/data/comms_session_participant.h>
#include <kelvo/models/grouped_participants.h>
#include <kelvo/services/xmpp/xmpp_moderated_my_room_handler.h>
#include <kelvo/sessions/session_manager_base.h>
#include <quor/apache_logger.h>
#include <quor/checks.h>

#include <QtWidgets/QMenu>

namespace Utils {

// Decides how far the user's way into the room counts as approved and asks the server for the
// settings of an own room. A missing handler, a disabled feature or a session without chat leaves
// the stored state as it was and emits nothing.
void CommunicationSessionUiData::applyRoomApprovalRule()
{
    using Kelvo::Controllers::RoomApprovalState;
    Kelvo::Services::Xmpp::XmppModeratedMyRoomHandler *handler
        = m_SessionManager ? m_SessionManager->myRoomHandler() : nullptr;
    if (!handler || !handler->isModeratedRoomFeatureEnabled() || !m_Session
        || !m_Session->getChat())
        return;
    const bool ownRoom = m_Session->isMyRoomSession() && m_Session->isOwnMyRoomSession();
    // Approval can only be open in somebody else's room. An ordinary call has isMyRoomSession()
    // false and gives Connected, as does the user's own room; a foreign room has isMyRoomSession()
    // true and ownRoom false, which gives Unknown.
    const int state = !m_Session->isMyRoomSession() || ownRoom ? int(RoomApprovalState::Connected)
                                                               : int(RoomApprovalState::Unknown);
    // The state is stored before the signal goes out, so a receiver that reads it back sees the
    // new value, and a repeated call with the same result stays silent.
    if (state != m_RoomApprovalState) {
        m_RoomApprovalState = state;
        emit roomApprovalStateChanged(state);
    }
    if (!ownRoom)
        return;
    // The guest links keep no join-approval settings of their own.
    LOG_INFO << "serverSettingsReady has no receiver: the guest handler keeps no join approval";
    handler->readModeratedMyRoomServerSettings();
}

// Its own provider: a participant's rows point it at that participant.
void CommunicationSessionUiData::createParticipantMenuActions()
{
    Kelvo::Actions::Provider *provider = m_ProvidersFactory
        ? m_ProvidersFactory->createActionsProvider(this, true, nullptr)
        : nullptr;
    // Without a factory there is no provider to restrict; the menu actions are still made, with a
    // null provider.
    if (provider)
        provider->setAcceptedActions(
            {Kelvo::Actions::Action::Chat, Kelvo::Actions::Action::AddContact}, true);
    m_ParticipantMenuActions = new Actions::ParticipantMenuActions(
        m_Session, this, m_SessionManager, provider,
        m_ProvidersFactory ? m_ProvidersFactory->services() : nullptr);
    CONNECT(m_ParticipantMenuActions, &Actions::ParticipantMenuActions::toggleMuteSelf, this,
            &CommunicationSessionUiData::onToggleMuteSelf);
    Kelvo::Controllers::CommsSessionController *controller
        = m_SessionManager ? m_SessionManager->commsSessionController() : nullptr;
    // The controller is the context object as well as the captured pointer, so the connection ends
    // when the controller is destroyed and the lambda cannot run on a dead one. The signal's int
    // is not used.
    if (controller)
        CONNECT(m_ParticipantMenuActions, &Actions::ParticipantMenuActions::showParticipantProfile,
                controller, [controller](Kelvo::Contacts::IContact *contact, int) {
                    controller->showContactCard(contact);
                });
}

// Builds the menu but does not show it; the caller takes over the result, which is null as long as
// createParticipantMenuActions() has not run.
QMenu *
CommunicationSessionUiData::createParticipantPopupMenu(const QVariantList &participants) const
{
    QList<Kelvo::Data::CommsSessionParticipant *> chosen;
    // The list comes as untyped variants: an entry that holds no object, or an object of another
    // type, casts to null and is left out. Three entries with one foreign object give a menu for
    // two participants.
    for (const QVariant &entry : participants)
        if (auto *participant
            = qobject_cast<Kelvo::Data::CommsSessionParticipant *>(entry.value<QObject *>()))
            chosen.append(participant);
    return m_ParticipantMenuActions
        ? m_ParticipantMenuActions->createParticipantMenu(m_Session, chosen)
        : nullptr;
}

QMenu *CommunicationSessionUiData::createOwnParticipantPopupMenu() const
{
    // Tested before the menu is allocated, so the early return leaves nothing behind to delete.
    CHECK_RETURN_VAL(m_ParticipantMenuActions, nullptr);
    auto *menu = new QMenu;
    // If the model is missing or of another type, the cast gives null and the menu is built as if
    // no guest were waiting.
    auto *grouped = qobject_cast<Kelvo::Models::GroupedParticipants *>(getGroupedParticipants());
    m_ParticipantMenuActions->addOwnParticipantMenuActions(
        menu, m_Session, grouped && grouped->hasPendingGuestParticipants());
    return menu;
}

void CommunicationSessionUiData::showParticipantPopupMenu(const QVariantList &participants,
                                                          const QPoint &pos)
{
    openPopupMenu(createParticipantPopupMenu(participants), pos);
}

// The menu has no parent, so openPopupMenu() must either hand it to the window or delete it.
void CommunicationSessionUiData::showOwnParticipantPopupMenu(const QPoint &pos)
{
    openPopupMenu(createOwnParticipantPopupMenu(), pos);
}

// The window opens the menu at its own coordinates and deletes it when it closes.
void CommunicationSessionUiData::openPopupMenu(QMenu *menu, const QPoint &pos)
{
    QML::Window *window = getWindow();
    // Both failures end here: a menu without a window is deleted because nobody else would own it,
    // and deleting a null menu does nothing.
    if (!menu || !window) {
        LOG_WARNING << "Participant menu not opened: " << (menu ? "no window" : "no menu");
        delete menu;
        return;
    }
    QML::Window::aboutToOpenMenu();
    // The position arrives in global coordinates: with the window's origin at (100, 50), a click
    // at (130, 90) becomes (30, 40). A null point, which is (0, 0), is passed on unmapped.
    window->openMenu(menu, pos.isNull() ? QPoint() : window->mapFromGlobal(pos), true, nullptr);
}

// A typed number that names none of the user's contacts is still called:
// what the user entered is not dropped.
void CommunicationSessionUiData::addParticipant(const QString &uri, int contactId)
{
    if (!m_Session || uri.trimmed().isEmpty()) {
        LOG_WARNING << "No participant added: no session or no number";
        return;
    }
    // The id -1 means that the caller knows only the number. A match replaces it only with an id
    // above 0, so the own contact with id 0 is still added by number.
    if (contactId == -1) {
        const Kelvo::Contacts::Contacts *contacts
            = m_SessionManager ? m_SessionManager->contactsManager() : nullptr;
        const Kelvo::Contacts::IContact *contact
            = contacts ? contacts->findContactByAddress(uri) : nullptr;
        if (contact && contact->getId() > 0)
            contactId = contact->getId();
    }
    LOG_INFO << "Adding participant "
             << (contactId == -1 ? QStringLiteral("by number") : QString::number(contactId))
             << " to session " << m_Session->getSessionId();
    // With contact 42 found for "555" the call gets "42" and "555"; with no match it gets an empty
    // id and "555".
    m_Session->addParticipants(contactId == -1 ? QString() : QString::number(contactId), uri);
}

} // namespace Utils
