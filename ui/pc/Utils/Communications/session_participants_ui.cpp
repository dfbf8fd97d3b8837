/*
 * Serves the participant area of a session's view: it forwards reads to the participant models,
 * builds and opens menus, shows a hover card, adds participants and tracks the room approval
 * state. createModels() and createMenuActions() fill the two pointers that the rest works with, so
 * the model accessors need createModels() first, while the menus come out null without menu
 * actions. Both popup methods build a menu and pass it to one shared opener. Approval changes
 * leave as signals, with repeated states filtered out.
 */
#include "session_participants_ui.h"

#include "Providers/factory.h"
#include "Utils/Actions/participant_menu_actions.h"
#include "Utils/Communications/communication_session_ui_data.h"
#include "Utils/Communications/session_participant_models.h"
#include "Utils/Core/checked_connect.h"
#include "Utils/Services/client_services.h"
#include "libqml/components/contact_mouse_over.h"
#include "libqml/components/mainwindow.h"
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

#include <QtGui/QGuiApplication>
#include <QtWidgets/QMenu>

namespace Utils {
namespace Communications {

SessionParticipantsUi::SessionParticipantsUi(CommunicationSessionUiData *uiData,
                                             Kelvo::Controllers::CommunicationSession *session,
                                             Kelvo::Sessions::SessionManagerBase *sessionManager,
                                             Providers::Factory *factory)
    : QObject(uiData)
    , m_UiData(uiData)
    , m_Session(session)
    , m_SessionManager(sessionManager)
    , m_Factory(factory)
{ }

SessionParticipantsUi::~SessionParticipantsUi()
{
    // The card was created for a window rather than for this object, so it is released here; the
    // QPointer is null if the card has already gone.
    if (m_MouseOver)
        m_MouseOver->deleteLater();
}

void SessionParticipantsUi::applyRoomApprovalRule()
{
    using Kelvo::Controllers::RoomApprovalState;
    Kelvo::Services::Xmpp::XmppModeratedMyRoomHandler *handler
        = m_SessionManager ? m_SessionManager->myRoomHandler() : nullptr;
    // Nothing changes unless the moderated room feature is on and the session has a chat; the
    // approval state then stays as it was.
    if (!handler || !handler->isModeratedRoomFeatureEnabled() || !m_Session
        || !m_Session->getChat())
        return;
    const bool ownRoom = m_Session->isMyRoomSession() && m_Session->isOwnMyRoomSession();
    // Another user's room starts as Unknown; a session outside My Room, or the own room, counts as
    // connected. From the initial 6 (connected), another user's room moves the state to 0 and
    // emits once, while the own room emits nothing.
    const int state = !m_Session->isMyRoomSession() || ownRoom ? int(RoomApprovalState::Connected)
                                                               : int(RoomApprovalState::Unknown);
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
void SessionParticipantsUi::createMenuActions()
{
    // Without a factory the provider stays null and the menu actions are still created.
    Kelvo::Actions::Provider *provider
        = m_Factory ? m_Factory->createActionsProvider(m_UiData, true, nullptr) : nullptr;
    if (provider)
        provider->setAcceptedActions(
            {Kelvo::Actions::Action::Chat, Kelvo::Actions::Action::AddContact}, true);
    m_MenuActions
        = new Actions::ParticipantMenuActions(m_Session, m_UiData, m_SessionManager, provider,
                                              m_Factory ? m_Factory->services() : nullptr);
    CONNECT(m_MenuActions, &Actions::ParticipantMenuActions::toggleMuteSelf, m_UiData,
            &CommunicationSessionUiData::onToggleMuteSelf);
    Kelvo::Controllers::CommsSessionController *controller
        = m_SessionManager ? m_SessionManager->commsSessionController() : nullptr;
    // The controller is the receiver as well as the captured pointer, so the connection ends when
    // it is destroyed.
    if (controller)
        CONNECT(m_MenuActions, &Actions::ParticipantMenuActions::showParticipantProfile, controller,
                [controller](Kelvo::Contacts::IContact *contact, int) {
                    controller->showContactCard(contact);
                });
}

QMenu *SessionParticipantsUi::createPopupMenu(const QVariantList &participants) const
{
    QList<Kelvo::Data::CommsSessionParticipant *> chosen;
    // An entry that holds no CommsSessionParticipant casts to null and is skipped, so chosen may
    // end up shorter than the input or empty.
    for (const QVariant &entry : participants)
        if (auto *participant
            = qobject_cast<Kelvo::Data::CommsSessionParticipant *>(entry.value<QObject *>()))
            chosen.append(participant);
    return m_MenuActions ? m_MenuActions->createParticipantMenu(m_Session, chosen) : nullptr;
}

QMenu *SessionParticipantsUi::createOwnPopupMenu() const
{
    CHECK_RETURN_VAL(m_MenuActions, nullptr);
    // The menu has no parent: whoever calls this takes it over, as openPopupMenu() does.
    auto *menu = new QMenu;
    auto *grouped = qobject_cast<Kelvo::Models::GroupedParticipants *>(
        (m_Models ? m_Models->grouped() : nullptr));
    m_MenuActions->addOwnParticipantMenuActions(menu, m_Session,
                                                grouped && grouped->hasPendingGuestParticipants());
    return menu;
}

void SessionParticipantsUi::showPopupMenu(const QVariantList &participants, const QPoint &pos)
{
    openPopupMenu(createPopupMenu(participants), pos);
}

void SessionParticipantsUi::showOwnPopupMenu(const QPoint &pos)
{
    openPopupMenu(createOwnPopupMenu(), pos);
}

// The window opens the menu at its own coordinates and deletes it when it closes.
void SessionParticipantsUi::openPopupMenu(QMenu *menu, const QPoint &pos)
{
    QML::Window *window = m_UiData->getWindow();
    // This method owns the menu from here on: it either passes it to the window or deletes it.
    // Deleting null does nothing when no menu was made.
    if (!menu || !window) {
        LOG_WARNING << "Participant menu not opened: " << (menu ? "no window" : "no menu");
        delete menu;
        return;
    }
    QML::Window::aboutToOpenMenu();
    // QPoint::isNull() is true for (0, 0), so that point means no position; other points are
    // converted from screen to window coordinates.
    window->openMenu(menu, pos.isNull() ? QPoint() : window->mapFromGlobal(pos), true, nullptr);
}

// A typed number that names none of the user's contacts is still called:
// what the user entered is not dropped.
void SessionParticipantsUi::addParticipant(const QString &uri, int contactId)
{
    if (!m_Session || uri.trimmed().isEmpty()) {
        LOG_WARNING << "No participant added: no session or no number";
        return;
    }
    // With -1 the address is looked up among the contacts, and a found id counts if it is above 0.
    // A contact with id 42 leads to addParticipants("42", uri); no match leaves -1, which is
    // passed on as an empty id with the same uri.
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
    m_Session->addParticipants(contactId == -1 ? QString() : QString::number(contactId), uri);
}

void SessionParticipantsUi::setRoomApprovalState(int state)
{
    using Kelvo::Controllers::RoomApprovalState;
    // Connected is kept when Approved arrives late, and a repeated state emits nothing. From
    // Unknown, Approved is stored and signalled.
    if (state == m_RoomApprovalState
        || (m_RoomApprovalState == RoomApprovalState::Connected
            && state == RoomApprovalState::Approved))
        return;
    m_RoomApprovalState = state;
    emit roomApprovalStateChanged(state);
    // Listeners hear the state change before roomClosed.
    if (state == RoomApprovalState::Closed)
        emit roomClosed();
}

void SessionParticipantsUi::askForRoomApproval(bool approved)
{
    LOG_INFO << "emit changeRoomApprovalState";
    // The stored state goes out unchanged; asking does not itself move it.
    emit changeRoomApprovalState(m_RoomApprovalState, approved);
}

void SessionParticipantsUi::showMouseOver(const QVariant &participant)
{
    QObject *object = participant.value<QObject *>();
    // A tab that never left the main window has no window of its own.
    const ClientServices *services = m_Factory ? m_Factory->services() : nullptr;
    // The session's own window comes first and the main window is the fallback; with neither, no
    // card is shown.
    QML::Window *window = m_UiData->getWindow() ? m_UiData->getWindow()
        : services ? qobject_cast<QML::Window *>(services->mainWindow())
                   : nullptr;
    if (!qobject_cast<Kelvo::Data::CommsSessionParticipant *>(object) || !window)
        return;
    if (QGuiApplication::focusWindow() != window) {
        LOG_DEBUG << "Participant hover card not shown: the window of session "
                  << CommunicationSessionUiData::idOf(m_UiData) << " has no focus";
        return;
    }
    // One card is created on first use and reused; if it was destroyed in the meantime the
    // QPointer is null and a new one is made.
    if (!m_MouseOver) {
        m_MouseOver = new QML::ContactMouseOver(m_Factory, window);
        m_MouseOver->activate();
    }
    // A detached or re-attached tab shows in another window than before.
    m_MouseOver->setTransientParent(window);
    m_MouseOver->showForContact(object, true);
}

void SessionParticipantsUi::hideMouseOver()
{
    if (m_MouseOver)
        m_MouseOver->hideMouseOver();
}

void SessionParticipantsUi::createModels()
{
    // The models get the UI data object as parent, and their error signal is passed on as this
    // object's own.
    m_Models = new SessionParticipantModels(m_Session, m_UiData);
    CONNECT(m_Models, &SessionParticipantModels::meetMeErrorChanged, this,
            &SessionParticipantsUi::meetMeErrorChanged);
}

QObject *SessionParticipantsUi::participantList() const
{
    // Relies on createModels() having run, as the three methods below do.
    return m_Models->list();
}

QObject *SessionParticipantsUi::groupedParticipants() const
{
    return m_Models->grouped();
}

QString SessionParticipantsUi::meetMeError() const
{
    return m_Models->meetMeError();
}

void SessionParticipantsUi::clearMeetMeError()
{
    m_Models->clearMeetMeError();
}

} // namespace Communications
} // namespace Utils
