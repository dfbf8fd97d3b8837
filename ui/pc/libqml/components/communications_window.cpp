/*
 * Runs the separate window of one communication: it follows the session's signals, keeps title
 * changes and alerts aside while the user is elsewhere, and saves its geometry on destruction. The
 * constructor wires signals, shortcuts and context properties, and Activate then loads the QML and
 * places the window. Alerts collect as bits in m_PendingAlerts, while m_Alerting holds back
 * titles; both are settled in event() when the window gains focus or activation. The session data,
 * session manager, factory and tabs model are held through QPointer, so methods check them for
 * null before use.
 */
#include "communications_window.h"

#include "Models/tabbed_communications_model.h"
#include "Providers/config_xml.h"
#include "Providers/factory.h"
#include "Utils/Actions/communications_window_menu_actions.h"
#include "Utils/Communications/communication_session_ui_data.h"
#include "Utils/Core/checked_connect.h"
#include "Utils/Core/functor.h"
#include "Utils/Menu/keyboard_shortcuts.h"
#include "Utils/Presence/presence_helper.h"
#include "Utils/Windows/window_manager.h"

#include <kelvo/configuration/config.h>
#include <kelvo/controllers/communication_session.h>
#include <kelvo/media_engine/call_base_ptr.h>
#include <kelvo/media_engine/call_controller_base.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/setting/settings.h>
#include <kelvo/webcollab/webcollab_new.h>
#include <quor/apache_logger.h>

namespace QML {

namespace {

using Kelvo::Controllers::CommunicationSession;
using Kelvo::Setting::SettingKey;
using Utils::KeyboardShortcuts;

const char s_CommsWindowQml[] = "qrc:/windows/CommunicationsWindow/CommunicationsWindow.qml";
// The alert kind of a share started in the background: maximise on activation.
constexpr int s_CommsWindowShareAlert = 4;
// The smallest sizes also serve as the first size of a new window. The live meeting variant has
// its own, and its geometry constant is used by Activate when no setting is stored.
constexpr QSize s_CommsWindowMinimumSize(603, 568);
constexpr QSize s_LiveMeetingCommsWindowMinimumSize(360, 436);
constexpr QRect s_LiveMeetingCommsWindowGeometry(0, 0, 532, 436);

// Accepts a null call and answers false, so callers can pass a session's call unchecked.
bool isVideoCallOf(const Kelvo::MediaEngine::CallBasePtr *call)
{
    return call
        && (call->getCallType() == Kelvo::MediaEngine::CallBasePtr::Video
            || call->getCallType() == Kelvo::MediaEngine::CallBasePtr::VideoConference);
}

} // namespace

CommunicationsWindow::CommunicationsWindow(Kelvo::Sessions::SessionManagerBase *session,
                                           Utils::CommunicationSessionUiData *uiData,
                                           Providers::Factory *factory, bool alwaysOnTop,
                                           QAbstractItemModel *tabbedCommunicationsModel,
                                           QWindow *parent)
    : Window(alwaysOnTop, true, false, parent)
    , m_CommsUiData(uiData)
    , m_Session(session)
    , m_ProvidersFactory(factory)
    , m_TabbedCommsModel(tabbedCommunicationsModel)
{
    // Must come before Activate loads the QML, whose bindings look these names up. It also runs
    // without session data, and the property is then null.
    setContextProperties();
    LOG_INFO << "CommunicationsWindow";
    if (uiData) {
        connectCommSessionSignals();
        setTextFieldActionsHandler(uiData->getTextFieldActionsHandler());
        addSessionShortcuts();
        uiData->connectWindowSpecificSignals(this, true);
        if (Utils::Actions::CommunicationsWindowMenuActions *actions = uiData->getMenuActions())
            actions->addAlwaysOnTopAction(this);
        // No alert can be pending yet, so this title reaches the window at once.
        setTitle(uiData->getTitle());
    }
    // A virtual call inside a constructor stops at this class, so this is the minimum defined
    // below, even if a subclass overrides it.
    QSize size = minimumSize();
    if (Kelvo::Setting::Settings::isLiveMeetingVariant()) {
        const Kelvo::Setting::Settings settings;
        // Each dimension falls back on its own: with only a width of 700 stored, the live meeting
        // window starts at 700 by 436.
        size = QSize(settings.value(SettingKey::CommsWindowWidth, size.width()).toInt(),
                     settings.value(SettingKey::CommsWindowHeight, size.height()).toInt());
    }
    resize(size);
}

// A maximised or full-screen window is restored first, so that its normal
// geometry is what the settings keep.
CommunicationsWindow::~CommunicationsWindow()
{
    if (isFullscreen() || isMaximized())
        showNormal();
    saveGeometry();
    // Sent while the session data is still attached and before the renderers are reset, so
    // receivers still find the window's state in place.
    emit aboutToBeDestroyed();
    if (m_CommsUiData) {
        m_CommsUiData->resetVideoRenderers();
        // Undoes the addAlwaysOnTopAction of the constructor, since the menu actions belong to the
        // session data, which may outlive this window.
        if (Utils::Actions::CommunicationsWindowMenuActions *actions
            = m_CommsUiData->getMenuActions())
            actions->removeAlwaysOnTopAction();
    }
    // May repeat the signal hideEvent already sent, so receivers must accept a second false for
    // the same window. They must not keep the pointer, as the object is about to go.
    emit windowVisible(false, this);
}

// Writes in both variants, though this class reads the values back only for the live meeting
// variant.
void CommunicationsWindow::saveGeometry()
{
    Kelvo::Setting::Settings settings;
    settings.setValue(SettingKey::CommsWindowX, position().x());
    settings.setValue(SettingKey::CommsWindowY, position().y());
    settings.setValue(SettingKey::CommsWindowWidth, width());
    settings.setValue(SettingKey::CommsWindowHeight, height());
}

// The session's data (its drops included) is the view's one context
// property; the presence helper is the one the main window's views read
// under the same name, so that the shared views read it in both places.
void CommunicationsWindow::setContextProperties()
{
    setContextProperty(QStringLiteral("presenceHelper"),
                       m_ProvidersFactory ? m_ProvidersFactory->getPresenceHelper() : nullptr);
    setContextProperty(QStringLiteral("commsSessionUiData"), m_CommsUiData);
}

// Called from the constructor only when session data was given. The session itself may still be
// null, in which case just the signals of the session data are connected.
void CommunicationsWindow::connectCommSessionSignals()
{
    CommunicationSession *session = getSession();
    if (session) {
        CONNECT(session, &CommunicationSession::sessionStateChanged, this,
                &CommunicationsWindow::sessionStateChanged);
        CONNECT(session, &CommunicationSession::backgroundActiveChanged, this,
                &CommunicationsWindow::backgroundActivateWindow);
        CONNECT(session, &CommunicationSession::handleShareActivation, this,
                &CommunicationsWindow::shareActiveInWindow);
        if (Kelvo::Webcollab::WebcollabNew *webcollab = session->getWebCollab())
            CONNECT(webcollab, &Kelvo::Webcollab::WebcollabNew::stoppedForContentDestroyed, this,
                    &QWindow::raise);
    }
    CONNECT(m_CommsUiData.data(), &Utils::CommunicationSessionUiData::alertUser, this,
            &CommunicationsWindow::alertUser);
    CONNECT(m_CommsUiData.data(), &Utils::CommunicationSessionUiData::shareStateChanged, this,
            &CommunicationsWindow::onShareStateChanged);
    // Goes through this class's setTitle, so a title that changes during an alert is held back
    // instead of shown.
    CONNECT(m_CommsUiData.data(), &Utils::TabData::titleChanged, this,
            &CommunicationsWindow::setTitle);
}

void CommunicationsWindow::addSessionShortcuts()
{
    addShortcut(KeyboardShortcuts::getShortcut(KeyboardShortcuts::sShowCallDebugInfoWindow),
                new Utils::Functor(
                    [this] {
                        LOG_DEBUG << "Show call debug window shortcut hit in communications "
                                     "window.";
                        emit showCallDebugInfoWindow();
                    },
                    this));
    addShortcut(KeyboardShortcuts::getShortcut(KeyboardShortcuts::sShowCallDebugInfoWindow2),
                new Utils::Functor(
                    [this] {
                        LOG_DEBUG << "Show call debug window shortcut hit in communications "
                                     "window 2.";
                        emit showCallDebugInfoWindow();
                    },
                    this));
    addShortcut(KeyboardShortcuts::getShortcut(KeyboardShortcuts::sShowLMSessionDebugWindow),
                new Utils::Functor([this] { emit showLMSessionDebugWindow(); }, this));
    // Outside full screen the main window's own mute shortcut serves.
    addShortcut(KeyboardShortcuts::getShortcut(KeyboardShortcuts::sMute),
                new Utils::Functor(
                    [this] {
                        // Looked up at each key press, because the session manager may have gone
                        // since the shortcut was added.
                        Kelvo::MediaEngine::CallControllerBase *calls
                            = m_Session ? m_Session->getMediaCallController() : nullptr;
                        if (isFullscreen() && calls)
                            calls->toggleMicrophoneMuteInOpenCall();
                    },
                    this));
}

// On a failed load it returns before placing the window.
bool CommunicationsWindow::Activate()
{
    LOG_INFO << "CommunicationsWindow::Activate";
    if (!loadQML(QString::fromLatin1(s_CommsWindowQml), false))
        return false;
    LOG_INFO << "CommunicationsWindow::Activate";
    if (Kelvo::Setting::Settings::isLiveMeetingVariant()) {
        const Kelvo::Setting::Settings settings;
        const QRect &fallback = s_LiveMeetingCommsWindowGeometry;
        // With nothing stored, the window goes to (0, 0) at 532 by 436. This geometry replaces the
        // size set by the constructor, whose fallback is the smaller 360 by 436.
        Utils::restoreWindowGeometry(
            this,
            QRect(settings.value(SettingKey::CommsWindowX, fallback.x()).toInt(),
                  settings.value(SettingKey::CommsWindowY, fallback.y()).toInt(),
                  settings.value(SettingKey::CommsWindowWidth, fallback.width()).toInt(),
                  settings.value(SettingKey::CommsWindowHeight, fallback.height()).toInt()));
    } else {
        Utils::WindowManager::positionCascadingWindow(this);
    }
    return true;
}

CommunicationSession *CommunicationsWindow::getSession() const
{
    return m_CommsUiData ? m_CommsUiData->getSession() : nullptr;
}

Utils::CommunicationSessionUiData *CommunicationsWindow::getUiData() const
{
    return m_CommsUiData;
}

QAbstractItemModel *CommunicationsWindow::tabbedCommunicationsModel() const
{
    return m_TabbedCommsModel;
}

QObject *CommunicationsWindow::configXml() const
{
    return m_ProvidersFactory ? m_ProvidersFactory->getConfigXML() : nullptr;
}

void CommunicationsWindow::setTitle(const QString &title)
{
    // During an alert only the latest title survives, since each call overwrites the one before.
    if (m_Alerting) {
        m_PendingTitle = title;
        return;
    }
    Window::setTitle(title);
    // Cleared only after the title has been used: endAlert passes m_PendingTitle itself by
    // reference, so clearing it earlier would show an empty title.
    m_PendingTitle.clear();
}

// Returns the newest title even while the window still displays the old one during an alert.
QString CommunicationsWindow::getTitle() const
{
    return m_Alerting && !m_PendingTitle.isEmpty() ? m_PendingTitle : Window::getTitle();
}

void CommunicationsWindow::showAndActivate()
{
    // A position of (0, 0) is taken to mean that the window was not placed yet. The live meeting
    // variant is left out because (0, 0) is its regular default position.
    if (position() == QPoint(0, 0) && !Kelvo::Setting::Settings::isLiveMeetingVariant())
        Utils::WindowManager::positionCascadingWindow(this);
    Window::showAndActivate();
}

// A tab dropped back onto the main window closes its window without a question.
bool CommunicationsWindow::handleClose()
{
    const auto *tabs = qobject_cast<const Models::TabbedCommunicationsModel *>(m_TabbedCommsModel);
    // The session data is checked first, so that a null dragged tab cannot match a window whose
    // own data is gone.
    if (m_CommsUiData && tabs && tabs->getDraggedTabData() == m_CommsUiData)
        return true;
    // Otherwise the session data decides through the result of closeUi; a window without data may
    // always close.
    if (m_CommsUiData)
        return m_CommsUiData->closeUi();
    return true;
}

QSize CommunicationsWindow::minimumSize() const
{
    return Kelvo::Setting::Settings::isLiveMeetingVariant() ? s_LiveMeetingCommsWindowMinimumSize
                                                            : s_CommsWindowMinimumSize;
}

// Builds a list of keywords joined by bars, in a fixed order. A My Room session with chat and a
// video call gives comm|chat|myroom|video; "call" and "video" never appear together. Without a
// session the result is empty.
QString CommunicationsWindow::getHelpContext() const
{
    const CommunicationSession *session = getSession();
    if (!session)
        return QString();
    const bool video = isVideoCallOf(session->getCall());
    QString context = QStringLiteral("comm");
    if (session->chatActive())
        context += QStringLiteral("|chat");
    if (session->callActive() && !video)
        context += QStringLiteral("|call");
    if (session->webCollabActive())
        context += QStringLiteral("|share");
    if (session->isMyRoomSession())
        context += QStringLiteral("|myroom");
    if (video)
        context += QStringLiteral("|video");
    return context;
}

void CommunicationsWindow::alertUser(int type)
{
    if (isActive())
        return;
    // Kinds add up as bits: a pending 1 followed by 4 gives 5. An active window has returned
    // above, so nothing is recorded for it.
    m_PendingAlerts |= type;
    m_Alerting = true;
}

void CommunicationsWindow::endAlert()
{
    // Must be reset before setTitle is called, which would otherwise store the title again instead
    // of showing it.
    m_Alerting = false;
    if (!m_PendingTitle.isEmpty())
        setTitle(m_PendingTitle);
}

void CommunicationsWindow::onShareStateChanged(bool shareOngoing)
{
    if (!shareOngoing)
        m_PendingAlerts &= ~s_CommsWindowShareAlert;
}

void CommunicationsWindow::shareActiveInWindow()
{
    if (!isActive())
        alertUser(s_CommsWindowShareAlert);
}

// An outgoing session that moves on brings its window forward.
void CommunicationsWindow::sessionStateChanged(CommunicationSession *session, uint oldState,
                                               uint newState, bool incoming)
{
    Q_UNUSED(session)
    if (newState != 0 && !isActive() && !incoming && newState >= oldState) {
        raise();
        requestActivate();
    }
}

void CommunicationsWindow::backgroundActivateWindow()
{
    LOG_TRACE << "Bringing the communications window to the foreground";
    Utils::WindowManager::forceRaiseAllWindowsInFront(this);
}

bool CommunicationsWindow::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::WindowActivate:
        endAlert();
        // The share bit has to be read before the alerts are cleared below. Focus and activation
        // can both arrive for one click; the later one finds 0 and does not maximise again.
        if (m_PendingAlerts & s_CommsWindowShareAlert)
            showMaximized();
        m_PendingAlerts = 0;
        break;
    case QEvent::LanguageChange:
        if (m_CommsUiData)
            m_CommsUiData->contactNameChanged();
        break;
    default:
        break;
    }
    // Reached for every event, including those handled above, so the base class still does its own
    // work on them.
    return Window::event(event);
}

void CommunicationsWindow::showEvent(QShowEvent *event)
{
    Window::showEvent(event);
    emit windowVisible(true, this);
}

void CommunicationsWindow::hideEvent(QHideEvent *event)
{
    Window::hideEvent(event);
    emit windowVisible(false, this);
}

} // namespace QML
