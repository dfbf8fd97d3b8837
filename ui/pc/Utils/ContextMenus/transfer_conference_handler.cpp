/*
 * Keeps one menu row for each other communication session and shows or hides it as the sessions
 * change. The constructor runs the existing sessions through onSessionCreated, the same path that
 * later ones take from the controller's signal, and each new row gets its first check at once.
 * Changes reach checkMenuItemVisibility through onSessionModified and onSessionAddingToConference,
 * and it combines isAllowed with ownCallIsExecutive. m_Session, the menu's own session, is one
 * side of every check, so once it has gone the rows can no longer be evaluated. A chosen row ends
 * in trigger, which hands an action id and both sessions to the controller.
 */
#include "transfer_conference_handler.h"

#include "Utils/Communications/communication_session_ui_data.h"
#include "Utils/Core/assertion_log.h"
#include "Utils/Core/checked_connect.h"
#include "Utils/Menu/aggregation_enabler.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/Windows/communications_window_manager.h"

#include <kelvo/actions/action.h>
#include <kelvo/controllers/comms_session_controller.h>
#include <kelvo/controllers/communication_session.h>
#include <kelvo/media_engine/call_base_ptr.h>
#include <kelvo/utils/property_notifier.h>
#include <kelvo/utils/property_setter.h>
#include <quor/apache_logger.h>

namespace Utils {

using Kelvo::Actions::Action;
using Kelvo::Controllers::CommsSessionController;
using Kelvo::Controllers::CommunicationSession;

namespace {

// A failed check that skips the step.
bool checked(bool condition, const char *expression)
{
    if (!condition)
        LOG_ERROR << expression << " failed. Returning from failed assertion";
    return condition;
}

} // namespace

TransferConferenceHandler::TransferConferenceHandler(Menu::MenuModel *menu, bool isTransfer,
                                                     const QString &ownAddress,
                                                     CommunicationsWindowManager *windowManager,
                                                     CommsSessionController *controller,
                                                     CommunicationSession *session, QObject *parent)
    : QObject(parent)
    , m_Menu(menu)
    , m_Session(session)
    , m_CommsSessionController(controller)
    , m_CommsWindowManager(windowManager)
    , m_IsTransfer(isTransfer)
    , m_OwnAddress(ownAddress)
{
    LOG_TRACE << "TransferConferenceHandler " << this << " session: " << session;
    // If one of these is missing, the constructor stops before any connection is made: the object
    // exists but has no rows and reacts to nothing.
    if (!presentOrLogged(menu, "m_Menu") || !presentOrLogged(session, "m_Session")
        || !presentOrLogged(controller, "m_CommsSessionController")
        || !presentOrLogged(windowManager, "m_CommsWindowManager"))
        return;
    // Must be read before the loop below, since the first visibility check of each row already
    // uses it in isAllowed.
    m_AddingToConference = controller->isAddingSessionsToConference();
    connectToSession(session);
    for (CommunicationSession *other : controller->getSessions()) {
        // The own session gets signals but no row, because it cannot be transferred to or
        // conferenced with itself.
        if (other != session)
            onSessionCreated(other);
    }
    CONNECT(controller, &CommsSessionController::sessionCreated, this,
            &TransferConferenceHandler::onSessionCreated);
    CONNECT(controller, &CommsSessionController::sessionRemoved, this,
            &TransferConferenceHandler::onSessionRemoved);
    CONNECT(controller, &CommsSessionController::sessionModified, this,
            &TransferConferenceHandler::onSessionModified);
    CONNECT(controller, &CommsSessionController::addingSessionsToConferenceChanged, this,
            &TransferConferenceHandler::onSessionAddingToConference);
}

TransferConferenceHandler::~TransferConferenceHandler()
{
    LOG_TRACE << "~TransferConferenceHandler " << this;
}

// A change of the session's parts or of its call's state may change what it
// can be transferred to or conferenced with.
void TransferConferenceHandler::connectToSession(CommunicationSession *session)
{
    // Used for the own session and for the others alike; onSessionModified tells them apart. With
    // this as receiver, onSessionRemoved can drop both connections in one disconnect.
    CONNECT(session, &CommunicationSession::sessionStateChanged, this,
            [this](CommunicationSession *changed) { onSessionModified(changed); });
    CONNECT(session, &CommunicationSession::allowedToInviteChanged, this,
            [this, session] { onSessionModified(session); });
}

void TransferConferenceHandler::createMenuItem(CommunicationSession *session)
{
    if (!presentOrLogged(m_CommsWindowManager, "m_CommsWindowManager")
        || !presentOrLogged(m_Menu, "m_Menu") || !presentOrLogged(session, "session"))
        return;
    // A second row for the same session would replace the first in the hash, and the first could
    // then no longer be hidden or removed from here.
    if (!checked(!m_MenuItems.contains(session), "!m_MenuItems.contains( session )"))
        return;
    Menu::MenuItem *row = m_Menu->createMenuItem(QString());
    m_MenuItems.insert(session, row);
    // The row shows the communication's current title, as its tab does.
    if (CommunicationSessionUiData *uiData
        = m_CommsWindowManager->getCommsUiDataForSession(session)) {
        auto *title = new Kelvo::Utils::PropertyNotifier(uiData, "title", QMetaType::QString, row);
        new Kelvo::Utils::PropertySetter(title, row, "text");
    }
    m_Menu->addMenuItem(row, insertionRow());
    // session is captured as a plain pointer, so the row must not be triggered once its session is
    // destroyed; onSessionRemoved takes the row out of the menu for that reason.
    CONNECT(row, &Menu::MenuItem::triggered, this, [this, session] { trigger(session); });
    checkMenuItemVisibility(session);
}

int TransferConferenceHandler::insertionRow() const
{
    // Counts down to zero at the wanted separator. With separators at rows 2, 5 and 7 the transfer
    // menu gets 7 and the conference menu gets 2; with only two separators the transfer menu falls
    // through to -1.
    int separators = m_IsTransfer ? 3 : 1;
    const QList<Menu::MenuItem *> rows = m_Menu->getItems();
    for (int row = 0; row < rows.size(); ++row) {
        if (rows.at(row)->isSeparator() && --separators == 0)
            return row;
    }
    return -1;
}

void TransferConferenceHandler::trigger(CommunicationSession *session)
{
    int id = m_IsTransfer ? Action::CallTransferTo : Action::AddParticipantsTo;
    // Two sessions already being merged need the merge completed, so this id replaces either
    // default, in the transfer menu as well. With the own session gone the test gives false and
    // the check below ends the call.
    if (areSessionsBeingMergedAsConference(session))
        id = Action::AddToConference;
    LOG_DEBUG << "Triggering id: " << id;
    // The own session has gone: its rows stay but have nothing to act on.
    if (!checked(m_Session && m_CommsSessionController, "m_Session && m_CommsSessionController"))
        return;
    m_CommsSessionController->handleActionWithId(id, m_Session, session);
}

bool TransferConferenceHandler::areSessionsBeingMergedAsConference(
    CommunicationSession *session) const
{
    if (!m_Session || !session || !m_CommsSessionController)
        return false;
    // Either session may be the one being added, so the test is made in both directions. The
    // session's own flag is not enough: the controller must also name the other one as part of the
    // merge.
    return (m_Session->isBeingAddedToConference()
            && m_CommsSessionController->isSessionBeingAddedToConference(session))
        || (session->isBeingAddedToConference()
            && m_CommsSessionController->isSessionBeingAddedToConference(m_Session));
}

bool TransferConferenceHandler::isAllowed(CommunicationSession *session) const
{
    // The caller must have checked m_Session, which is used here without a test. While sessions
    // are being added to a conference no transfer is allowed, whatever canTransferWith says.
    if (m_IsTransfer)
        return m_Session->canTransferWith(session) && !m_AddingToConference;
    // Any non-zero set of options is enough. During a merge only the partners in that merge stay
    // allowed, so a third session's row disappears until the merge is over.
    return m_Session->getConferencingOptions(session, m_OwnAddress) != 0
        && (!m_AddingToConference || areSessionsBeingMergedAsConference(session));
}

// An executive call is never transferred to another communication.
bool TransferConferenceHandler::ownCallIsExecutive() const
{
    const Kelvo::MediaEngine::CallBasePtr *call = m_Session->getCall();
    // Gives false throughout the conference menu, where isAllowed alone decides. A session without
    // a call is not executive either.
    return m_IsTransfer && call && call->isExecutiveCall();
}

void TransferConferenceHandler::checkMenuItemVisibility(CommunicationSession *session)
{
    if (!checked(m_Session && session, "m_Session && sess"))
        return;
    const bool allowed = isAllowed(session);
    const bool executive = ownCallIsExecutive();
    // value gives a null pointer both for a session that has no entry and for a row that was
    // destroyed elsewhere, so the one test below covers both.
    Menu::MenuItem *row = m_MenuItems.value(session);
    if (!row) {
        LOG_ERROR << "No menu item found.";
        return;
    }
    row->getAggregator()->setVisibleBySender(allowed && !executive, this);
    LOG_TRACE << row->getText() << " : " << allowed << " && " << !executive << " --> "
              << row->isVisible();
}

void TransferConferenceHandler::onSessionCreated(CommunicationSession *sess)
{
    LOG_TRACE << "session: " << sess;
    if (!checked(sess != m_Session, "sess != m_Session"))
        return;
    connectToSession(sess);
    createMenuItem(sess);
}

// Without its own session the menu has nothing to transfer: its rows hide
// (and stay until the menu goes); rows of other communications that end
// still go.
void TransferConferenceHandler::onSessionRemoved(CommunicationSession *sess)
{
    LOG_TRACE << "session: " << sess;
    if (sess == m_Session) {
        LOG_ERROR << "condition: ( sess != m_Session ) failed";
        // Cleared by hand because the session object may still be alive at this point, and the
        // weak pointer would empty itself only on destruction. From here on
        // checkMenuItemVisibility stops at its first check and cannot show the hidden rows again.
        m_Session = nullptr;
        for (Menu::MenuItem *row : qAsConst(m_MenuItems))
            if (row)
                row->getAggregator()->setVisibleBySender(false, this);
        return;
    }
    if (!checked(m_MenuItems.contains(sess), "m_MenuItems.contains( sess )"))
        return;
    // The entry leaves the hash before the row leaves the menu, so a late change signal finds
    // nothing to update.
    QPointer<Menu::MenuItem> row = m_MenuItems.take(sess);
    disconnect(sess, nullptr, this, nullptr);
    if (row && m_Menu)
        m_Menu->removeMenuItem(row);
}

void TransferConferenceHandler::onSessionModified(CommunicationSession *sess)
{
    if (!sess)
        return;
    if (sess != m_Session) {
        // Sessions without a row are passed over silently, since their signals are connected
        // before the row is created.
        if (m_MenuItems.contains(sess))
            checkMenuItemVisibility(sess);
        return;
    }
    // The own session takes part in every row's condition, so a change in it means checking them
    // all; a change in another session touches just its own row.
    for (CommunicationSession *other : m_MenuItems.keys())
        checkMenuItemVisibility(other);
}

void TransferConferenceHandler::onSessionAddingToConference()
{
    const bool adding
        = m_CommsSessionController && m_CommsSessionController->isAddingSessionsToConference();
    if (adding == m_AddingToConference)
        return;
    // Stored before the rows are checked, because isAllowed reads the member and not the
    // controller.
    m_AddingToConference = adding;
    for (CommunicationSession *session : m_CommsSessionController->getSessions()) {
        if (m_MenuItems.contains(session))
            checkMenuItemVisibility(session);
        else
            LOG_ERROR << "No menu item found.";
    }
}

} // namespace Utils
