/*
 * Runs the share side of one communication's UI: the window that picks what to share, the control
 * panel shown while sharing, the error texts and the alerts about a share. The session, its share
 * and its share handler are looked up through the UI data on each use, and results go back there
 * as signals or setter calls. addShareNotifications connects the share's signals; from then on its
 * state changes open the panel or close the selector. Opening the selector during a share pauses
 * it, and cancelling resumes it. The panel's destruction stops a running share, so code that
 * closes the panel after a share has ended must cut that connection first.
 */
#include "session_share_ui.h"

#include "Models/Chat/message_model.h"
#include "Providers/factory.h"
#include "Utils/Communications/communication_session_ui_data.h"
#include "Utils/Communications/shared_screen_overlap.h"
#include "Utils/Core/checked_connect.h"
#include "Utils/Services/client_services.h"
#include "Utils/Windows/window_manager.h"
#include "libqml/components/brisk_share_selector.h"
#include "libqml/components/share_control_panel.h"

#include <brisk/error_type.h>
#include <kelvo/contacts/contacts.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/contacts/properties.h>
#include <kelvo/controllers/communication_session.h>
#include <kelvo/controllers/share_handler.h>
#include <kelvo/data/comms_session_participant.h>
#include <kelvo/models/comms_session_participants.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/setting/settings.h>
#include <kelvo/webcollab/webcollab_controller_new.h>
#include <kelvo/webcollab/webcollab_external.h>
#include <kelvo/webcollab/webcollab_new.h>
#include <kelvo/webcollab/window_model.h>
#include <quor/checks.h>

#include <QtGui/QScreen>

namespace Utils {

using Kelvo::Webcollab::WebcollabNew;

namespace {
// The session kind (state bits) of a session that holds nothing but a share.
constexpr int ShareOnlySessionType = Kelvo::Controllers::CommunicationSession::Webcollab;
} // namespace

SessionShareUi::SessionShareUi(CommunicationSessionUiData *uiData)
    : QObject(uiData)
    , m_UiData(uiData)
{ }

// The windows go with the communication's UI; the panel going then stops nothing here.
SessionShareUi::~SessionShareUi()
{
    // deleteLater waits for the event loop, so a handler of the window that is still running can
    // finish first.
    if (m_ShareSelectorWindow)
        m_ShareSelectorWindow->deleteLater();
    if (m_ShareControlPanel) {
        disconnect(m_ShareControlPanel, nullptr, this, nullptr);
        m_ShareControlPanel->deleteLater();
    }
}

QML::BriskShareSelector *SessionShareUi::selector() const
{
    return m_ShareSelectorWindow;
}

QML::ShareControlPanel *SessionShareUi::controlPanel() const
{
    return m_ShareControlPanel;
}

// Read from the UI data at each call, so the result can be null and can differ between calls.
Kelvo::Controllers::CommunicationSession *SessionShareUi::session() const
{
    return m_UiData->getSession();
}

// Null without a session, which lets callers test this one pointer instead of both.
WebcollabNew *SessionShareUi::webcollab() const
{
    return session() ? session()->getWebCollab() : nullptr;
}

Kelvo::Controllers::ShareHandler *SessionShareUi::shareHandler() const
{
    return session() ? session()->getShareHandler() : nullptr;
}

// Runs again with each addShareNotifications, even from within handleExternalShareInvitation, a
// slot it connects itself. The connections are therefore unique ones to member functions; plain
// ones would pile up and run each slot several times. The external share comes first because a
// session without a share of its own returns early below.
void SessionShareUi::connectWebcollab()
{
    if (auto *external = qobject_cast<Kelvo::Webcollab::WebcollabExternal *>(
            session() ? session()->getExternalWebCollab() : nullptr))
        UNIQUE_CONNECT(external, &Kelvo::Webcollab::WebcollabExternal::invitationReceived, this,
                       &SessionShareUi::handleExternalShareInvitation);
    WebcollabNew *share = webcollab();
    if (!share)
        return;
    UNIQUE_CONNECT(share, &WebcollabNew::stateChanged, this,
                   &SessionShareUi::webcollabStateChanged);
    // Both signals can share one slot because webcollabStateChanged reads the current state from
    // the share and needs no arguments.
    UNIQUE_CONNECT(share, &WebcollabNew::isFloorHolderChanged, this,
                   &SessionShareUi::webcollabStateChanged);
    UNIQUE_CONNECT(share, &WebcollabNew::briskError, this, &SessionShareUi::onBriskError);
    UNIQUE_CONNECT(share, &WebcollabNew::roomIsClosing, this, &SessionShareUi::onRoomIsClosing);
    UNIQUE_CONNECT(share, &WebcollabNew::stoppedForContentDestroyed, this,
                   &SessionShareUi::onShareStoppedForContentDestroyed);
    UNIQUE_CONNECT(share, &WebcollabNew::currentSharerChanged, this,
                   &SessionShareUi::onCurrentSharerChanged);
    if (Kelvo::Controllers::ShareHandler *handler = shareHandler())
        UNIQUE_CONNECT(handler, &Kelvo::Controllers::ShareHandler::stoppedOnError, this,
                       &SessionShareUi::onShareHandlerStoppedOnError);
}

// Needs a session, which addShareNotifications checks before the call. The type is compared for
// equality, not tested for a bit, so a session that has a chat or a call besides its share does
// not count as share-only.
void SessionShareUi::connectShareInfoRows()
{
    Models::Chat::MessageModel *model = m_UiData->chatMessageModel();
    if (!model)
        return;
    // A share-only session names no sharer in its conversation. A session
    // may hold its own share room and another platform's share at once.
    if (WebcollabNew *share = webcollab())
        model->connectWebcollabSignals(share, session()->getType() == ShareOnlySessionType);
    if (auto *external
        = qobject_cast<Kelvo::Webcollab::WebcollabExternal *>(session()->getExternalWebCollab()))
        model->connectExternalWebcollabSignal(external);
}

// The rows and signals are connected even when no UI is shown or the session is a live meeting;
// those two cases only skip the alert. With no overlap with the shared screen the window alerts at
// once, otherwise the alert waits in activateWindowAfterShare.
void SessionShareUi::addShareNotifications()
{
    if (!session())
        return;
    connectShareInfoRows();
    connectWebcollab();
    if (m_UiData->getUiShowMode() == CommsUIDefs::NoUiShown || session()->isLiveMeetingSession())
        return;
    if (getSharedScreenOverlap(m_UiData->getSessionManager()) == 0)
        emit m_UiData->alertWindow(0);
    else
        activateWindowAfterShare();
}

// The notifications are set up before the invitation is accepted, so the slots are in place for
// what accepting sets off. With the UI hidden, the invitation is left unaccepted here.
void SessionShareUi::handleExternalShareInvitation()
{
    addShareNotifications();
    if (m_UiData->isUiVisible())
        session()->acceptExternalWebcollabInvitation();
}

// Takes only the session's own share out of the conversation model. The connections made by
// connectWebcollab stay.
void SessionShareUi::removeShareNotifications()
{
    Models::Chat::MessageModel *model = m_UiData->chatMessageModel();
    LOG_DEBUG << "Share info rows leave the conversation model " << model;
    if (model && webcollab())
        model->disconnectWebcollabSignals(webcollab());
}

// Serves both the first choice of content and a change during a share, when the control panel asks
// for it. The list of sources is refreshed and the share marked as preparing before the window is
// built or shown again.
void SessionShareUi::openBriskTargetSelector()
{
    WebcollabNew *share = webcollab();
    CHECK_RETURN(share);
    share->updateScrapers();
    share->setPreparingShare();
    if (!m_ShareSelectorWindow && !createSelector(share))
        return;
    // A selector already on screen keeps the place the user gave it; only a hidden or new one is
    // centred.
    if (!m_ShareSelectorWindow->isVisible())
        placeSelector();
    m_ShareSelectorWindow->showAndActivate();
    // The share pauses while the user chooses anew. Only this case connects cancelled to the
    // resume; the connection is unique because the same selector can be opened more than once.
    if (share->getState() == WebcollabNew::Sharing) {
        share->pauseShare();
        UNIQUE_CONNECT(m_ShareSelectorWindow.data(), &QML::BriskShareSelector::cancelled, this,
                       &SessionShareUi::shareSelectorCancelled);
    }
}

// Closing by the frame is a "Cancel": the window selection goes back and a
// share the selector paused resumes.
bool SessionShareUi::createSelector(WebcollabNew *share)
{
    const QML::Window *shown = m_UiData->getWindow();
    auto *selector = new QML::BriskShareSelector(session(), shown && shown->isAlwaysOnTop());
    if (!selector->loadQML(QML::BriskShareSelector::s_QmlUrl, true)) {
        LOG_ERROR << "window->loadQML(\"" << QML::BriskShareSelector::s_QmlUrl << "\")"
                  << " failed. Returning from failed assertion";
        selector->deleteLater();
        return false;
    }
    // Stored only after the QML has loaded, so a failed load leaves the member unset and the next
    // request tries again.
    m_ShareSelectorWindow = selector;
    m_UiData->setShareDialogVisible(true);
    using QML::BriskShareSelector;
    CONNECT(selector, &BriskShareSelector::closed, m_UiData,
            &CommunicationSessionUiData::onShareDialogCancelled);
    CONNECT(selector, &BriskShareSelector::cancelled, m_UiData,
            &CommunicationSessionUiData::onShareDialogCancelled);
    // Queued, so that the deletion is requested from the event loop and not in the middle of the
    // signal's direct handlers.
    CONNECT(selector, &BriskShareSelector::cancelled, selector, &QObject::deleteLater,
            Qt::QueuedConnection);
    CONNECT(selector, &BriskShareSelector::accepted, selector, &QObject::deleteLater,
            Qt::QueuedConnection);
    CONNECT(selector, &BriskShareSelector::accepted, this, &SessionShareUi::openShareControlPanel);
    // Whichever way the selector goes, its destruction takes back the preparing mark set in
    // openBriskTargetSelector.
    CONNECT(selector, &QObject::destroyed, share, &WebcollabNew::unsetPreparingShare);
    // Joining someone's share while still choosing makes the choice pointless, so the selector
    // goes without being cancelled or accepted.
    CONNECT(share, &WebcollabNew::joinedShareWhilePreparing, selector, &QObject::deleteLater);
    // The share is the context object, so the connection ends with it and the captured pointer is
    // not used afterwards.
    CONNECT(selector, &BriskShareSelector::closed, share, [share] {
        Kelvo::Webcollab::WindowModel *windows = share->windowModel();
        windows->rollBackWindowSelection();
        // The restored selection is applied only when windows are what the share captures now; a
        // share of another source is left as it is. The null test keeps two missing scrapers from
        // counting as a match.
        if (share->getCurrentScraper() && share->getCurrentScraper() == windows->getWindowScraper())
            windows->setWindowsForScraping();
    });
    CONNECT(selector, &BriskShareSelector::closed, this, &SessionShareUi::shareSelectorCancelled);
    return true;
}

// Centres the selector on the reference window. A reference at (100, 100) of 800x600 has its
// centre at (499, 399), so a 400x300 selector goes to (299, 249). A result of exactly (0, 0) is
// replaced by the centre of the screen area: a 401x301 reference at the origin gives (0, 0) for
// that selector, and a 1920x1040 area then gives (759, 369). Without a screen area (0, 0) stands.
QPoint SessionShareUi::selectorPosition(const QRect &reference, const QSize &selector,
                                        const QRect &screenArea)
{
    const QPoint position
        = reference.center() - QPoint(selector.width() / 2, selector.height() / 2);
    if (position != QPoint(0, 0) || screenArea.isNull())
        return position;
    return screenArea.center() - QPoint(selector.width() / 2, selector.height() / 2);
}

// Uses the communication's own window, else the main window. With neither, the selector keeps its
// position.
void SessionShareUi::placeSelector()
{
    QWindow *reference = m_UiData->getWindow();
    if (!reference) {
        const Providers::Factory *factory = m_UiData->getProvidersFactory();
        const ClientServices *services = factory ? factory->services() : nullptr;
        reference = services ? services->mainWindow() : nullptr;
    }
    if (!reference)
        return;
    QScreen *screen = reference->screen();
    if (screen)
        m_ShareSelectorWindow->setScreen(screen);
    m_ShareSelectorWindow->setPosition(
        selectorPosition(reference->geometry(), m_ShareSelectorWindow->size(),
                         screen ? screen->availableGeometry() : QRect()));
}

// Reached from both closed and cancelled. Only a paused share is resumed, so cancelling before
// anything was shared starts nothing.
void SessionShareUi::shareSelectorCancelled()
{
    WebcollabNew *share = webcollab();
    if (!share || share->getState() != WebcollabNew::SharePaused)
        return;
    Kelvo::Controllers::ShareHandler *handler = shareHandler();
    CHECK_RETURN(handler);
    handler->startShare();
}

// The selector's destruction also clears the preparing mark, through the connection made in
// createSelector.
void SessionShareUi::closeBriskTargetSelector()
{
    if (m_ShareSelectorWindow)
        m_ShareSelectorWindow->deleteLater();
}

// Called when the selector is accepted and on each change to Sharing, so it must bear repeated
// calls: the panel is built and connected once, then only shown again.
void SessionShareUi::openShareControlPanel()
{
    if (!m_ShareControlPanel) {
        const Providers::Factory *factory = m_UiData->getProvidersFactory();
        auto *panel = new QML::ShareControlPanel(
            session(), factory ? factory->getCommunicationSessionUiHelper() : nullptr,
            m_UiData->getSessionManager());
        m_ShareControlPanel = panel;
        if (WebcollabNew *share = webcollab()) {
            // These signals also reach the slots that show an error text; here they only take the
            // panel down. They are unique because a later panel connects the same share to the
            // same slot again.
            UNIQUE_CONNECT(share, &WebcollabNew::briskError, this, &SessionShareUi::onShareStopped);
            UNIQUE_CONNECT(share, &WebcollabNew::shareStopped, this,
                           &SessionShareUi::onShareStopped);
        }
        if (Kelvo::Controllers::ShareHandler *handler = shareHandler())
            UNIQUE_CONNECT(handler, &Kelvo::Controllers::ShareHandler::stoppedOnError, this,
                           &SessionShareUi::onShareStopped);
        CONNECT(panel, &QML::ShareControlPanel::showShareSelector, this,
                &SessionShareUi::openBriskTargetSelector, Qt::QueuedConnection);
        // The panel's destruction is what ends the share, so any code that removes the panel for
        // another reason must disconnect this first.
        CONNECT(panel, &QObject::destroyed, this, &SessionShareUi::shareControlPanelClosed);
        // Without a window of the tab, the main window's screen.
        const QML::Window *shown = m_UiData->getWindow();
        panel->positionOnScreen(shown && shown->screen() ? shown->screen()->availableGeometry()
                                                         : availableScreenGeometry());
    }
    m_ShareControlPanel->show();
    const QML::Window *shown = m_UiData->getWindow();
    // A minimized window is left minimized when sharing starts.
    if (shown && shown->windowState() != Qt::WindowMinimized)
        emit m_UiData->showAndActivateWindow(false);
}

void SessionShareUi::shareControlPanelClosed()
{
    WebcollabNew *share = webcollab();
    Kelvo::Controllers::ShareHandler *handler = shareHandler();
    CHECK_RETURN(share && handler);
    if (share->getState() == WebcollabNew::Sharing)
        handler->stopShare();
}

// Several signals can report the same end of a share; the first removes the panel and the later
// ones find none and return.
void SessionShareUi::onShareStopped()
{
    if (!m_ShareControlPanel)
        return;
    // Must come before the panel is closed. Otherwise its destruction would call
    // shareControlPanelClosed, which stops whatever share is in state Sharing at that time.
    disconnect(m_ShareControlPanel, &QObject::destroyed, this,
               &SessionShareUi::shareControlPanelClosed);
    m_ShareControlPanel->close();
    m_ShareControlPanel->deleteLater();
    // Cleared at once, since the deletion is deferred: a share started before it happens gets a
    // new panel, not the dying one.
    m_ShareControlPanel = nullptr;
}

// An empty result means the type has no text, and onBriskError then shows nothing. Code 409 has
// its own text only for a connect error; with StartError it gives "Error starting share. (409)".
QString SessionShareUi::briskErrorText(uint code, int type)
{
    switch (type) {
    case BriskClient::StartError:
        return tr("Error starting share. (%1)").arg(code);
    case BriskClient::ConnectError:
        return code == 409
            ? tr("You are already in the share. Please log out from your other clients. (%1)")
                  .arg(code)
            : tr("Unable to connect to share session. (%1)").arg(code);
    case BriskClient::InitiateError:
        return tr("Error initiating share. (%1)").arg(code);
    default:
        return QString();
    }
}

// Live meetings show none of these errors. An unknown type returns early, so a text already shown
// is not wiped by an empty one.
void SessionShareUi::onBriskError(uint code, int type)
{
    if (session() && session()->isLiveMeetingSession())
        return;
    const QString text = briskErrorText(code, type);
    if (text.isEmpty())
        return;
    LOG_INFO << QStringLiteral("Showing error for error code %1 and type %2").arg(code).arg(type);
    m_UiData->setBriskError(text);
}

// Error 2 is the share session's connection.
void SessionShareUi::onShareHandlerStoppedOnError(int error)
{
    LOG_INFO << "showing error for share handler stopped on error: " << error;
    // The handler gives no code of its own to display, so 4 is passed for both kinds: error 2
    // reads "Unable to connect to share session. (4)", any other "Error starting share. (4)".
    onBriskError(4, error == 2 ? BriskClient::ConnectError : BriskClient::StartError);
}

void SessionShareUi::onRoomIsClosing(uint secs)
{
    // The share is taken from the signal's sender, so a direct call to this slot finds none and
    // returns. Only the room's owner is warned. Whole minutes are shown: 150 seconds gives 2.
    const auto *share = qobject_cast<const WebcollabNew *>(sender());
    if (!share || !share->isOwner())
        return;
    m_UiData->setBriskError(
        tr("Your share will close in %1 minute(s) due to inactivity unless you continue using "
           "the share before that.")
            .arg(secs / 60));
}

void SessionShareUi::onShareStoppedForContentDestroyed()
{
    m_UiData->setBriskError(
        tr("Unable to continue share, selected application or screen not available."));
}

// Sharing clears an earlier error and brings up the panel; viewing another's share closes the
// selector. Other states change nothing here.
void SessionShareUi::webcollabStateChanged()
{
    WebcollabNew *share = webcollab();
    if (!share)
        return;
    // The share's connection is up once the user shares.
    if (share->getState() == WebcollabNew::Sharing)
        m_UiData->setBriskError(QString());
    if (share->getState() == WebcollabNew::Sharing)
        openShareControlPanel();
    else if (share->getState() == WebcollabNew::ViewingShare)
        closeBriskTargetSelector();
}

// A hosted account names sharers by device, a live meeting by their
// alternative key, any other share by chat address.
QString SessionShareUi::sharerName(const QString &sharerJid) const
{
    const Kelvo::Sessions::SessionManagerBase *manager = m_UiData->getSessionManager();
    const Kelvo::Contacts::Contacts *contacts = manager ? manager->contactsManager() : nullptr;
    const Kelvo::Contacts::IContact *contact = nullptr;
    // The order matters: for a hosted account the device lookup applies even in a live meeting.
    // The session is used unchecked here, as onCurrentSharerChanged has tested it.
    if (contacts && Kelvo::Setting::Settings::isUCaaSVariant())
        contact = contacts->findContactByAddress(session()->lookupSharerJid(sharerJid));
    else if (contacts && session()->isLiveMeetingSession())
        contact = contacts->findContactByProperty(Kelvo::Contacts::Properties::AlternativeKey,
                                                  sharerJid);
    else if (contacts)
        contact = contacts->findContactByAddress(sharerJid);
    const QString name = contact ? contact->getDisplayName() : QString();
    // Without a contact, or with a nameless one, the address itself is shown.
    return name.isEmpty() ? sharerJid : name;
}

// An empty address means nobody shares now, so there is no name to announce.
void SessionShareUi::onCurrentSharerChanged(const QString &, const QString &newSharerJid)
{
    if (newSharerJid.isEmpty() || !session())
        return;
    emit m_UiData->currentSharerChanged(sharerName(newSharerJid));
}

// Activates nothing itself: it holds the alert back until the ongoing share ends, or drops it if
// the user turns to the window first. The two connections are undone by the slots they lead to.
void SessionShareUi::activateWindowAfterShare()
{
    const Kelvo::Sessions::SessionManagerBase *manager = m_UiData->getSessionManager();
    Kelvo::Webcollab::WebcollabControllerNew *controller
        = manager ? manager->webcollabController() : nullptr;
    CHECK_RETURN(controller);
    if (!controller->isShareOngoing())
        return;
    UNIQUE_CONNECT(controller, &Kelvo::Webcollab::WebcollabControllerNew::shareOngoingChanged, this,
                   &SessionShareUi::onShareOngoingChanged);
    if (QML::Window *window = m_UiData->getWindow())
        UNIQUE_CONNECT(window, &QWindow::activeChanged, this,
                       &SessionShareUi::onWindowPendingActivationActivated);
}

void SessionShareUi::onShareOngoingChanged()
{
    const Kelvo::Sessions::SessionManagerBase *manager = m_UiData->getSessionManager();
    Kelvo::Webcollab::WebcollabControllerNew *controller
        = manager ? manager->webcollabController() : nullptr;
    if (!controller)
        return;
    // Disconnected before the alert, so one wait gives at most one alert.
    disconnect(controller, &Kelvo::Webcollab::WebcollabControllerNew::shareOngoingChanged, this,
               &SessionShareUi::onShareOngoingChanged);
    if (!controller->isShareOngoing())
        emit m_UiData->alertWindow(0);
}

void SessionShareUi::onWindowPendingActivationActivated()
{
    const Kelvo::Sessions::SessionManagerBase *manager = m_UiData->getSessionManager();
    if (Kelvo::Webcollab::WebcollabControllerNew *controller
        = manager ? manager->webcollabController() : nullptr)
        disconnect(controller, &Kelvo::Webcollab::WebcollabControllerNew::shareOngoingChanged, this,
                   &SessionShareUi::onShareOngoingChanged);
    QML::Window *window = m_UiData->getWindow();
    // activeChanged also comes when a window loses activity, so the watch on it ends only once it
    // is active.
    if (window && window->isActive())
        disconnect(window, &QWindow::activeChanged, this,
                   &SessionShareUi::onWindowPendingActivationActivated);
}

// Gathers the contact ids of the others in the chat and asks for a share in the user's room with
// them. Without a chat, participants or contacts nothing happens.
void SessionShareUi::inviteParticipantsToMyRoom()
{
    const Kelvo::Models::CommsSessionParticipants *participants
        = session() && session()->getChatInterface() ? session()->getParticipants() : nullptr;
    const Kelvo::Sessions::SessionManagerBase *manager = m_UiData->getSessionManager();
    const Kelvo::Contacts::Contacts *contacts = manager ? manager->contactsManager() : nullptr;
    if (!participants || !contacts)
        return;
    QStringList ids;
    for (const Kelvo::Data::CommsSessionParticipant *participant : participants->participants()) {
        const Kelvo::Contacts::IContact *member = participant->getContact();
        if (participant->isOwnParticipant() || !participant->inChat() || !member)
            continue;
        // The id comes from the contact list's entry for the address, not from the participant's
        // own contact, so someone the list does not know is left out.
        if (const Kelvo::Contacts::IContact *contact
            = contacts->findContactByAddress(member->jid()))
            ids.append(QString::number(contact->getId()));
    }
    // Ids 12 and 7 are sent as "12,7". When nobody qualifies, no room is started.
    if (!ids.isEmpty())
        emit m_UiData->startAndInviteToMyRoom(ids.join(QLatin1Char(',')));
}

} // namespace Utils
