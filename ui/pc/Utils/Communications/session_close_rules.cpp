/*
 * Decides whether a communication's UI may close, or the application quit, at once or only after a
 * question. closeUi and quit both start from canCloseWithoutConfirmation; if it says no, they
 * share one dialog whose user data records which of the two was asked for, and onCloseConfirmed
 * reads that flag to finish the job. Closing during a Jask or JaskConference call detaches the UI
 * instead of closing the session, and where updateIsDue says yes, neither the session's close nor
 * the quit action follows. Dismissals take a separate path from onDismissed, which fills a notice
 * before share and chat are closed.
 */
#include "session_close_rules.h"

#include "Dialogs/message_window.h"
#include "Providers/factory.h"
#include "Providers/menu_action_provider.h"
#include "Utils/Communications/communication_session_ui_data.h"
#include "Utils/Core/checked_connect.h"
#include "Utils/Services/client_services.h"
#include "libqml/window/window.h"

#include <kelvo/contacts/i_contact.h>
#include <kelvo/controllers/communication_session.h>
#include <kelvo/media_engine/call_base_ptr.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/setting/settings.h>
#include <kelvo/webcollab/webcollab_new.h>
#include <quor/apache_logger.h>

#include <QtCore/QTimer>
#include <QtGui/QWindow>
#include <QtWidgets/QAction>
#include <QtWidgets/QStyle>

namespace Utils {

using Kelvo::MediaEngine::CallBasePtr;
using KelvoSettings = Kelvo::Setting::Settings;
using Kelvo::Webcollab::WebcollabNew;

namespace {

// A share that other participants take part in.
bool shareWithOthers(const Kelvo::Controllers::CommunicationSession *session)
{
    const WebcollabNew *share = session->getWebCollab();
    if (!share)
        return false;
    const WebcollabNew::State state = share->getState();
    // Joined counts only without the floor: a share this user joined and holds the floor of gives
    // false, the same share with the floor elsewhere gives true.
    return state != WebcollabNew::None && state != WebcollabNew::Error
        && !(state == WebcollabNew::Joined && share->isFloorHolder());
}

bool callClosingKeeps(const Kelvo::Controllers::CommunicationSession *session)
{
    const CallBasePtr *call = session->getCall();
    return call
        && (call->getCallType() == CallBasePtr::Jask
            || call->getCallType() == CallBasePtr::JaskConference);
}

} // namespace

// As a QObject child of uiData this object is deleted along with it. m_UiData is used without null
// checks, so uiData must be non-null.
SessionCloseRules::SessionCloseRules(CommunicationSessionUiData *uiData)
    : QObject(uiData)
    , m_UiData(uiData)
{ }

// An open question goes with the communication's UI.
SessionCloseRules::~SessionCloseRules()
{
    if (m_ConfirmationDialog)
        m_ConfirmationDialog->close();
}

Dialogs::MessageWindow *SessionCloseRules::confirmationDialog() const
{
    return m_ConfirmationDialog;
}

Dialogs::MessageWindow *SessionCloseRules::dismissedDialog() const
{
    return m_DismissedDialog;
}

// Ownership counts only in a group or My Room session; the owner of any other session gets the
// wording of an ordinary participant.
bool SessionCloseRules::isOwner() const
{
    const auto *session = m_UiData->getSession();
    return session && session->isSessionOwner()
        && (session->isGroup() || session->isMyRoomSession());
}

bool SessionCloseRules::serverControlledCallActive() const
{
    const auto *session = m_UiData->getSession();
    return session && session->callActive() && callClosingKeeps(session);
}

Utils::ClientServices *SessionCloseRules::services() const
{
    const Providers::Factory *factory = m_UiData->getProvidersFactory();
    return factory ? factory->services() : nullptr;
}

// Short-circuiting keeps triggerAvailableUpdate from being called outside the live meeting variant
// or without services. It is called anew on each check, so a caller should ask once and act on the
// answer.
bool SessionCloseRules::updateIsDue() const
{
    const ClientServices *services = this->services();
    return KelvoSettings::isLiveMeetingVariant() && services && services->triggerAvailableUpdate();
}

bool SessionCloseRules::isWindowAlwaysOnTop() const
{
    if (KelvoSettings::isLiveMeetingVariant()) {
        const QML::Window *window = m_UiData->getWindow();
        return window && window->isAlwaysOnTop();
    }
    const Providers::Factory *factory = m_UiData->getProvidersFactory();
    return factory && factory->isWindowAlwaysOnTop();
}

// The order of the checks matters: the question first, then the detach for a call that must go on,
// and only then the update and the session's close. Without the earlier detach, the last step
// would close a session whose call should survive.
bool SessionCloseRules::closeUi()
{
    if (!m_UiData->canCloseWithoutConfirmation()) {
        LOG_INFO << "We have an ongoing call or share, are you sure you wish to close?";
        openCloseConfirmation(isOwner(), false);
        return false;
    }
    if (serverControlledCallActive()) {
        detachFromServerControlledCall(true);
        return true;
    }
    if (updateIsDue())
        return true;
    Kelvo::Controllers::CommunicationSession *session = m_UiData->getSession();
    if (session) {
        // Cuts the session's signals to m_UiData before the close, so that the ending session no
        // longer drives a UI that is going away. Connections to other receivers stay.
        disconnect(session, nullptr, m_UiData, nullptr);
        // The zero timer lets closeUi return first. The session is the timer's context, so Qt
        // drops the call if the session is destroyed before the event loop gets to it.
        QTimer::singleShot(0, session, &Kelvo::Controllers::CommunicationSession::close);
    }
    return true;
}

void SessionCloseRules::quit()
{
    if (!m_UiData->canCloseWithoutConfirmation()) {
        LOG_INFO << "We have an ongoing call or share, are you sure you wish to quit?";
        openCloseConfirmation(isOwner(), true);
        return;
    }
    if (!updateIsDue())
        QTimer::singleShot(0, this, &SessionCloseRules::triggerQuit);
}

// A null at any link from services to action ends in the same logged error, with nothing
// triggered.
void SessionCloseRules::triggerQuit() const
{
    const ClientServices *services = this->services();
    Providers::MenuActionProvider *actions = services ? services->menuActionProvider() : nullptr;
    QAction *action = actions ? actions->getAction(Providers::MenuActionId::ActionQuit) : nullptr;
    if (!action) {
        LOG_ERROR << "No quit action to trigger";
        return;
    }
    action->trigger();
}

// The call goes on under the server's control; the UI lets go of it.
void SessionCloseRules::detachFromServerControlledCall(bool deferred)
{
    Kelvo::Controllers::CommunicationSession *session = m_UiData->getSession();
    if (!session)
        return;
    // Share and chat are ended one by one because closing the whole session would take the call
    // along.
    session->closeWebcollab();
    session->closeChat();
    // closeUi defers the change so that its caller gets the result first; a confirmed dialog has
    // no such caller and switches at once. With m_UiData as context, the lambda does not run once
    // m_UiData is gone.
    if (deferred)
        QTimer::singleShot(0, m_UiData,
                           [this] { m_UiData->setUiShowMode(CommsUIDefs::NoUiShown); });
    else
        m_UiData->setUiShowMode(CommsUIDefs::NoUiShown);
}

SessionCloseRules::Confirmation SessionCloseRules::confirmation(bool owner) const
{
    const auto *session = m_UiData->getSession();
    const bool liveMeeting = session && session->isLiveMeetingSession();
    Confirmation result;
    // The owner of a live meeting in the UCaaS variant is the exception, because closing ends the
    // call there. If that session is a group but not a My Room session, the title is "Ending
    // Communication" and the button "Leave Group".
    result.title = liveMeeting && !(owner && KelvoSettings::isUCaaSVariant())
        ? tr("Leave Meeting")
        : tr("Ending Communication");
    result.text = getCloseConfirmationText(liveMeeting, owner);
    // The title decides first, so a meeting titled "Leave Meeting" keeps that button even if it is
    // also a group. My Room is tested before group: a session that is both gets "Leave Room".
    if (result.title == tr("Leave Meeting"))
        result.acceptButton = tr("Leave Meeting");
    else if (session && session->isMyRoomSession())
        result.acceptButton = tr("Leave Room");
    else if (session && session->isGroup())
        result.acceptButton = tr("Leave Group");
    else
        result.acceptButton = tr("End Call");
    return result;
}

QString SessionCloseRules::getCloseConfirmationText(bool liveMeeting, bool owner) const
{
    if (liveMeeting) {
        // Must come before the plain owner test, or a UCaaS owner would be told that the meeting
        // continues.
        if (owner && KelvoSettings::isUCaaSVariant())
            return tr("Closing this tab/window will end your call.");
        if (owner)
            return tr("The meeting will continue after you leave.\nTo end the meeting select End "
                      "Meeting from Meeting menu.\n\nAre you sure you want to leave the meeting?");
        return tr("Are you sure you want to leave the meeting?");
    }
    const auto *session = m_UiData->getSession();
    // Without a call that closing would cut off, only sharing can suffer, so the text leaves calls
    // out. This test also covers a null session for the checks below.
    if (!session || !session->callActive() || callClosingKeeps(session))
        return tr("Sharing for participants may be affected.\nDo you still want to end this "
                  "communication?");
    // Tested before group ownership, so that a group owner with both a call and such a share is
    // warned about both.
    if (shareWithOthers(session))
        return tr("Calls and sharing for participants may be affected.\nDo you still want to end "
                  "this communication?");
    if (session->isGroup() && session->isSessionOwner())
        return tr("Calls for participants may be affected.\nDo you still want to end this "
                  "communication?");
    return tr("Closing this tab/window will end your call.");
}

void SessionCloseRules::openCloseConfirmation(bool owner, bool quitting)
{
    // Only one question is open at a time. A repeated request raises it and overwrites the flag,
    // so the latest wish counts: close followed by quit stores true, and confirming then quits.
    // The texts stay those of the first request.
    if (m_ConfirmationDialog) {
        m_ConfirmationDialog->raise();
        m_ConfirmationDialog->activateWindow();
        m_ConfirmationDialog->setUserData(quitting);
        return;
    }
    LOG_INFO << "Querying confirmation!";
    const Confirmation texts = confirmation(owner);
    Dialogs::MessageWindow *dialog = Dialogs::MessageWindow::asynch_question(
        texts.title, texts.text, isWindowAlwaysOnTop(), QDialogButtonBox::Cancel);
    dialog->addButton(texts.acceptButton, QDialogButtonBox::AcceptRole, true);
    CONNECT(dialog, &Dialogs::MessageWindow::messageAccepted, this,
            &SessionCloseRules::onCloseConfirmed);
    CONNECT(dialog, &Dialogs::MessageWindow::messageRejected, this,
            &SessionCloseRules::onCloseRejected);
    dialog->setUserData(quitting);
    m_ConfirmationDialog = dialog;
}

void SessionCloseRules::onCloseConfirmed()
{
    LOG_INFO << "Confirmed!";
    // Read before the pointer is cleared below; if the dialog is already gone, this counts as a
    // close, not a quit.
    const bool quitting = m_ConfirmationDialog && m_ConfirmationDialog->getUserData().toBool();
    // This slot runs from the dialog's own signal, so deletion waits for the event loop instead of
    // destroying the sender while it is still emitting.
    if (m_ConfirmationDialog)
        m_ConfirmationDialog->deleteLater();
    // Cleared at once, so that a new request opens a fresh dialog instead of raising the one about
    // to be deleted.
    m_ConfirmationDialog = nullptr;
    if (updateIsDue())
        return;
    if (quitting) {
        QTimer::singleShot(0, this, &SessionCloseRules::triggerQuit);
        return;
    }
    // The call is looked at again because it may have started or ended while the question was
    // open.
    if (serverControlledCallActive()) {
        detachFromServerControlledCall(false);
        return;
    }
    if (Kelvo::Controllers::CommunicationSession *session = m_UiData->getSession())
        session->close();
}

void SessionCloseRules::onCloseRejected()
{
    if (m_ConfirmationDialog)
        m_ConfirmationDialog->deleteLater();
    m_ConfirmationDialog = nullptr;
}

// Each kind uses only some of the arguments: dismisserName and shareActive matter for 1,
// roomOwnerName for 15. Kind 15 with "Ann" ends in "the meeting in Ann's Room."; with an empty
// name the room is left out.
QPair<QString, QString> SessionCloseRules::dismissalTexts(int where, bool shareActive,
                                                          const QString &dismisserName,
                                                          const QString &roomOwnerName)
{
    switch (where) {
    case 1:
        if (shareActive)
            return {tr("Dismissed from Chat and Share"),
                    tr("You have been dismissed from chat and share by %1.").arg(dismisserName)};
        return {tr("Dismissed from Chat"),
                tr("You have been dismissed from chat by %1.").arg(dismisserName)};
    case 4:
        return {tr("Dismissed from Share"), tr("You have been dismissed from share.")};
    case 15:
        return {
            tr("Dismissed from Meeting"),
            roomOwnerName.isEmpty()
                ? tr("You have been dismissed from the meeting.")
                : tr("You have been dismissed from the meeting in %1's Room.").arg(roomOwnerName)};
    default:
        return {};
    }
}

// A dismissal of an unknown kind opens nothing and closes nothing.
void SessionCloseRules::onDismissed(int where, const QString &dismisserName)
{
    Kelvo::Controllers::CommunicationSession *session = m_UiData->getSession();
    const Kelvo::Contacts::IContact *contact = session ? session->getContact() : nullptr;
    // The texts must be chosen before handleDismissedFromSession closes the share, since kind 1 is
    // worded by whether a share is active at this moment.
    const QPair<QString, QString> texts
        = dismissalTexts(where, session && session->webCollabActive(), dismisserName,
                         contact ? contact->getDisplayName() : QString());
    if (texts.first.isEmpty()) {
        LOG_WARNING << "Dismissal of unknown kind " << where << " ignored";
        return;
    }
    // A further dismissal while the notice still exists rewords it instead of stacking a second
    // one.
    if (m_DismissedDialog) {
        m_DismissedDialog->setTitle(texts.first);
        m_DismissedDialog->setText(texts.second);
    } else {
        m_DismissedDialog = new Dialogs::MessageWindow(
            nullptr, texts.first, texts.second, false, QStyle::SP_MessageBoxInformation,
            QDialogButtonBox::Ok, isWindowAlwaysOnTop(), false, false, true);
    }
    handleDismissedFromSession();
}

void SessionCloseRules::handleDismissedFromSession()
{
    if (!m_DismissedDialog)
        LOG_ERROR << "m_DismissedDialog"
                  << " failed";
    if (Kelvo::Controllers::CommunicationSession *session = m_UiData->getSession()) {
        session->closeWebcollab();
        session->closeChat();
    }
    if (m_DismissedDialog)
        m_DismissedDialog->show();
}

// A share is busy unless it is idle, failed, or joined while the user holds the floor.
bool SessionCloseRules::isShareBusy(const Kelvo::Controllers::CommunicationSession *session)
{
    using Kelvo::Webcollab::WebcollabNew;
    const WebcollabNew *share = session->getWebCollab();
    if (!share)
        return false;
    switch (share->getState()) {
    case WebcollabNew::None:
    case WebcollabNew::Error:
        return false;
    case WebcollabNew::Joined:
        return !share->isFloorHolder();
    default:
        return true;
    }
}

bool SessionCloseRules::canCloseWithoutConfirmation() const
{
    using Kelvo::MediaEngine::CallBasePtr;
    using Kelvo::Setting::SettingKey;
    const Kelvo::Sessions::SessionManagerBase *manager = m_UiData->getSessionManager();
    if (!Kelvo::Setting::Settings(SettingKey::UserType,
                                  manager ? manager->getUsername() : QString())
             .value(SettingKey::ConfirmEndingCommunications)
             .toBool())
        return true;
    const Kelvo::Controllers::CommunicationSession *session = m_UiData->getSession();
    if (!session)
        return true;
    // For a group's owner any active call asks, even a Jask one, since this returns before the
    // call type is read. Without a call, a busy share still asks, except in the UCaaS variant.
    if (session->isGroup() && session->isSessionOwner())
        return !session->callActive()
            && (Kelvo::Setting::Settings::isUCaaSVariant() || !isShareBusy(session));
    // From here on shares play no part: a group participant without a call may close while a share
    // runs.
    if (!session->callActive())
        return true;
    // Calls set up through the server's call control go on without this client.
    const CallBasePtr::CallType type = session->getCall()->getCallType();
    return type == CallBasePtr::Jask || type == CallBasePtr::JaskConference;
}

} // namespace Utils
