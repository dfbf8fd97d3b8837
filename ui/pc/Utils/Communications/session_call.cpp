/*
 * Answers a view's questions about one session's call and acts on that call. The call is fetched
 * from the session at each use instead of being stored, and the session, its manager and the
 * factory are held by guarded pointers, so each may go away before this object does. Only the
 * transfer button's visibility is remembered; it changes when updateTransferButton() is called,
 * which nothing here does by itself.
 */
#include "session_call.h"

#include "Providers/branded_image_provider.h"
#include "Providers/factory.h"
#include "Utils/Communications/communication_session_ui_helper.h"
#include "libqml/components/call_debug_window.h"

#include <kelvo/controllers/communication_session.h>
#include <kelvo/controllers/live_meeting_comms_session_controller.h>
#include <kelvo/media_engine/call_base_ptr.h>
#include <kelvo/sessions/jask_session.h>
#include <kelvo/sessions/session_manager_base.h>
#include <quor/apache_logger.h>
#include <quor/checks.h>

namespace Utils {
namespace Communications {

using Kelvo::MediaEngine::CallBasePtr;

SessionCall::SessionCall(Kelvo::Controllers::CommunicationSession *session,
                         Kelvo::Sessions::SessionManagerBase *sessionManager,
                         Providers::Factory *factory, QObject *parent)
    : QObject(parent)
    , m_Session(session)
    , m_SessionManager(sessionManager)
    , m_Factory(factory)
{ }

QString SessionCall::sessionId() const
{
    return m_Session ? m_Session->getSessionId() : QStringLiteral("(none)");
}

void SessionCall::updateTransferButton()
{
    const CallBasePtr *call = m_Session ? m_Session->getCall() : nullptr;
    const int state = call ? call->getCallState() : 0;
    // All parts must hold: a call on hold with an associated first call shows the button, while
    // the same call without a first call, or one in another state, hides it. The state 0 used
    // without a call decides nothing, since the missing call already makes this false.
    const bool visible = call && m_Session->getHasAssociatedFirstCall()
        && (state == CallBasePtr::InACall || state == CallBasePtr::OnHold
            || state == CallBasePtr::OnHoldByPeer);
    // The signal goes out only when the value flips, so this can be called at every state change.
    if (visible == m_TransferButtonVisible)
        return;
    m_TransferButtonVisible = visible;
    emit transferButtonVisibleChanged();
}

// Behind the branded prefix, so that the icon is drawn in the brand's colours.
QString SessionCall::iconPath() const
{
    const CallBasePtr *call = m_Session ? m_Session->getCall() : nullptr;
    if (!call)
        return QString();
    // Every call type other than these two gets the audio icon.
    const bool video = call->getCallType() == CallBasePtr::Video
        || call->getCallType() == CallBasePtr::VideoConference;
    const Providers::BrandedImageProvider *provider = Providers::BrandedImageProvider::instance();
    // Without a provider the bare path is returned, with no prefix in front.
    return (provider ? provider->pathPrefix() : QString())
        + (video ? QStringLiteral("windows/MainWindow/Tabs/video.png")
                 : QStringLiteral("windows/MainWindow/Tabs/audio_call.png"));
}

void SessionCall::resetVideoRenderers()
{
    CommunicationSessionUiHelper *helper
        = m_Factory ? m_Factory->getCommunicationSessionUiHelper() : nullptr;
    if (!helper || !m_Session)
        return;
    QObject *call = m_Session->getCall();
    // A null item detaches. Both values of the flag are passed so that neither renderer keeps its
    // item.
    helper->setVideoRenderer(true, nullptr, call);
    helper->setVideoRenderer(false, nullptr, call);
}

void SessionCall::toggleMuteSelf()
{
    CallBasePtr *call = m_Session ? m_Session->getCall() : nullptr;
    if (!call)
        return;
    // The codes 10 and 1 are the keys "*" and "1". The star has to go first, as the bridge reads
    // the keys in order.
    call->sendDTMF(10);
    call->sendDTMF(1);
}

bool SessionCall::isBridgeSession() const
{
    const CallBasePtr *call = m_Session ? m_Session->getCall() : nullptr;
    // An empty number cannot be matched to a bridge, so the lists are not asked.
    if (!call || call->getPhoneNumber().isEmpty())
        return false;
    const QString number = call->getPhoneNumber();
    LOG_DEBUG << "Check: " << number;
    const Kelvo::Sessions::JaskSession *jask
        = m_SessionManager ? m_SessionManager->jaskSession() : nullptr;
    if (!jask)
        return false;
    // A match in either of the two bridge lists is enough.
    const bool bridge = jask->isKnownDirectDialBridge(number) || jask->isKnownUlvoBridge(number);
    LOG_DEBUG << "Session is with bridge: " << bridge;
    return bridge;
}

void SessionCall::showDebugInfoWindow()
{
    CallBasePtr *call = m_Session ? m_Session->getCall() : nullptr;
    if (!call || call->getCallType() == CallBasePtr::Jask
        || call->getCallType() == CallBasePtr::JaskConference)
        return;
    // The guarded pointer turns null when the window is deleted, so a new window is made after
    // that and never a second one beside the first.
    if (m_DebugWindow) {
        m_DebugWindow->showAndActivate();
        return;
    }
    m_DebugWindow = QML::CallDebugWindowBase::CreateInstance(call);
    QML::CallDebugWindowBase *window = m_DebugWindow;
    auto closeWindow = [window] {
        window->close();
        window->deleteLater();
    };
    // The window is also the context of both connections, so Qt drops them with the window and the
    // raw pointer in the lambda is never used after its end. Whichever comes first, the end of the
    // call or of this object, closes the window; a second run is harmless because deleteLater()
    // may be called repeatedly.
    connect(call, &CallBasePtr::closed, window, closeWindow);
    connect(this, &QObject::destroyed, window, closeWindow);
    if (!window->loadAndShow())
        LOG_WARNING << "The call debug window of session " << sessionId() << " failed to load";
}

QObject *SessionCall::debugWindow() const
{
    return m_DebugWindow;
}

void SessionCall::showMeetingDebugWindow()
{
    auto *lmCommsSessionCtrl
        = qobject_cast<Kelvo::Controllers::LiveMeetingCommsSessionController *>(
            m_SessionManager ? m_SessionManager->commsSessionController() : nullptr);
    // The cast also gives null for a controller of another kind, so this ends here for sessions
    // that have no live-meeting controller.
    CHECK_RETURN(lmCommsSessionCtrl);
    LOG_INFO << "No live-meeting debug window for session " << sessionId()
             << ": the debug windows are not built yet";
}

} // namespace Communications
} // namespace Utils
