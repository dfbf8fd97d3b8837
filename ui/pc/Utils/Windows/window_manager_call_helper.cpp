/*
 * Ties call events to what the user hears and sees: ring tones, ring-back, incoming-call toasts,
 * error windows and the question asked before a second call is answered. Initialize must run
 * first, since it stores the collaborators and creates the players and the actions that the
 * handlers test for. Signals from sessions, calls and toasts then reach slots here, several of
 * which find their source through sender(). Sounds start and stop by triggering actions, so a
 * signal can be wired straight to a stop. Confirmation questions share one open window, and later
 * requests wait in a queue.
 */
#include "window_manager_call_helper.h"

#include "Dialogs/message_window.h"
#include "Providers/factory.h"
#include "Utils/Communications/communication_session_ui_data.h"
#include "Utils/Communications/shared_screen_overlap.h"
#include "Utils/Core/checked_connect.h"
#include "Utils/Services/client_services.h"
#include "Utils/Sounds/incoming_call_player.h"
#include "Utils/Windows/communications_window_manager.h"
#include "libqml/components/communication_notification.h"
#include "notificationmanager.h"

#include <kelvo/configuration/config.h>
#include <kelvo/configuration/config_item.h>
#include <kelvo/contacts/contacts.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/controllers/comms_session_controller.h>
#include <kelvo/controllers/communication_session.h>
#include <kelvo/media_engine/call_base_ptr.h>
#include <kelvo/media_engine/call_controller_base.h>
#include <kelvo/media_engine/i_media_handler_audio.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/setting/settings.h>
#include <kelvo/utils/phone_number_parser.h>
#include <kelvo/utils/settings_value_bool.h>
#include <kelvo/utils/sip_uri_parser.h>
#include <quor/apache_logger.h>

#include <QtCore/QUrl>
#include <QtGui/QAccessible>
#include <QtWidgets/QAction>

namespace Utils {

namespace {

using Kelvo::Configuration::ConfigItem;
using Kelvo::Controllers::CommunicationSession;
using Kelvo::MediaEngine::CallBasePtr;

// Opening part of an Alert-Info value; a path from the table, or the silent word, and a closing
// angle bracket complete it.
const QString s_AlertInfoPrefix = QStringLiteral("<http://127.0.0.1/");
const QString s_Silent = QStringLiteral("silent");

// The Alert-Info paths of distinctive ringing and their cadences.
struct Cadence
{
    // Last part of the Alert-Info value, without the prefix or the closing bracket, which
    // soundForAlertInfo adds before comparing.
    const char *path;
    const char *file;
};
// Searched from top to bottom by soundForAlertInfo; a further cadence needs just an entry here and
// its sound resource.
constexpr Cadence s_Cadences[] = {
    {"Bellcore-dr2", ":/sounds/dr2_LongLong.wav"},
    {"Bellcore-dr3", ":/sounds/dr3_ShortShortLong.wav"},
    {"Bellcore-dr4", ":/sounds/dr4_ShortLongShort.wav"},
    {"Bellcore-dr5", ":/sounds/dr5_Ringsplash.wav"},
};

// The comparison is exact and case-sensitive: "call" matches, while "Call" or an empty value does
// not. Both the toast setting and the mute setting are read through this test.
bool hidesOrMutes(const QString &value)
{
    return value == QLatin1String("all") || value == QLatin1String("call");
}

// Gives null when the factory, its services or the main window is absent, so the result has to be
// tested before use.
QWindow *shownMainWindow(const Providers::Factory *factory)
{
    const Utils::ClientServices *services = factory ? factory->services() : nullptr;
    return services ? services->mainWindow() : nullptr;
}

} // namespace

WindowManagerCallHelper::WindowManagerCallHelper(QObject *parent)
    : QObject(parent)
{ }

// Compares the whole value, ignoring case: the prefix followed by "bellcore-DR3" and the bracket
// yields the dr3 file, but the same text with anything after the bracket does not. The result has
// three forms: a resource path, the word "silent", or an empty string for a value that is not
// recognised.
QString WindowManagerCallHelper::soundForAlertInfo(const QString &alertInfo)
{
    for (const Cadence &cadence : s_Cadences) {
        const QString whole = s_AlertInfoPrefix + QLatin1String(cadence.path) + QLatin1Char('>');
        if (alertInfo.compare(whole, Qt::CaseInsensitive) == 0)
            return QLatin1String(cadence.file);
    }
    return isSilentAlertInfo(alertInfo) ? s_Silent : QString();
}

bool WindowManagerCallHelper::isSilentAlertInfo(const QString &alertInfo)
{
    return alertInfo.compare(s_AlertInfoPrefix + s_Silent + QLatin1Char('>'), Qt::CaseInsensitive)
        == 0;
}

// Accepts a null session; the parts that depend on one are then left unconnected. The result is
// true in either case. Call it once: each call creates new players and actions and makes the
// connections again.
bool WindowManagerCallHelper::Initialize(Kelvo::Sessions::SessionManagerBase *session,
                                         Providers::Factory *factory,
                                         CommunicationsWindowManager *windowManager,
                                         NotificationManager *notificationManager)
{
    m_Session = session;
    m_ProvidersFactory = factory;
    m_WindowManager = windowManager;
    m_NotificationManager = notificationManager;
    m_Contacts = session ? session->contactsManager() : nullptr;
    // The players come before the controllers because connectControllers wires the active-calls
    // signal directly to m_IncomingSound.
    createPlayers();
    connectControllers();
    connectErrorWindows();
    return true;
}

// Builds two players, each with a play and a stop action. The actions let any signal start or stop
// a sound by triggering them, and other methods test them for null to see whether this setup has
// run. All of these objects have this helper as parent and are deleted with it.
void WindowManagerCallHelper::createPlayers()
{
    m_OutgoingSound
        = new Sounds::TemporaryFilePlayer(m_Session, QStringLiteral(":/sounds/calling.wav"), this);
    m_PlayOutgoingSound = new QAction(this);
    m_StopOutgoingSound = new QAction(this);
    CONNECT(m_PlayOutgoingSound, &QAction::triggered, m_OutgoingSound,
            &Sounds::TemporaryFilePlayer::play);
    CONNECT(m_StopOutgoingSound, &QAction::triggered, m_OutgoingSound,
            &Sounds::TemporaryFilePlayer::stop);
    m_IncomingSound = new Sounds::IncomingCallPlayer(m_Session, this);
    m_PlayIncomingSound = new QAction(this);
    m_StopIncomingSound = new QAction(this);
    CONNECT(m_PlayIncomingSound, &QAction::triggered, m_IncomingSound,
            &Sounds::IncomingCallPlayer::play);
    CONNECT(m_StopIncomingSound, &QAction::triggered, m_IncomingSound,
            &Sounds::IncomingCallPlayer::stop);
    // Relays this helper's own signal, so emitting preferencesChanged is enough to make the ringer
    // reload its user settings; onPreferencesChanged relies on that after a distinctive ring.
    CONNECT(this, &WindowManagerCallHelper::preferencesChanged, m_IncomingSound,
            &Sounds::IncomingCallPlayer::onPreferencesChanged);
    m_OutgoingSound->setLoops(-1);
    m_IncomingSound->setLoops(-1);
}

void WindowManagerCallHelper::connectControllers()
{
    using Kelvo::MediaEngine::CallControllerBase;
    CallControllerBase *calls = m_Session ? m_Session->getMediaCallController() : nullptr;
    // The conference room variant gets none of the connections below; its audio device errors are
    // still handled through connectErrorWindows.
    if (!calls || Kelvo::Setting::Settings::isConferenceRoomVariant())
        return;
    CONNECT(calls, &CallControllerBase::confirmIncomingCall, this,
            &WindowManagerCallHelper::confirmIncomingCall);
    // Queued, so the window is created from the event loop and not in the middle of the
    // controller's emission.
    CONNECT(calls, &CallControllerBase::failedToStartVideo, this,
            &WindowManagerCallHelper::failedToStartVideo, Qt::QueuedConnection);
    using Kelvo::Controllers::CommsSessionController;
    // A non-null call controller implies a session here, so m_Session needs no second test; the
    // session controller may still be absent, and then just these three connections are skipped.
    if (CommsSessionController *sessions = m_Session->commsSessionController()) {
        CONNECT(sessions, &CommsSessionController::emergencyCallNotification, this,
                &WindowManagerCallHelper::emergencyCallNotification);
        CONNECT(sessions, &CommsSessionController::errorJoiningRoom, this,
                &WindowManagerCallHelper::errorJoiningRoom);
        CONNECT(sessions, &CommsSessionController::callTransferred, this,
                &WindowManagerCallHelper::callTransferredTo);
    }
    // Also queued: the ringer learns of a change in the active calls after the controller has
    // finished emitting it.
    CONNECT(calls, &CallControllerBase::activeCalls, m_IncomingSound,
            &Sounds::IncomingCallPlayer::onActiveCallsChanged, Qt::QueuedConnection);
    CONNECT(calls->GetMediaHandlerAudio(),
            &Kelvo::MediaEngine::IMediaHandlerAudio::audioOutputSampleRateNotSupported, this,
            &WindowManagerCallHelper::onAudioOutputSampleRateNotSupported);
    CONNECT(calls, &CallControllerBase::addingParticipantCallToConferenceFailed, this,
            &WindowManagerCallHelper::handleSipCallError);
}

// In every variant: the audio devices and the media engine's debug messages.
void WindowManagerCallHelper::connectErrorWindows()
{
    using Kelvo::MediaEngine::CallControllerBase;
    using Kelvo::MediaEngine::IMediaHandlerAudio;
    CallControllerBase *calls = m_Session ? m_Session->getMediaCallController() : nullptr;
    if (!calls)
        return;
    CONNECT(calls, &CallControllerBase::audioDeviceError, this,
            &WindowManagerCallHelper::onAudioDeviceErrorWithAvailableDevices);
    CONNECT(calls->GetMediaHandlerAudio(), &IMediaHandlerAudio::audioDeviceError, this,
            &WindowManagerCallHelper::onAudioDeviceError);
    CONNECT(calls->GetMediaHandlerAudio(), &IMediaHandlerAudio::debugMessage, this,
            &WindowManagerCallHelper::onDebugMessage);
}

// Read afresh for each window, so a change of the setting applies to the next message; without a
// factory the answer is false.
bool WindowManagerCallHelper::alwaysOnTop() const
{
    return m_ProvidersFactory && m_ProvidersFactory->isWindowAlwaysOnTop();
}

// Opens the message without blocking and hands back its window. Callers that must not stack up
// repeated messages keep the pointer and reuse the window while it exists; the others ignore the
// result.
Dialogs::MessageWindow *WindowManagerCallHelper::showMessage(bool information, const QString &title,
                                                             const QString &text) const
{
    return information ? Dialogs::MessageWindow::asynch_information(title, text, alwaysOnTop())
                       : Dialogs::MessageWindow::asynch_warning(title, text, alwaysOnTop());
}

void WindowManagerCallHelper::emergencyCallNotification()
{
    showMessage(true, tr("Call Failed"),
                tr("Emergency calls are not supported. Please use another phone."));
}

void WindowManagerCallHelper::errorJoiningRoom(const Kelvo::Contacts::IContact *contact)
{
    if (!contact)
        return;
    showMessage(false, tr("Error Joining Room", "ERROR TITLE for %1's room is not available."),
                tr("%1's room is not available.").arg(contact->getDisplayName()));
}

void WindowManagerCallHelper::failedToStartVideo()
{
    showMessage(false, tr("Video Call Failed"),
                tr("Unable to start video, please check that other applications are not using "
                   "the camera. Please also ensure that your web-camera drivers are up to date."));
}

// Every failure is logged, but just code 403 opens a window. The userdata text is inserted as the
// participant's name in the message.
void WindowManagerCallHelper::handleSipCallError(int errorCode, const QString &userdata)
{
    LOG_INFO << "Error: " << errorCode << " on user: " << userdata;
    if (errorCode != 403)
        return;
    showMessage(false, tr("Action Failed", "ERROR TITLE for Action failed"),
                tr("Adding %1 to the conference failed. Try again later or contact your service "
                   "provider for more information.",
                   "ERROR DESCRIPTION Adding [NAME] to the conference failed. Try again later or "
                   "contact your service provider for more information.")
                    .arg(userdata));
}

// Despite its name, the number picks a message and is not treated as a count: 0 reports no working
// audio device at all, 1 a missing output device and 2 a missing input device. Values outside 0 to
// 2 are dropped, which also protects the array indexes below.
void WindowManagerCallHelper::onAudioDeviceErrorWithAvailableDevices(int availableDevices)
{
    if (availableDevices < 0 || availableDevices > 2)
        return;
    const QString titles[]
        = {tr("Audio Device Error"), tr("Output Device Error"), tr("Input Device Error")};
    const QString texts[]
        = {tr("Could not detect a working audio device. Please confirm that your audio device is "
              "connected and working."),
           tr("Could not detect a working output device. Please confirm that your audio device is "
              "connected and working."),
           tr("Could not detect a working input device. Please confirm that your audio device is "
              "connected and working.")};
    // In the conference room variant the text is emitted for others to display, and no window is
    // opened here.
    if (Kelvo::Setting::Settings::isConferenceRoomVariant()) {
        emit audioDeviceError(texts[availableDevices]);
        return;
    }
    // A reference into the member array, so the assignment at the end stores the new window for
    // the next report. There is one slot per kind of error: a second output error activates the
    // window already open, while an input error gets its own. The guarded pointer turns null once
    // its window is deleted.
    QPointer<Dialogs::MessageWindow> &window = m_AudioDeviceWindows[availableDevices];
    if (window) {
        window->activateWindow();
        return;
    }
    window = showMessage(false, titles[availableDevices], texts[availableDevices]);
}

// This signal carries no detail, so it is reported as case 0, the general audio device error, and
// shares that case's window.
void WindowManagerCallHelper::onAudioDeviceError()
{
    onAudioDeviceErrorWithAvailableDevices(0);
}

void WindowManagerCallHelper::onAudioOutputSampleRateNotSupported()
{
    LOG_INFO << "Showing error popup for unsupported audio sample rate";
    showMessage(false, tr("Audio Device Error"),
                tr("The current output device is not supported. Check your device settings to "
                   "ensure that the sample rate is no more than 96 kHz or change output device."));
}

// Repeated failures raise the one window that is already open. That window is then tied to the
// latest call as well, so it closes as soon as one of the calls connected to it closes.
void WindowManagerCallHelper::onTransferFailed(CallBasePtr *call, int code)
{
    LOG_INFO << "Transfer failed with " << code;
    if (m_CallTransferFailed)
        m_CallTransferFailed->raise();
    else
        m_CallTransferFailed = showMessage(
            true, tr("Error Transferring Call"),
            tr("There was an error while transferring your call. Please check the number and try "
               "again."));
    if (call)
        CONNECT(call, &CallBasePtr::closed, m_CallTransferFailed.data(),
                &Dialogs::MessageWindow::closeMessage);
}

// Messages go to the log unless the user setting asks for them on screen. On screen they share one
// window whose text is replaced, so a burst of messages leaves the last one visible and not a pile
// of windows.
void WindowManagerCallHelper::onDebugMessage(const QString &msg)
{
    const Kelvo::Setting::Settings settings(Kelvo::Setting::SettingKey::ApplicationType);
    if (!settings.value(Kelvo::Setting::SettingKey::ShowMediaDebugMessages).toBool()) {
        LOG_INFO << "Media engine: " << msg;
        return;
    }
    if (m_DebugMessage) {
        m_DebugMessage->setText(msg);
        m_DebugMessage->activateWindow();
        return;
    }
    m_DebugMessage = showMessage(true, QStringLiteral("Debug Message"), msg);
}

// Without a session or configuration the text is empty, which hidesOrMutes takes as no
// restriction: toasts appear and calls ring by default.
QString WindowManagerCallHelper::configText(int item) const
{
    const Kelvo::Configuration::Config *config = m_Session ? m_Session->getConfig() : nullptr;
    return config ? config->value(item).toString() : QString();
}

// False without a session or configuration, so an option read here counts as switched off until a
// configuration is there.
bool WindowManagerCallHelper::configBool(int item) const
{
    const Kelvo::Configuration::Config *config = m_Session ? m_Session->getConfig() : nullptr;
    return config && config->value(item).toBool();
}

// Linear search by call pointer. Null is a normal result, for a null call, for a missing
// controller or when no session holds the call, and callers have to allow for it.
CommunicationSession *WindowManagerCallHelper::sessionOf(const CallBasePtr *call) const
{
    Kelvo::Controllers::CommsSessionController *sessions
        = m_Session ? m_Session->commsSessionController() : nullptr;
    if (!sessions || !call)
        return nullptr;
    for (CommunicationSession *session : sessions->sessions()) {
        if (session->getCall() == call)
            return session;
    }
    return nullptr;
}

// Wires one session to this helper. Slots such as ringing, videoStateChanged and cbCallOpened take
// the session from sender(), so they have to be connected to the session itself; reached through a
// relay or a direct call they would find no session. Before Initialize has created the actions,
// nothing is connected.
void WindowManagerCallHelper::connectSignals(CommunicationSession *session)
{
    if (!session || !m_StopOutgoingSound)
        return;
    UNIQUE_CONNECT(session, &CommunicationSession::addVideoRequest, this,
                   &WindowManagerCallHelper::addVideoRequest);
    UNIQUE_CONNECT(session, &CommunicationSession::ringing, this,
                   &WindowManagerCallHelper::ringing);
    // The ring-back has to end however the attempt ends: when the session closes, when it opens,
    // or when early media arrives, since that is sound from the far side and the local tone would
    // play over it.
    UNIQUE_CONNECT(session, &CommunicationSession::closed, m_StopOutgoingSound, &QAction::trigger);
    UNIQUE_CONNECT(session, &CommunicationSession::opened, m_StopOutgoingSound, &QAction::trigger);
    CONNECT(session, &CommunicationSession::earlymediaReceived, m_StopOutgoingSound,
            &QAction::trigger);
    UNIQUE_CONNECT(session, &CommunicationSession::callStateChanged, this,
                   &WindowManagerCallHelper::callStateChanged);
    UNIQUE_CONNECT(session, &CommunicationSession::videoStateChanged, this,
                   &WindowManagerCallHelper::videoStateChanged);
    UNIQUE_CONNECT(session, &CommunicationSession::opened, this,
                   &WindowManagerCallHelper::cbCallOpened);
    UNIQUE_CONNECT(session, &CommunicationSession::transferFailed, this,
                   &WindowManagerCallHelper::onTransferFailed);
}

// Used when a call is shown in the communications window: it names the caller and connects the
// toast signals without opening a toast or starting the ring. The result is true even when there
// is no session.
bool WindowManagerCallHelper::setCallInComWin(CommunicationSessionUiData *uiData)
{
    CommunicationSession *session = uiData ? uiData->getSession() : nullptr;
    if (!session)
        return true;
    setCallerName(session);
    connectCallNotificationSignals(uiData);
    // The call is connected in addition to its session, so the ring-back also stops when the call
    // itself reports that it has closed.
    if (CallBasePtr *call = session->getCall(); call && m_StopOutgoingSound)
        UNIQUE_CONNECT(call, &CallBasePtr::closed, m_StopOutgoingSound, &QAction::trigger);
    return true;
}

// Shows the toast and starts the ring for a call that is still ringing. The two are controlled
// separately: a hidden toast, whether by setting or because of sharing, still leaves the name set
// and the ringer started. A toast that was wanted but could not be created ends the method before
// either.
void WindowManagerCallHelper::showCallNotification(CommunicationSessionUiData *uiData, bool inShare)
{
    CommunicationSession *session = uiData ? uiData->getSession() : nullptr;
    CallBasePtr *call = session ? session->getCall() : nullptr;
    if (!call || !call->isRinging() || !m_NotificationManager)
        return;
    const QString hide = configText(ConfigItem::HideNotification);
    if (hidesOrMutes(hide) || inShare) {
        LOG_INFO << "hideNotification is " << hide << " -> not showing toaster";
    } else {
        QML::CommunicationNotification *toast = m_NotificationManager->showNotification(
            uiData, QML::CommunicationNotification::CallNotification);
        if (!toast)
            return;
        connectToast(toast, uiData, call);
    }
    setCallerName(session);
    connectCallNotificationSignals(uiData);
    // One ring at a time: a call arriving while another one rings does not restart the sound or
    // replace its file.
    if (m_IncomingSound && m_IncomingSound->isStopped())
        startIncomingRinger(call);
}

// The toast goes with the call, and a call answered elsewhere counts as the
// toast taken up.
void WindowManagerCallHelper::connectToast(QObject *toast, CommunicationSessionUiData *uiData,
                                           CallBasePtr *call)
{
    // The parameter is a plain QObject, and the cast is unchecked, so the caller must pass a
    // CommunicationNotification.
    auto *window = static_cast<QML::CommunicationNotification *>(toast);
    // With a screen reader or similar tool active, the toast takes the focus so that it can be
    // announced and operated.
    if (QAccessible::isActive())
        window->doShowAndActivate(true);
    CONNECT(call, &CallBasePtr::closed, window, &QWindow::close);
    // The connection is kept so that it can be removed when the toast is destroyed. Otherwise a
    // call opened later would still be reported as an accepted toast that no longer exists.
    const QMetaObject::Connection accepted = CONNECT(
        call, &CallBasePtr::opened, uiData, &CommunicationSessionUiData::callNotificationAccepted);
    // If the call is destroyed before the toast, Qt has already removed its connections; the guard
    // is then null and the lambda does nothing.
    const QPointer<CallBasePtr> guarded = call;
    connect(window, &QObject::destroyed, this, [guarded, accepted] {
        if (guarded)
            QObject::disconnect(accepted);
    });
}

// Reached both from showCallNotification and from setCallInComWin, so the same data object may
// come here twice. Accepting runs the full handler, while ignoring merely silences the ringer and
// leaves the call as it is.
void WindowManagerCallHelper::connectCallNotificationSignals(CommunicationSessionUiData *uiData)
{
    if (!uiData || !m_StopIncomingSound)
        return;
    UNIQUE_CONNECT(uiData, &CommunicationSessionUiData::callNotificationAccepted, this,
                   &WindowManagerCallHelper::notificationAccepted);
    UNIQUE_CONNECT(uiData, &CommunicationSessionUiData::callNotificationIgnored,
                   m_StopIncomingSound, &QAction::trigger);
}

// Decides whether and with what sound a call rings. The mute setting, a silent Alert-Info and a
// call that has stopped ringing each end it before any sound or signal. An Alert-Info that is not
// recognised is logged, and the call rings with the file already set.
void WindowManagerCallHelper::startIncomingRinger(CallBasePtr *call)
{
    if (!call || !m_IncomingSound)
        return;
    const QString mute = configText(ConfigItem::MuteAlert);
    if (hidesOrMutes(mute)) {
        LOG_INFO << "muteAlert is " << mute << " -> not playing ring tone";
        return;
    }
    const QString alertInfo = call->getAlertInfo();
    if (isSilentAlertInfo(alertInfo) || !call->isRinging())
        return;
    if (!alertInfo.isEmpty()) {
        const QString sound = soundForAlertInfo(alertInfo);
        if (sound.isEmpty()) {
            LOG_WARNING << "condition: ( !soundForAlertInfo.isEmpty() ) failed";
        } else if (sound != m_IncomingSound->file()) {
            m_IncomingSound->setFile(sound);
            // Stopping this ring brings the user's ring file back, once.
            CONNECT(m_StopIncomingSound, &QAction::triggered, this,
                    &WindowManagerCallHelper::onPreferencesChanged);
        }
    }
    // Answering and closing both lead to stopIncomingRinger, which removes both connections, so
    // whichever comes first ends the ring and the other has no further effect.
    UNIQUE_CONNECT(call, &CallBasePtr::closed, this, &WindowManagerCallHelper::stopIncomingRinger);
    UNIQUE_CONNECT(call, &CallBasePtr::opened, this, &WindowManagerCallHelper::stopIncomingRinger);
    m_PlayIncomingSound->trigger();
    emit playingIncomingCallAlert();
}

// Works as a slot of a call: sender() supplies the call whose connections are removed, and a
// direct invocation returns without stopping anything. The signal emitted here is the counterpart
// of playingIncomingCallAlert.
void WindowManagerCallHelper::stopIncomingRinger()
{
    auto *call = qobject_cast<CallBasePtr *>(sender());
    if (!call)
        return;
    disconnect(call, &CallBasePtr::closed, this, &WindowManagerCallHelper::stopIncomingRinger);
    disconnect(call, &CallBasePtr::opened, this, &WindowManagerCallHelper::stopIncomingRinger);
    m_StopIncomingSound->trigger();
    emit stoppingIncomingCallAlert();
}

// Serves two uses. As a general slot it passes the change on; when the stop action is the sender,
// it first removes the connection made for a distinctive ring. Qt runs slots in connection order,
// so the player has already been stopped when the preferences are reloaded.
void WindowManagerCallHelper::onPreferencesChanged()
{
    if (m_StopIncomingSound && sender() == m_StopIncomingSound)
        disconnect(m_StopIncomingSound, &QAction::triggered, this,
                   &WindowManagerCallHelper::onPreferencesChanged);
    emit preferencesChanged();
}

// The session must not be null; a session without a call counts as not opened.
bool WindowManagerCallHelper::callOpened(const CommunicationSession *session)
{
    const CallBasePtr *call = session->getCall();
    return call && call->getCallState() == CallBasePtr::InACall;
}

// False just for a one-to-one audio call while ShowOutgoingSessionUi is off. Sessions with video,
// for example, and groups get their window whatever that setting says.
bool WindowManagerCallHelper::opensUiWhenAccepted(const CommunicationSession *session) const
{
    return !session->isOnlyAudioCall() || session->isGroup()
        || configBool(ConfigItem::ShowOutgoingSessionUi);
}

// Runs when a toast is accepted. A pending confirmation question takes precedence and is raised
// instead of opening the session window. A plain audio call that needs no window brings the main
// window forward. The ring is stopped at the end even if the session has gone.
void WindowManagerCallHelper::notificationAccepted()
{
    auto *uiData = qobject_cast<CommunicationSessionUiData *>(sender());
    CommunicationSession *session = uiData ? uiData->getSession() : nullptr;
    if (session && m_WindowManager) {
        const bool openUi = opensUiWhenAccepted(session);
        if (m_CallToBeAccepted || !openUi) {
            if (!openUi)
                if (QWindow *window = shownMainWindow(m_ProvidersFactory))
                    window->raise();
            if (m_CallToBeAccepted)
                m_CallToBeAccepted->raise();
        } else if (!callOpened(session)) {
            // An answered call opens its UI through the session's own opening.
            m_WindowManager->showCommsUi(session, false);
        }
        using QML::CommunicationNotification;
        // A chat or share toast for the same session is taken up together with the call, and the
        // window then opens even for an audio call that would not have opened one.
        if (m_NotificationManager
            && (m_NotificationManager->findNotification(session,
                                                        CommunicationNotification::ChatNotification)
                || m_NotificationManager->findNotification(
                    session, CommunicationNotification::ShareNotification))) {
            session->acceptChat();
            m_WindowManager->showCommsUi(session, false);
        }
    }
    if (m_StopIncomingSound)
        m_StopIncomingSound->trigger();
}

// Asks before an incoming call puts the active one on hold. With a question open for call A, a
// request for B is queued, and a repeat for A or B is dropped. With nothing open, the user setting
// decides between asking and confirming at once.
void WindowManagerCallHelper::confirmIncomingCall(CallBasePtr *incoming, CallBasePtr *active)
{
    if (!m_Session) {
        LOG_ERROR << "No session";
        return;
    }
    if (!incoming)
        return;
    // The toast is closed first, as this question takes over from it; the session passed may be
    // null if none holds the call.
    if (m_NotificationManager)
        m_NotificationManager->closeCallNotification(sessionOf(incoming));
    if (m_CallToBeAccepted) {
        // One question at a time: a repeat for its call adds nothing, another
        // call is asked about once this one is answered or closed.
        const bool known = incoming == m_CallToConfirm
            || std::any_of(m_WaitingConfirmations.begin(), m_WaitingConfirmations.end(),
                           [incoming](const Confirmation &waiting) {
                               return waiting.incoming == incoming;
                           });
        if (!known)
            m_WaitingConfirmations.append(Confirmation{incoming, active});
        return;
    }
    // Set before either path below, because handleCallAccepted looks up the session through this
    // member and not through an argument.
    m_CallToConfirm = incoming;
    const Kelvo::Setting::Settings settings(
        Kelvo::Setting::SettingKey::UserType,
        Kelvo::Utils::SettingsValueBool::userDataOf(m_Session.data()));
    // A setting that was never stored counts as true, so users are asked until they turn the
    // question off.
    if (!settings.value(Kelvo::Setting::SettingKey::ConfirmHoldingActiveCall, true).toBool()) {
        incoming->confirm();
        handleCallAccepted();
        return;
    }
    askToConfirm(incoming, active);
}

void WindowManagerCallHelper::askToConfirm(CallBasePtr *incoming, CallBasePtr *active)
{
    if (!m_Session->commsSessionController()) {
        LOG_ERROR << "m_Session->commsSessionController()"
                  << " "
                  << "failed. Returning from failed assertion";
        return;
    }
    // With no session found for the active call, the text falls back to the wording for an
    // ordinary call.
    const CommunicationSession *activeSession = sessionOf(active);
    const QString text = activeSession && activeSession->isLiveMeetingSession()
        ? tr("Answering a call will put the active meeting on hold. Do you want to continue?")
        : tr("Answering a call will put the active call on hold. Do you want to continue?");
    const bool onTop = m_ProvidersFactory && m_ProvidersFactory->isWindowAlwaysOnTop();
    m_CallToBeAccepted = Dialogs::MessageWindow::asynch_question(tr("Confirm Call"), text, onTop);
    // Confirm is connected before handleCallAccepted, so the call is accepted first and its window
    // is opened afterwards.
    CONNECT(m_CallToBeAccepted.data(), &Dialogs::MessageWindow::messageAccepted, incoming,
            &CallBasePtr::confirm);
    CONNECT(m_CallToBeAccepted.data(), &Dialogs::MessageWindow::messageAccepted, this,
            &WindowManagerCallHelper::handleCallAccepted);
    CONNECT(m_CallToBeAccepted.data(), &Dialogs::MessageWindow::messageRejected, incoming,
            &CallBasePtr::close);
    // If the caller gives up, the question closes by itself, so it cannot be answered for a call
    // that has ended.
    CONNECT(incoming, &CallBasePtr::closed, m_CallToBeAccepted.data(),
            &Dialogs::MessageWindow::closeMessage);
    // Destruction is the one event common to accepting, rejecting and the caller hanging up, so
    // the queue moves on after each of them.
    CONNECT(m_CallToBeAccepted.data(), &QObject::destroyed, this,
            &WindowManagerCallHelper::onConfirmationClosed);
}

// The next waiting request whose calls are still there gets its question.
void WindowManagerCallHelper::onConfirmationClosed()
{
    while (!m_WaitingConfirmations.isEmpty()) {
        // Entries are taken out whether or not they are used. With B already ended and C still
        // ringing, B is discarded and C is asked about; the loop stops there, because the new
        // question calls this method again when it is destroyed.
        const Confirmation next = m_WaitingConfirmations.takeFirst();
        if (next.incoming && next.incoming->isRinging()) {
            confirmIncomingCall(next.incoming, next.active);
            return;
        }
    }
}

// Opens the session window for the call in m_CallToConfirm, by the same rule as an accepted toast.
// If no session holds that call any more, nothing is opened.
void WindowManagerCallHelper::handleCallAccepted()
{
    CommunicationSession *session = sessionOf(m_CallToConfirm);
    if (!m_WindowManager || !session)
        return;
    if (opensUiWhenAccepted(session))
        m_WindowManager->showCommsUi(session, false);
}

// Sets the caller's name again once the call is open, when its identities may differ from those
// seen while ringing. Personal room sessions and conference calls keep the name they have.
void WindowManagerCallHelper::cbCallOpened()
{
    auto *session = qobject_cast<CommunicationSession *>(sender());
    if (!session || session->isMyRoomSession())
        return;
    CallBasePtr *call = session->getCall();
    if (!call)
        return;
    LOG_DEBUG << "call is not NULL : Extra logging added";
    if (call->isConferenceCall())
        return;
    LOG_DEBUG << "!call->isConferenceCall() : Extra logging added";
    setCallerName(session);
}

// The outgoing ring-back while the other side is alerted.
void WindowManagerCallHelper::ringing(CallBasePtr *call)
{
    if (!call || !m_PlayOutgoingSound)
        return;
    // The state is checked again because the tone belongs just to the waiting phase; a call that
    // has moved on must not start a ring-back.
    const CallBasePtr::CallState state = call->getCallState();
    if (state != CallBasePtr::WaitingForThem && state != CallBasePtr::Ringing)
        return;
    setCallerName(qobject_cast<CommunicationSession *>(sender()));
    m_PlayOutgoingSound->trigger();
}

// A change to video while the ring-back is playing ends the tone; other state changes are left to
// the opened and closed signals.
void WindowManagerCallHelper::callStateChanged(CallBasePtr *call)
{
    if (call && call->getCallState() == CallBasePtr::UpdatingVideo && m_StopOutgoingSound)
        m_StopOutgoingSound->trigger();
}

// Any video state except NoVideo brings the session's window forward, provided that the window
// manager has data for the session.
void WindowManagerCallHelper::videoStateChanged(CallBasePtr *call)
{
    auto *session = qobject_cast<CommunicationSession *>(sender());
    if (!call || !session || !m_WindowManager || call->getVideoState() == CallBasePtr::NoVideo)
        return;
    if (CommunicationSessionUiData *uiData = m_WindowManager->getCommsUiDataForSession(session))
        emit uiData->showAndActivateWindow(false);
}

// The peer asks for video: its session comes forward and alerts, unless the
// user is sharing a screen.
void WindowManagerCallHelper::addVideoRequest(CallBasePtr *call)
{
    if (!call || !m_WindowManager || getSharedScreenOverlap(m_Session) != 0)
        return;
    for (CommunicationSessionUiData *uiData : m_WindowManager->getAllCommsUiData()) {
        CommunicationSession *session = uiData->getSession();
        // Matched by call id and not by pointer, so a different object for the same call is found
        // too. The first match ends the search, and without one the request changes nothing on
        // screen.
        if (session && session->getCall() && session->getCall()->getCallId() == call->getCallId()) {
            emit uiData->showAndActivateWindow(false);
            emit uiData->alertUser(2);
            return;
        }
    }
}

// A call the server moved to a new peer: its video views let go of the
// call's renderers, and its session comes forward.
void WindowManagerCallHelper::callTransferredTo(CommunicationSession *session)
{
    CallBasePtr *call = session ? session->getCall() : nullptr;
    CommunicationSessionUiData *uiData
        = m_WindowManager ? m_WindowManager->getCommsUiDataForSession(session) : nullptr;
    // The renderers are cleared just for a call that reports itself transferred and has window
    // data; otherwise the video views stay attached.
    if (!uiData || !call || !call->isTransferred())
        return;
    call->setLocalRenderer(QVariant());
    call->setRemoteRenderer(QVariant());
    emit uiData->showAndActivateWindow(false);
}

// Gives the call its display name and, where allowed, passes the name on to the contact. A null
// session or a session without a call is ignored, so callers may pass the result of a failed cast.
void WindowManagerCallHelper::setCallerName(CommunicationSession *session)
{
    CallBasePtr *call = session ? session->getCall() : nullptr;
    if (!call)
        return;
    Kelvo::Contacts::IContact *contact = session->getContact();
    const bool renamable = contact && contact->canBeRenamed();
    if (call->isAnonymous()) {
        const QString name = tr("Unknown");
        LOG_INFO << "Call is real anonymous using name: " << name;
        call->setCallerName(name);
        if (renamable)
            contact->setName(name);
        return;
    }
    const QString pickupCode = m_Session ? m_Session->getCallPickupCode() : QString();
    // Calls whose From URI contains the pickup code keep their present name. The test for an empty
    // code is essential: every string contains the empty string, so without it no call would be
    // named when no code is configured.
    if (!pickupCode.isEmpty() && call->getFromUri().contains(pickupCode))
        return;
    bool fallback = false;
    const QString name = getDisplayName(call, &fallback);
    call->setCallerName(name);
    using Kelvo::Utils::PhoneNumberParser;
    // A contact's own name is overwritten in three cases: the new name is the "Unknown" fallback,
    // the contact has no name, or it shows a phone number and the new name is not one. A contact
    // shown by its number thus becomes "Front Desk", while one already called "Reception" stays as
    // it is.
    if (renamable
        && (fallback || contact->getDisplayName().isEmpty()
            || (PhoneNumberParser::isValidPhoneNumber(contact->getCallDisplayName())
                && !PhoneNumberParser::isValidPhoneNumber(name))))
        contact->setName(name);
}

// The caller's name from its contact or its SIP identities; "Unknown" (a
// fallback) for a caller that has none or calls itself unavailable.
QString WindowManagerCallHelper::getDisplayName(const CallBasePtr *call, bool *fallback) const
{
    using Kelvo::Utils::SipUriParser;
    if (!call) {
        LOG_WARNING << "Call is NULL.";
        return QString();
    }
    // Each step runs just while the name is still empty, so the order sets the priority: From
    // identity for executive calls, then the contact, then the conference URI or the call's own
    // URIs.
    QString name;
    if (call->isExecutiveCall()) {
        name = SipUriParser::displayName(call->getFromUri());
        if (name.isEmpty())
            name = SipUriParser::userName(call->getFromUri());
    }
    if (name.isEmpty())
        if (const Kelvo::Contacts::IContact *contact = getContact(call))
            name = contact->getDisplayName();
    if (name.isEmpty() && call->isConferenceCall())
        name = SipUriParser::displayNameFromUri(
            SipUriParser::matchableUri(call->getConferenceUri()));
    if (name.isEmpty() && !call->isConferenceCall())
        name = nameFromUris(call);
    LOG_DEBUG << "Caller name: " << name;
    // Both "unavailable" and "anonymous" are replaced, in any case. The flag is written just here,
    // so the caller must pass a valid pointer already set to false.
    if (name.isEmpty() || name.compare(QLatin1String("unavailable"), Qt::CaseInsensitive) == 0
        || name.compare(QLatin1String("anonymous"), Qt::CaseInsensitive) == 0) {
        name = tr("Unknown");
        *fallback = true;
    }
    return name;
}

// The display name of the transfer URI, else of the From URI unless it only
// says "Transfer"; a URI without a usable one is named by its address.
QString WindowManagerCallHelper::nameFromUris(const CallBasePtr *call) const
{
    using Kelvo::Utils::SipUriParser;
    QString uri = call->getTransferUri();
    QString shown = SipUriParser::displayName(uri);
    if (shown.isEmpty()) {
        uri = call->getFromUri();
        shown = SipUriParser::displayName(uri);
        // Tested in English and in the user's language, since the word may arrive in either form;
        // it labels the action and does not name a caller.
        if (shown.compare(QLatin1String("Transfer"), Qt::CaseInsensitive) == 0
            || shown.compare(tr("Transfer"), Qt::CaseInsensitive) == 0)
            shown.clear();
    }
    QString name = SipUriParser::displayNameFromUri(shown);
    const QString user = SipUriParser::userName(uri);
    // A display name that merely repeats the user part says nothing new. For user "1234" and name
    // "1234" the name is cleared and rebuilt from the matchable form of the same URI, the one the
    // display name was last read from. With no user part either, the result may be empty, and
    // getDisplayName turns that into "Unknown".
    if (name == user)
        name.clear();
    if (name.isEmpty() && !user.isEmpty())
        name = SipUriParser::displayNameFromUri(SipUriParser::matchableUri(uri));
    return name;
}

// The caller's contact by the call's identities: the conference's, else the
// transfer and From URIs, as written and then URL-decoded.
Kelvo::Contacts::IContact *WindowManagerCallHelper::getContact(const CallBasePtr *call) const
{
    using Kelvo::Utils::SipUriParser;
    if (!m_Contacts || !call)
        return nullptr;
    // A conference is looked up by its own URI alone; a miss returns null and does not try the
    // URIs of a participant.
    if (call->isConferenceCall())
        return m_Contacts->findContactByUri(SipUriParser::matchableUri(call->getConferenceUri()));
    Kelvo::Contacts::IContact *found = m_Contacts->findContactByUri(call->getTransferUri());
    if (!found) {
        LOG_DEBUG << "No transferred URI lookup with normal from URI.";
        found = m_Contacts->findContactByUri(call->getFromUri());
    }
    if (found) {
        LOG_DEBUG << "Found contact!";
        return found;
    }
    // Second round for URIs stored in escaped form, where "%40" stands for "@". The transfer URI
    // again goes before the From URI, and an empty one is skipped so that no lookup is made for
    // it.
    for (const QString &uri : {call->getTransferUri(), call->getFromUri()}) {
        const QString decoded = QUrl::fromPercentEncoding(uri.toUtf8());
        if (!uri.isEmpty() && (found = m_Contacts->findContactByUri(decoded)))
            return found;
    }
    return nullptr;
}

} // namespace Utils
