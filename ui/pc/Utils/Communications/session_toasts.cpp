/*
 * Sends the toast of an incoming call or chat to the matching helper, or holds it in
 * m_PendingNotifications while m_DesktopVisible is false. When the desktop shows again, the held
 * records go through showNotification, each with its UI data looked up at that moment, as a record
 * holds the session and not its UI data. showNotification also chooses the window to alert. During
 * a share that overlaps the main window's screen, that window can wait in
 * m_WindowPendingActivation, and the controller's shareOngoingChanged signal then triggers the
 * alert.
 */
#include "session_toasts.h"

#include "Utils/Communications/communication_session_ui_data.h"
#include "Utils/Communications/shared_screen_overlap.h"
#include "Utils/Core/checked_connect.h"
#include "Utils/Windows/window_manager_call_helper.h"
#include "Utils/Windows/window_manager_chat_helper.h"
#include "libqml/components/mainwindow.h"

#include <kelvo/webcollab/webcollab_controller_new.h>
#include <quor/apache_logger.h>
#include <quor/checks.h>
#include <quor/trace_scope.h>

#include <QtGui/QWindow>

#include <algorithm>

namespace Utils {
namespace Communications {

using Kelvo::Controllers::CommunicationSession;

// The helpers are kept as plain pointers, so they must outlive this object. mainWindow is called
// at each use rather than once here, so the window may be made later; a null result means no
// active tab and no alert.
SessionToasts::SessionToasts(WindowManagerCallHelper *callHelper,
                             WindowManagerChatHelper *chatHelper, UiDataOf uiDataOf,
                             std::function<QML::MainWindow *()> mainWindow, QObject *parent)
    : QObject(parent)
    , m_CallHelper(callHelper)
    , m_ChatHelper(chatHelper)
    , m_UiDataOf(std::move(uiDataOf))
    , m_MainWindow(std::move(mainWindow))
{ }

void SessionToasts::setWebcollabController(Kelvo::Webcollab::WebcollabControllerNew *controller)
{
    // Held in a QPointer, which turns null when the controller is destroyed; the share methods
    // below test it before use.
    m_WebcollabController = controller;
}

void SessionToasts::notifyOrQueue(CommunicationSessionUiData *uiData, SessionSubStates medias)
{
    if (m_DesktopVisible)
        showNotification(uiData, medias);
    else
        queueNotification(uiData->getSession(), medias);
}

void SessionToasts::clear()
{
    // The opened and closed connections of queued calls stay. When one fires later,
    // onCallOpenedOrClosed finds no record and just disconnects.
    m_PendingNotifications.clear();
}

void SessionToasts::notifyIncoming(CommunicationSessionUiData *uiData, SessionSubStates medias)
{
    CommunicationSession *session = uiData->getSession();
    if (m_DesktopVisible) {
        showNotification(uiData, medias);
        return;
    }
    queueNotification(session, medias);
    // An equality test, not testFlag: Call combined with another flag does not ring here. The
    // ringer starts now because the queued toast may not be seen until much later.
    if (medias == SessionSubStates(CommunicationSession::Call) && session->getCall())
        m_CallHelper->startIncomingRinger(session->getCall());
}

// The toast waits for the desktop; a call's toast is dropped once the call
// is connected or over.
void SessionToasts::queueNotification(CommunicationSession *session, SessionSubStates medias)
{
    // The record's QPointer turns null if the session is destroyed while it waits, and
    // onDesktopVisibleChanged then skips it.
    m_PendingNotifications.append({session, medias});
    if (!medias.testFlag(CommunicationSession::Call))
        return;
    CONNECT(session, &CommunicationSession::opened, this, &SessionToasts::onCallOpenedOrClosed);
    CONNECT(session, &CommunicationSession::closed, this, &SessionToasts::onCallOpenedOrClosed);
}

bool SessionToasts::isUiSeen(const CommunicationSessionUiData *uiData) const
{
    return uiData->isUiVisible() && isUiActive(uiData);
}

bool SessionToasts::isUiActive(const CommunicationSessionUiData *uiData) const
{
    if (uiData->getUiShowMode() == CommsUIDefs::ShownInWindow)
        return uiData->getWindow() && uiData->getWindow()->isActive();
    // An active main window is not enough: with another tab current the result is false, as it is
    // for a show mode that is neither tab nor window.
    const QML::MainWindow *window = m_MainWindow();
    return uiData->getUiShowMode() == CommsUIDefs::ShownInTab && window && window->isActive()
        && uiData->isActiveTab();
}

void SessionToasts::showNotification(CommunicationSessionUiData *uiData,
                                     SessionSubStates mediasToNotify)
{
    TRACE_SCOPE("CommunicationsWindowManager::showNotification");
    const bool call = mediasToNotify.testFlag(CommunicationSession::Call);
    const bool chat = mediasToNotify.testFlag(CommunicationSession::Chat);
    // One toast is for a call or for a chat: an empty set, or both flags together, fails the
    // check.
    CHECK(mediasToNotify && !(call && chat));
    const int overlap
        = Utils::getSharedScreenOverlap(uiData ? uiData->getSessionManager() : nullptr);
    // An overlap of 2 means a popup on the main window's screen could appear in the shared
    // picture; 1 means the share is elsewhere.
    const bool inShare = overlap == 2;
    bool waitForShareEnd = inShare;
    if (call) {
        LOG_DEBUG << "Call";
        m_CallHelper->showCallNotification(uiData, inShare);
    }
    if (chat) {
        LOG_DEBUG << "Chat";
        // A call waits whenever it is in the share, but a chat does so only if the chat helper
        // counts it as a plain chat notification.
        waitForShareEnd = inShare && m_ChatHelper->isPlainChatNotification(uiData);
        m_ChatHelper->showChatNotification(uiData, inShare, waitForShareEnd);
    }
    const CommsUIDefs::UiShowMode mode = uiData->getUiShowMode();
    // A session without its own window alerts through the main window, and so does a call during a
    // share. With overlap 2, a call in its own window gives the main window, while a chat in its
    // own window gives that window.
    QWindow *attention = mode != CommsUIDefs::ShownInWindow || (overlap != 0 && call)
        ? static_cast<QWindow *>(m_MainWindow())
        : uiData->getWindow();
    if (!attention)
        return;
    // Without a share the alert starts at once, and 0 sets no time limit on it. With overlap 2 a
    // waiting toast leaves the alert for the end of the share. With overlap 1 waitForShareEnd is
    // false, so there is neither an alert nor a wait.
    if (overlap == 0) {
        attention->alert(0);
    } else if (waitForShareEnd) {
        m_WindowPendingActivation = attention;
        activateWindowAfterShare();
    }
}

void SessionToasts::activateWindowAfterShare()
{
    if (!m_WebcollabController || !m_WebcollabController->isShareOngoing())
        return;
    // Several toasts can arrive during one share, so the connections are made unique to keep each
    // slot from running more than once per signal.
    UNIQUE_CONNECT(m_WebcollabController.data(),
                   &Kelvo::Webcollab::WebcollabControllerNew::shareOngoingChanged, this,
                   &SessionToasts::onShareOngoingChanged);
    if (m_WindowPendingActivation)
        UNIQUE_CONNECT(m_WindowPendingActivation.data(), &QWindow::activeChanged, this,
                       &SessionToasts::onWindowPendingActivationActivated);
}

void SessionToasts::onShareOngoingChanged()
{
    if (!m_WebcollabController)
        return;
    disconnect(m_WebcollabController,
               &Kelvo::Webcollab::WebcollabControllerNew::shareOngoingChanged, this,
               &SessionToasts::onShareOngoingChanged);
    // The waiting window may have been destroyed during the share, in which case its QPointer is
    // null and nothing is alerted.
    if (!m_WebcollabController->isShareOngoing() && m_WindowPendingActivation) {
        m_WindowPendingActivation->alert(0);
        m_WindowPendingActivation = nullptr;
    }
}

void SessionToasts::onWindowPendingActivationActivated()
{
    // Once the user has gone to the waiting window, the end of the share has no need to alert it.
    if (m_WebcollabController)
        disconnect(m_WebcollabController,
                   &Kelvo::Webcollab::WebcollabControllerNew::shareOngoingChanged, this,
                   &SessionToasts::onShareOngoingChanged);
    if (m_WindowPendingActivation && m_WindowPendingActivation->isActive())
        disconnect(m_WindowPendingActivation, &QWindow::activeChanged, this,
                   &SessionToasts::onWindowPendingActivationActivated);
}

void SessionToasts::onDesktopVisibleChanged(bool desktopVisible)
{
    m_DesktopVisible = desktopVisible;
    if (!desktopVisible)
        return;
    // Works on a copy with the member already cleared, so a toast queued or a call's record erased
    // while these are shown cannot disturb the loop.
    const QList<PendingNotification> pending = m_PendingNotifications;
    m_PendingNotifications.clear();
    for (const PendingNotification &record : pending) {
        if (CommunicationSessionUiData *uiData
            = record.session ? m_UiDataOf(record.session) : nullptr)
            showNotification(uiData, record.medias);
    }
}

void SessionToasts::onCallOpenedOrClosed()
{
    auto *session = qobject_cast<CommunicationSession *>(sender());
    const auto found = std::find_if(
        m_PendingNotifications.begin(), m_PendingNotifications.end(),
        [session](const PendingNotification &record) { return record.session == session; });
    // The record may be gone already, shown by onDesktopVisibleChanged or dropped by clear.
    if (found != m_PendingNotifications.end())
        m_PendingNotifications.erase(found);
    if (session) {
        disconnect(session, &CommunicationSession::opened, this,
                   &SessionToasts::onCallOpenedOrClosed);
        disconnect(session, &CommunicationSession::closed, this,
                   &SessionToasts::onCallOpenedOrClosed);
    }
}

} // namespace Communications
} // namespace Utils
