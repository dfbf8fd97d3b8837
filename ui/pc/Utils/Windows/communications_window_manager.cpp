/*
 * Ties each communication session to the data behind its UI and decides whether that UI appears as
 * a window of its own, as a tab of the main window or first as a toast. Initialize hooks up the
 * session controller, whose sessionCreated signal leads to new UI data entered in m_SessionUiData.
 * Later state changes, show requests and guest requests find the data through that map. Requests
 * to show a session meet in showCommsUi, which picks window or tab. When a session is about to be
 * destroyed, its map entry, tab and window are taken away together.
 */
#include "communications_window_manager.h"

#include "Utils/Services/client_services.h"

#include "Models/communications_model.h"
#include "Models/tabbed_communications_model.h"
#include "Providers/factory.h"
#include "Utils/Communications/communication_session_ui_data.h"
#include "Utils/Communications/creation_ui_data.h"
#include "Utils/Communications/session_toasts.h"
#include "Utils/Communications/shared_screen_overlap.h"
#include "Utils/Communications/web_tabs.h"
#include "Utils/Core/checked_connect.h"
#include "Utils/Menu/menu_bar_handler.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Windows/window_manager.h"
#include "Utils/Windows/window_manager_call_helper.h"
#include "Utils/Windows/window_manager_chat_helper.h"
#include "libqml/components/communications_window.h"
#include "libqml/components/mainwindow.h"
#include "libqml/utils/style.h"
#include "notificationmanager.h"
#include "preferences_watcher.h"

#include <kelvo/actions/action.h>
#include <kelvo/actions/contact_source_composite.h>
#include <kelvo/actions/provider.h>
#include <kelvo/communications/im_sync_handler.h>
#include <kelvo/configuration/config.h>
#include <kelvo/contacts/contacts.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/controllers/chat_interface.h>
#include <kelvo/controllers/comms_session_controller.h>
#include <kelvo/controllers/communication_session.h>
#include <kelvo/media_engine/call_base_ptr.h>
#include <kelvo/models/contact_selection_model.h>
#include <kelvo/my_room/controller.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/setting/settings.h>
#include <kelvo/utils/google_analytics_helper.h>
#include <kelvo/utils/native_event_observer.h>
#include <kelvo/utils/voice_mail_number_helper.h>
#include <kelvo/webcollab/webcollab_controller_new.h>
#include <quor/apache_logger.h>
#include <quor/checks.h>
#include <quor/trace_scope.h>

#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>
#include <QtGui/QWindow>

#include <algorithm>

using Kelvo::Configuration::ConfigItem;

namespace Utils {

using Kelvo::Controllers::CommunicationSession;
using Kelvo::MediaEngine::CallBasePtr;
using Kelvo::Utils::ContactCardModes;

namespace {

// The main window's menu row whose sub menu lists the My Room invitations.
constexpr int s_MyRoomInvitationsMenu = 89;

// The session state is a set of these bits held in a uint, so the constants are uint too. Group
// only qualifies the other parts: a state of Group alone does not bring up the UI in
// sessionStateChanged.
constexpr uint s_Chat = CommunicationSession::Chat;
constexpr uint s_Call = CommunicationSession::Call;
constexpr uint s_Share = CommunicationSession::Webcollab;
constexpr uint s_Group = CommunicationSession::Group;

// True only for a bit that goes from clear to set. From Chat to Chat|Call the Call bit is added;
// from Chat|Call to Chat, or with Call in both states, it is not.
bool added(uint oldState, uint newState, uint bit)
{
    return !(oldState & bit) && (newState & bit);
}

} // namespace

// Needs no session yet; that arrives with Initialize. A null pw or services just leaves out the
// connections that depend on it. The toasts get two callbacks instead of values, so the UI data
// and the main window are looked up when a toast needs them and may appear after construction.
CommunicationsWindowManager::CommunicationsWindowManager(NotificationManager *notificationManager,
                                                         Kelvo::Contacts::Contacts *contactsManager,
                                                         Preferences::Watcher *pw,
                                                         ClientServices *services)
    : m_CommsModel(new Models::CommunicationsModel(this))
    , m_TabbedCommsModel(new Models::TabbedCommunicationsModel(this))
    , m_NotificationManager(notificationManager)
    , m_ContactsManager(contactsManager)
    , m_ChatHelper(new WindowManagerChatHelper(notificationManager, services, this))
    , m_CallHelper(new WindowManagerCallHelper(this))
    , m_Toasts(new Communications::SessionToasts(
          m_CallHelper, m_ChatHelper,
          [this](CommunicationSession *session) { return getCommsUiDataForSession(session); },
          [this] { return mainWindow(); }, this))
    , m_WebTabs(new Communications::WebTabs(m_TabbedCommsModel, this))
    , m_Services(services)
{
    // Registering the pointer type under its full name lets Qt carry it in queued signals.
    qRegisterMetaType<CommunicationSessionUiData *>("Utils::CommunicationSessionUiData*");
    if (pw)
        CONNECT(pw, &Preferences::Watcher::preferencesChanged, m_CallHelper,
                &WindowManagerCallHelper::onPreferencesChanged);
    CONNECT(m_WebTabs, &Communications::WebTabs::webTabOpened, this,
            &CommunicationsWindowManager::webTabOpened);
    CONNECT(m_TabbedCommsModel, &Models::TabbedCommunicationsModel::commsTabAttached, this,
            &CommunicationsWindowManager::onCommsTabAttached);
    if (Kelvo::Utils::NativeEventObserver *observer
        = services ? services->nativeEventObserver() : nullptr)
        CONNECT(observer, &Kelvo::Utils::NativeEventObserver::desktopVisibleChanged, m_Toasts,
                &Communications::SessionToasts::onDesktopVisibleChanged);
}

// Windows first, last first; the UI data go with the manager's children.
QML::MainWindow *CommunicationsWindowManager::mainWindow() const
{
    // Looked up on each call and not stored, so the result can be null at one time and a window at
    // another; callers have to test it. The cast also gives null for a window of another type.
    return m_Services ? qobject_cast<QML::MainWindow *>(m_Services->mainWindow()) : nullptr;
}

CommunicationsWindowManager::~CommunicationsWindowManager()
{
    // Deleting a window runs comWindowDestroyed, which takes the null entries out of this very
    // list. Going from the last index down keeps the remaining ones valid: with three windows,
    // deleting index 2 leaves 0 and 1 in place.
    for (int i = m_CommsWindows.size() - 1; i >= 0; --i)
        delete m_CommsWindows.at(i).data();
    m_CommsWindows.clear();
    m_Toasts->clear();
    // The contact was created by initMWI and is deleted by this manager. It is null, and the
    // delete does nothing, when no voice-mail number ever became known.
    delete m_VoiceMailContact;
    m_SessionUiData.clear();
}

// Returns false without a session; the tab model and the factory are set by then, but no signal of
// a session is connected and the helpers are not initialised.
bool CommunicationsWindowManager::Initialize(Kelvo::Sessions::SessionManagerBase *session,
                                             Providers::Factory *factory)
{
    m_Session = session;
    m_TabbedCommsModel->setSession(session);
    m_ProvidersFactory = factory;
    if (!session)
        return false;
    // The helpers get the session before the controller's signals are connected below, so they are
    // ready when the first sessionCreated arrives.
    m_ChatHelper->Initialize(m_ContactsManager, session, factory);
    m_CallHelper->Initialize(session, factory, this, m_NotificationManager);
    CONNECT(m_ChatHelper, &WindowManagerChatHelper::chatAccepted, this,
            &CommunicationsWindowManager::showCommsUi);
    using Kelvo::Controllers::CommsSessionController;
    CommsSessionController *controller = session->commsSessionController();
    CONNECT(controller, &CommsSessionController::sessionCreated, this,
            &CommunicationsWindowManager::sessionCreated);
    CONNECT(controller, &CommsSessionController::showUiForSession, this,
            &CommunicationsWindowManager::showCommsUi);
    CONNECT(controller, &CommsSessionController::failedToAddContacts, m_ChatHelper,
            &WindowManagerChatHelper::failedToAddContacts);
    CONNECT(controller, &CommsSessionController::changePlexaVisibility, this,
            &CommunicationsWindowManager::onChangePlexaVisibility);
    initMWI();
    m_Toasts->setWebcollabController(session->webcollabController());
    if (session->webcollabController())
        CONNECT(QML::Style::instance(), &QML::Style::colorsChanged, this,
                &CommunicationsWindowManager::onStyleChanged);
    if (QML::MainWindow *window = mainWindow())
        CONNECT(m_ChatHelper, &WindowManagerChatHelper::projectRoomCreated, window,
                &QML::MainWindow::showRoomsList);
    return true;
}

// Builds the voice-mail contact and its call actions once a number is known. While the number is
// empty it waits for voiceMailNumberChanged, which runs it again; once the contact exists, further
// calls return at once.
void CommunicationsWindowManager::initMWI()
{
    Kelvo::Utils::VoiceMailNumberHelper *helper
        = m_Session ? m_Session->getVoiceMailNumberHelper() : nullptr;
    if (m_VoiceMailContact || !helper)
        return;
    // An earlier waiting call left its connection behind. Dropping it first keeps repeated empty
    // numbers from piling up connections, each of which would run this method again.
    disconnect(helper, nullptr, this, nullptr);
    const QString number = helper->getVoiceMailNumber();
    if (number.isEmpty()) {
        CONNECT(helper, &Kelvo::Utils::VoiceMailNumberHelper::voiceMailNumberChanged, this,
                &CommunicationsWindowManager::initMWI);
        return;
    }
    if (!m_ContactsManager || !m_ProvidersFactory)
        return;
    m_VoiceMailContact = m_ContactsManager->createContact(-1);
    m_VoiceMailContact->setAdHoc(true);
    m_VoiceMailContact->setPropertyValue(Kelvo::Contacts::Properties::WorkPhone, number);
    m_VoiceMailActionsProvider = m_ProvidersFactory->createActionsProvider(this, true, nullptr);
    using Kelvo::Actions::Action;
    // These are the three kinds of call that checkVoiceMails asks for by id; a kind added there
    // has to be accepted here as well.
    m_VoiceMailActionsProvider->setAcceptedActions(
        {Action::Call, Action::VideoCall, Action::JaskCall}, false);
    // The contact offers its calls through a source of its own.
    m_VoiceMailActionsProvider->setActionSource(
        new Kelvo::Actions::ContactSourceComposite({m_VoiceMailContact}, this));
}

void CommunicationsWindowManager::checkVoiceMails()
{
    // There is no provider until initMWI has found a number, so a request before that does
    // nothing.
    if (!m_VoiceMailActionsProvider)
        return;
    using Kelvo::Actions::Action;
    const Kelvo::Configuration::Config *config = m_Session ? m_Session->getConfig() : nullptr;
    Action *action = nullptr;
    // With AudioCalls on, the video call comes first and the plain call steps in when the video
    // action is missing or disabled. With it off, or without a configuration, only JaskCall is
    // tried.
    if (config && config->value(ConfigItem::AudioCalls).toBool()) {
        action = m_VoiceMailActionsProvider->getActionById(Action::VideoCall);
        if (!action || !action->isEnabled())
            action = m_VoiceMailActionsProvider->getActionById(Action::Call);
    } else {
        action = m_VoiceMailActionsProvider->getActionById(Action::JaskCall);
    }
    if (action)
        action->trigger();
}

CommunicationSessionUiData *
CommunicationsWindowManager::getCommsUiDataForSession(CommunicationSession *session) const
{
    // value() gives null for an unknown session and adds no entry. Callers use that null to
    // recognise a session whose UI data do not exist yet or are gone already.
    return m_SessionUiData.value(session);
}

QList<CommunicationSessionUiData *> CommunicationsWindowManager::getAllCommsUiData() const
{
    return m_SessionUiData.values();
}

CommunicationsWindowManager *CommunicationsWindowManager::communicationsWindowManager()
{
    return this;
}

// A dialog that is not on top would open behind an always-on-top window:
// the user's choice, or a shown window (the main window) that stays on top.
bool CommunicationsWindowManager::isWindowAlwaysOnTop() const
{
    // The setting is enough by itself; the windows are looked at only when it is off.
    if (Kelvo::Setting::Settings(Kelvo::Setting::SettingKey::ApplicationType)
            .value(Kelvo::Setting::SettingKey::AlwaysOnTop, false)
            .toBool())
        return true;
    // Qt lists hidden top-level windows too, so a window counts only when it is visible and has
    // the hint.
    const QWindowList windows = QGuiApplication::topLevelWindows();
    return std::any_of(windows.cbegin(), windows.cend(), [](const QWindow *window) {
        return window->isVisible() && window->flags().testFlag(Qt::WindowStaysOnTopHint);
    });
}

Models::CommunicationsModel *CommunicationsWindowManager::getCommunicationsModel() const
{
    return m_CommsModel;
}

Models::TabbedCommunicationsModel *CommunicationsWindowManager::getTabbedCommunicationsModel() const
{
    return m_TabbedCommsModel;
}

// The creation tabs ("New...").
CreationUiData *
CommunicationsWindowManager::createUiDataForCreationUi(Models::CreationUiModes::Mode mode)
{
    // The tab searches the session's contacts and directory: none without it.
    if (!m_Session || !m_ProvidersFactory) {
        LOG_WARNING << "No session: no creation tab";
        return nullptr;
    }
    auto *uiData = new CreationUiData(m_ProvidersFactory, m_Session, mode, this);
    CONNECT(uiData, &CreationUiData::startChat, this, &CommunicationsWindowManager::onStartChat);
    CONNECT(uiData, &QObject::destroyed, this,
            &CommunicationsWindowManager::onCreationUiDataDestroyed);
    CONNECT(uiData, &TabData::detachTab, this, &CommunicationsWindowManager::onDetachTab);
    CONNECT(uiData, &TabData::uiShowModeChanged, m_TabbedCommsModel,
            &Models::TabbedCommunicationsModel::onUiShowModeChanged);
    // Row 0 puts the new tab before the existing ones. The connections above come first, so a mode
    // change raised during the insertion already reaches the model.
    m_TabbedCommsModel->addTab(uiData, 0);
    return uiData;
}

// A tab being destroyed no longer tells whether it was the current one: the
// first tab becomes current when no other is.
void CommunicationsWindowManager::onCreationUiDataDestroyed(QObject *uiData)
{
    // destroyed() is emitted from the QObject destructor, when the derived parts of the tab are
    // gone. The pointer serves only as the address of the entry to remove and must not be cast
    // back or asked for anything.
    m_TabbedCommsModel->removeTab(uiData);
    bool current = false;
    for (int row = 0; row < m_TabbedCommsModel->rowCount() && !current; ++row) {
        const auto *tab
            = qobject_cast<TabData *>(m_TabbedCommsModel->index(row)
                                          .data(Models::TabbedCommunicationsModel::TabDataRole)
                                          .value<QObject *>());
        current = tab && tab->isActiveTab();
    }
    // When the current one of three tabs is destroyed, the loop finds no active tab among the two
    // left and row 0 becomes current. When another tab was current it stays so, and with no tabs
    // left there is nothing to select.
    if (!current && m_TabbedCommsModel->rowCount() > 0)
        m_TabbedCommsModel->setCurrentIndex(0);
}

// The tab closes itself once it hears that the chat was created; otherwise
// it stays with the recipients and the message.
void CommunicationsWindowManager::onStartChat(const QString &message)
{
    // The tab is known only as the sender, so this has to be reached through its startChat signal
    // and not called directly.
    auto *uiData = qobject_cast<CreationUiData *>(sender());
    CHECK_RETURN(uiData);
    auto *selection
        = qobject_cast<Kelvo::Models::ContactSelectionModel *>(uiData->getContactSelectionModel());
    CHECK_RETURN(selection);
    Kelvo::Controllers::CommsSessionController *controller
        = m_Session ? m_Session->commsSessionController() : nullptr;
    // A missing controller and a failed creation both end in a null session and are handled alike
    // below.
    CommunicationSession *session
        = controller ? controller->createChatSession(selection->getContacts(), true) : nullptr;
    if (!session) {
        LOG_WARNING << "Failed to create chat with contacts: "
                    << selection->getContactJids().join(QStringLiteral(", "));
        uiData->setChatStarted(false);
        return;
    }
    // Trimming serves only the test: a message of blanks is not sent, while " hi " goes out with
    // its spaces.
    if (!message.trimmed().isEmpty())
        session->sendChatMessage(message);
    uiData->setChatStarted(true);
}

CommunicationSessionUiData *CommunicationsWindowManager::getCommsUiDataForCallId(int callId) const
{
    for (CommunicationSessionUiData *uiData : m_SessionUiData) {
        const CommunicationSession *session = uiData->getSession();
        const CallBasePtr *call = session ? session->getCall() : nullptr;
        // A negative callId matches nothing, not even a call whose own number is negative.
        // Sessions without a call are passed over.
        if (call && callId >= 0 && call->getCallNumber() == callId)
            return uiData;
    }
    return nullptr;
}

bool CommunicationsWindowManager::isCallUiVisible(int callId) const
{
    const CommunicationSessionUiData *uiData = getCommsUiDataForCallId(callId);
    return uiData && uiData->isUiVisible();
}

// A hidden call is brought up on request only when the configuration shows
// outgoing UIs or the call is more than audio.
bool CommunicationsWindowManager::ensureCommunicationControlsAreVisible(int callId, bool activate)
{
    CommunicationSessionUiData *uiData = getCommsUiDataForCallId(callId);
    if (!uiData)
        return false;
    const CommunicationSession *session = uiData->getSession();
    CHECK_RETURN_VAL(session, false);
    // A UI that is already visible answers true in either case. With activate it is also raised:
    // the signal comes back to showCommsUiForUiData, which leads to showCommsUi.
    if (uiData->isUiVisible()) {
        if (activate)
            emit uiData->showAndActivateWindow(true);
        return true;
    }
    return activate
        && (configBool(ConfigItem::ShowOutgoingSessionUi) || !session->isOnlyAudioCall());
}

bool CommunicationsWindowManager::activateDialpad(int callId)
{
    CommunicationSessionUiData *uiData = getCommsUiDataForCallId(callId);
    // The dialpad is opened only in a UI that is already visible; this method does not bring one
    // up but reports false.
    if (!uiData || !uiData->isUiVisible())
        return false;
    const CommsUIDefs::UiShowMode mode = uiData->getUiShowMode();
    // A visible UI is expected in a window or in a tab, so any other mode here means that the
    // visible flag and the mode disagree.
    if (mode != CommsUIDefs::ShownInWindow && mode != CommsUIDefs::ShownInTab) {
        CHECK(false);
        return false;
    }
    uiData->setDialpadVisible(true);
    return true;
}

void CommunicationsWindowManager::showCommsWindowsWithPendingAlert()
{
    // Works on a copy, because showing a window can run code that changes m_CommsWindows. The
    // entries are QPointers, so a window deleted in the meantime reads as null and is skipped.
    const QList<QPointer<QML::CommunicationsWindow>> windows = m_CommsWindows;
    for (QML::CommunicationsWindow *window : windows) {
        if (!window || !window->isAlerting())
            continue;
        window->showAndActivate();
        window->endAlert();
    }
}

CommunicationSessionUiData *CommunicationsWindowManager::getUiDataForFullScreenSession() const
{
    const QML::MainWindow *main = mainWindow();
    const bool mainFullScreen = main && main->isFullscreen();
    for (CommunicationSessionUiData *uiData : getAllCommsUiData()) {
        if (!uiData) {
            LOG_ERROR << "CommsUi data null pointer";
            continue;
        }
        if (!uiData->getSession())
            continue;
        const QML::Window *window = uiData->getWindow();
        const CommsUIDefs::UiShowMode mode = uiData->getUiShowMode();
        // A session fills the screen in two ways: in its own full-screen window, or as the active
        // tab of a full-screen main window. A tab in the background does not count, although its
        // main window is full screen.
        if ((mode == CommsUIDefs::ShownInWindow && window && window->isFullscreen())
            || (mode == CommsUIDefs::ShownInTab && uiData->isActiveTab() && mainFullScreen))
            return uiData;
    }
    return nullptr;
}

Actions::CommunicationsWindowMenuActions *
CommunicationsWindowManager::getCommsWindowMenuActions(CommunicationSession *session) const
{
    const CommunicationSessionUiData *uiData = getCommsUiDataForSession(session);
    return uiData ? uiData->getMenuActions() : nullptr;
}

QML::CommunicationsWindow *
CommunicationsWindowManager::findWindowForSession(CommunicationSession *session) const
{
    // The session is tested as well as the window, so a null session finds nothing, even when a
    // window has no session itself.
    for (const QPointer<QML::CommunicationsWindow> &window : m_CommsWindows)
        if (window && session && window->getSession() == session)
            return window;
    return nullptr;
}

WindowManagerCallHelper *CommunicationsWindowManager::getCallHelper() const
{
    return m_CallHelper;
}

WindowManagerChatHelper *CommunicationsWindowManager::getChatHelper() const
{
    return m_ChatHelper;
}

Kelvo::Contacts::IContact *CommunicationsWindowManager::getVoiceMailContact() const
{
    return m_VoiceMailContact;
}

QString CommunicationsWindowManager::configText(int item) const
{
    const Kelvo::Configuration::Config *config = m_Session ? m_Session->getConfig() : nullptr;
    return config ? config->value(item).toString() : QString();
}

bool CommunicationsWindowManager::configBool(int item) const
{
    // An option reads as false as long as there is no session or no configuration, so whatever
    // depends on it stays off until then.
    const Kelvo::Configuration::Config *config = m_Session ? m_Session->getConfig() : nullptr;
    return config && config->value(item).toBool();
}

void CommunicationsWindowManager::sessionCreated(CommunicationSession *session, bool incoming,
                                                 ContactCardModes::Mode mode)
{
    TRACE_SCOPE("CommunicationsWindowManager::sessionCreated");
    CHECK_RETURN(session);
    // Connected before the UI data exist. A state change that arrives in between finds no entry in
    // the map, and sessionStateChanged ignores it.
    CONNECT(session, &CommunicationSession::sessionStateChanged, this,
            &CommunicationsWindowManager::sessionStateChanged);
    CONNECT(session, &CommunicationSession::showGuestNotification, this,
            &CommunicationsWindowManager::displayGuestNotification);
    CONNECT(session, &CommunicationSession::hideGuestNotification, this,
            &CommunicationsWindowManager::destroyGuestNotification);
    const Kelvo::Configuration::Config *config = m_Session ? m_Session->getConfig() : nullptr;
    CHECK_RETURN(config);
    createCommsUiData(session, mode);
    CommunicationSessionUiData *uiData = getCommsUiDataForSession(session);
    // Both directions have UI data by now, but only an outgoing session may show its UI here. One
    // that stays hidden keeps its data and can be shown by a later request.
    if (!incoming) {
        if (shouldShowOutgoing(session, mode))
            showOutgoing(session);
        return;
    }
    // An incoming session does not open its UI by itself; the user first gets a notification for
    // the parts in its state.
    m_Toasts->notifyIncoming(uiData, session->getState());
}

bool CommunicationsWindowManager::shouldShowOutgoing(CommunicationSession *session,
                                                     ContactCardModes::Mode mode) const
{
    // One reason is enough. An outgoing audio call with mode None and the option off stays hidden;
    // the same call with a contact card mode, or with more than audio, shows.
    return configBool(ConfigItem::ShowOutgoingSessionUi) || mode != ContactCardModes::None
        || !session->isOnlyAudioCall();
}

// A one-to-one chat shows at once; a group chat when it is a broadcast or
// the user is affiliated with its room already.
void CommunicationsWindowManager::showOutgoing(CommunicationSession *session)
{
    // A session without a chat, such as a plain call, shows at once too. What stays hidden here is
    // a group chat that is no broadcast and has an affiliation of 0 or less.
    const Kelvo::Controllers::ChatInterface *chat = session->getChat();
    if (!chat || !chat->isGroupChat() || chat->getOwnAffiliation() > 0 || chat->isBroadcast())
        showCommsUi(session, true);
}

void CommunicationsWindowManager::createCommsUiData(CommunicationSession *session,
                                                    ContactCardModes::Mode mode)
{
    // The main window, its menu bar or the menu row may be missing; the UI data are then built
    // with a null invitations model.
    QML::MainWindow *window = mainWindow();
    MenuBarHandler *menuBar = window ? window->getMenuBarHandler() : nullptr;
    Menu::MenuItem *invitations
        = menuBar ? menuBar->getMenuItem(MenuBar::MenuId::Value(s_MyRoomInvitationsMenu)) : nullptr;
    auto *uiData
        = new CommunicationSessionUiData(session, m_ProvidersFactory, m_Session,
                                         invitations ? invitations->getMenuModel() : nullptr, this);
    // The entry is made before the signals are connected and before the call or chat is activated.
    // The handlers look the data up by session, and showCommsUi would stop at its check without
    // the entry.
    m_SessionUiData.insert(session, uiData);
    m_CommsModel->addCommunication(uiData);
    if (mode != ContactCardModes::None)
        uiData->setContactCardMode(mode);
    connectUiData(uiData, session);
    // Handles the parts that the session has from the start. A call or chat that joins later takes
    // the matching steps in sessionStateChanged.
    if (session->getCall())
        uiData->activateCall();
    m_CallHelper->connectSignals(session);
    if (session->getChat()) {
        m_ChatHelper->setChatInComWin(uiData);
        uiData->activateChat();
    }
}

void CommunicationsWindowManager::connectUiData(CommunicationSessionUiData *uiData,
                                                CommunicationSession *session)
{
    // Signal to signal: the manager's change of the sort field is passed on to the UI data of each
    // session.
    CONNECT(this, &CommunicationsWindowManager::primarySortFieldChanged, uiData,
            &CommunicationSessionUiData::primarySortFieldChanged);
    // sessionDestroyed casts its sender to a CommunicationSession, which works at
    // aboutToBeDestroyed but would give null at QObject::destroyed, when the derived part is gone.
    CONNECT(session, &CommunicationSession::aboutToBeDestroyed, this,
            &CommunicationsWindowManager::sessionDestroyed);
    CONNECT(uiData, &CommunicationSessionUiData::playIncomingMessageSound, this,
            &CommunicationsWindowManager::onPlayIncomingMessageSound);
    // Code that wants a session shown emits this signal on its UI data. It arrives here and ends
    // in showCommsUi, so the choice between window and tab is made in one place.
    CONNECT(uiData, qOverload<bool>(&CommunicationSessionUiData::showAndActivateWindow), this,
            &CommunicationsWindowManager::showCommsUiForUiData);
    CONNECT(uiData, &TabData::detachTab, this, &CommunicationsWindowManager::onDetachTab);
    CONNECT(uiData, &CommunicationSessionUiData::openPreferences, this,
            &CommunicationsWindowManager::openPreferences);
    // Connected before the manager's own slot for the same signal. Qt runs directly connected
    // slots in that order, so the tab model has handled the new mode when onUiShowModeChanged
    // looks at it.
    CONNECT(uiData, &TabData::uiShowModeChanged, m_TabbedCommsModel,
            &Models::TabbedCommunicationsModel::onUiShowModeChanged);
    CONNECT(uiData, &TabData::uiShowModeChanged, this,
            &CommunicationsWindowManager::onUiShowModeChanged);
    // The signal comes from the session manager and names no session here, so only the UI data of
    // the user's own room are connected to it.
    if (session->isOwnMyRoomSession() && m_Session) {
        CONNECT(m_Session.data(), &Kelvo::Sessions::SessionManagerBase::guestLinkCopied, uiData,
                &CommunicationSessionUiData::guestLinkCopied);
    }
    // The main window hears handleCallAddedToDisableMinimize from the manager itself.
    if (QML::MainWindow *window = mainWindow())
        CONNECT(uiData, &TabData::detachTab, window, &QML::MainWindow::disableAutoMinimize);
    if (Kelvo::MyRoom::Controller *myRoom = m_Session ? m_Session->myroomController() : nullptr)
        CONNECT(uiData, &CommunicationSessionUiData::startAndInviteToMyRoom, myRoom,
                &Kelvo::MyRoom::Controller::startMyRoom);
}

// Compares the old and new bits and treats each difference by itself, so one change can pass
// through several branches: from Chat to Chat|Call|Group the file transfers go and the call is set
// up. The controller is updated after that, then the UI is requested, and a window is minimised
// last.
void CommunicationsWindowManager::sessionStateChanged(CommunicationSession *session, uint oldState,
                                                      uint newState, bool incoming,
                                                      bool transferred)
{
    CommunicationSessionUiData *uiData = getCommsUiDataForSession(session);
    if (!uiData)
        return;
    if (added(oldState, newState, s_Chat)) {
        m_ChatHelper->setChatInComWin(uiData);
        // A chat started from this side, or one that joins a session whose UI is already up, is
        // accepted without asking. Only an incoming chat with no UI shown waits behind a toast.
        if (uiData->getUiShowMode() != CommsUIDefs::NoUiShown || !incoming) {
            session->acceptChat();
            showCommsUi(session, false);
        } else {
            m_Toasts->showNotification(uiData, CommunicationSession::Chat);
        }
    }
    if (added(oldState, newState, s_Group))
        uiData->removeAllFileTransfers();
    if (session->getCall()) {
        const bool callAdded = added(oldState, newState, s_Call);
        // Call has to be in both states, so this and callAdded exclude each other. Call to
        // Call|Group is a call that became a group call; Chat to Chat|Call|Group is a call that
        // was added.
        const bool becameGroupCall
            = (oldState & s_Call) && (newState & s_Call) && added(oldState, newState, s_Group);
        if (becameGroupCall && Kelvo::Setting::Settings::isUCaaSVariant()) {
            // Emptied before the UI is requested further down: showCommsUi marks the chat active
            // only for a session that has a jid.
            session->setJid(QString());
            uiData->setInfoPaneVisible(true);
        }
        if (callAdded || becameGroupCall)
            onCallAdded(uiData, session, incoming);
    }
    if (m_Session && m_Session->commsSessionController())
        m_Session->commsSessionController()->updateSession(session);
    const bool chatRemoved = (oldState & s_Chat) && !(newState & s_Chat);
    // Raises the UI only for a change from this side, and for a transferred one only when the
    // option is on. Call to Call|Webcollab differs in Webcollab alone and stays quiet; Chat to
    // Chat|Call differs in Call and emits. An ended session, a bare Group and a removed chat stay
    // quiet as well.
    if (!incoming && (!transferred || configBool(ConfigItem::ShowOutgoingSessionUi))
        && newState != 0 && newState != s_Group && (oldState ^ newState) != s_Share && !chatRemoved)
        emit uiData->showAndActivateWindow(false);
    // The call part is gone while the session may go on. Only a session in its own window is
    // minimised; for a tab own stays null, because its window is shared with the other tabs.
    if ((oldState & s_Call) && !(newState & s_Call)) {
        QML::MainWindow *window = mainWindow();
        QWindow *own = uiData->getUiShowMode() == CommsUIDefs::ShownInWindow
            ? static_cast<QWindow *>(uiData->getWindow())
            : nullptr;
        if (window && window->needsToMinimize() && own)
            own->showMinimized();
    }
}

// A call part joined the session: its toast (or queued toast) and ringer
// for an incoming one, then the call's controls.
void CommunicationsWindowManager::onCallAdded(CommunicationSessionUiData *uiData,
                                              CommunicationSession *session, bool incoming)
{
    m_CallHelper->setCallInComWin(uiData);
    if (incoming) {
        // A user who already sees the session gets no toast, but the ringer starts in either case.
        if (!m_Toasts->isUiSeen(uiData))
            m_Toasts->notifyOrQueue(uiData, CommunicationSession::Call);
        m_CallHelper->startIncomingRinger(session->getCall());
    }
    uiData->activateCall();
}

// Expects a session with UI data. forceShowWindow matters only on the way to a separate window;
// the tab path does not use it.
void CommunicationsWindowManager::showCommsUi(CommunicationSession *session, bool forceShowWindow)
{
    CommunicationSessionUiData *uiData = getCommsUiDataForSession(session);
    CHECK_RETURN(uiData);
    const CallBasePtr *call = session->getCall();
    // The chat becomes active only when the session has some part, is not an executive call and
    // has a jid to chat with.
    if (session->getState() && (!call || !call->isExecutiveCall()) && !session->jid().isEmpty())
        session->setChatActive(true);
    const CommsUIDefs::UiShowMode mode = uiData->getUiShowMode();
    // A UI that is already shown keeps its place, window or tab. Only a session without one
    // depends on the CommunicationsWindows option; when that is refused, or there are no services,
    // it goes into a tab.
    if (mode == CommsUIDefs::ShownInWindow
        || (mode == CommsUIDefs::NoUiShown && m_Services
            && m_Services->isBringToFrontAllowed(configText(ConfigItem::CommunicationsWindows)))) {
        createAndShowCommsWindow(uiData, nullptr, forceShowWindow);
    } else {
        showInTab(uiData);
    }
    // Set after either path. isCallUiVisible and activateDialpad rely on this flag to know that
    // there is a UI to work with.
    uiData->setUiVisible(true);
}

// The session becomes the current tab of the main window's communication area.
void CommunicationsWindowManager::showInTab(CommunicationSessionUiData *uiData)
{
    QML::MainWindow *window = mainWindow();
    if (!window) {
        CHECK(false);
        return;
    }
    // The history is fetched and the mode set only on the first showing. A repeated request skips
    // this and just selects the tab and raises the main window.
    if (uiData->getUiShowMode() == CommsUIDefs::NoUiShown) {
        if (Kelvo::Communications::ImSyncHandler *imSync
            = m_Session ? m_Session->getImSyncHandler() : nullptr)
            imSync->fetchChatHistory();
        // Comes before setCurrentTab, since the model listens to uiShowModeChanged and can take
        // note of the new tab before it is asked to make it current.
        uiData->setUiShowMode(CommsUIDefs::ShownInTab);
        uiData->setIsActiveTab(true);
    }
    m_TabbedCommsModel->setCurrentTab(uiData, false);
    window->showAndActivate();
    Kelvo::Utils::GoogleAnalyticsHelper::getInstance()->screenviewHit(
        QStringLiteral("Tab Communication"), m_Session);
}

void CommunicationsWindowManager::showCommsUiForUiData(bool forceShowWindow)
{
    // The UI data are known only as the sender, so this slot works for their signal and not for a
    // direct call.
    auto *uiData = qobject_cast<CommunicationSessionUiData *>(sender());
    CHECK_RETURN(uiData);
    showCommsUi(uiData->getSession(), forceShowWindow);
}

QML::CommunicationsWindow *
CommunicationsWindowManager::createAndShowCommsWindow(CommunicationSessionUiData *uiData,
                                                      CreationUiData *, bool forceShowWindow)
{
    CHECK_RETURN_VAL(uiData, nullptr);
    // There is one window per session: an existing one is reused and only raised, and the set-up
    // below is left out.
    QML::CommunicationsWindow *window = findWindowForSession(uiData->getSession());
    if (!window) {
        // The window gets no parent, so no other object deletes it on this manager's behalf:
        // sessionDestroyed or the destructor does, unless it is gone before. m_CommsWindows holds
        // it as a QPointer for that reason.
        window = new QML::CommunicationsWindow(m_Session, uiData, m_ProvidersFactory,
                                               m_ProvidersFactory
                                                   && m_ProvidersFactory->isWindowAlwaysOnTop(),
                                               m_TabbedCommsModel, nullptr);
        CONNECT(window, &QObject::destroyed, this,
                &CommunicationsWindowManager::comWindowDestroyed);
        m_CommsWindows.append(window);
        window->Activate();
        uiData->setUiShowMode(CommsUIDefs::ShownInWindow);
        // A call that began before the window existed was handed to the helper without one, so it
        // is handed over again now.
        if (uiData->getSession() && uiData->getSession()->getCall())
            m_CallHelper->setCallInComWin(uiData);
    }
    window->doShowAndActivate(forceShowWindow);
    Kelvo::Utils::GoogleAnalyticsHelper::getInstance()->screenviewHit(
        QStringLiteral("Communication Window"), m_Session);
    return window;
}

void CommunicationsWindowManager::comWindowDestroyed()
{
    // Qt clears the QPointers to an object before it emits destroyed, so the entry of the dying
    // window is null by now and can be removed without knowing its address.
    m_CommsWindows.removeAll(nullptr);
}

// The tab leaves the main window for a window of its own at the pointer.
void CommunicationsWindowManager::onDetachTab()
{
    auto *uiData = qobject_cast<CommunicationSessionUiData *>(sender());
    if (!uiData) {
        CHECK(false);
        return;
    }
    // The new mode is set first, then the tab gives up the ties to the main window that
    // onCommsTabAttached made. Only after that is the new window created, so the data are not tied
    // to both windows.
    uiData->setUiShowMode(CommsUIDefs::ShownInWindow);
    uiData->setIsActiveTab(false);
    uiData->disconnectWindowSpecificSignals();
    QML::MainWindow *main = mainWindow();
    if (!main) {
        CHECK(false);
        return;
    }
    // A stored size wins. Without one the new window is as wide as the communication area and as
    // high as the main window: an area 800 wide in a window 700 high gives 800x700.
    const Kelvo::Setting::Settings settings;
    const QSize size(
        settings
            .value(Kelvo::Setting::SettingKey::CommsWindowWidth, main->getCommunicationAreaWidth())
            .toInt(),
        settings.value(Kelvo::Setting::SettingKey::CommsWindowHeight, main->height()).toInt());
    QML::CommunicationsWindow *window = createAndShowCommsWindow(uiData, nullptr, false);
    if (!window) {
        CHECK(false);
        return;
    }
    // Position and size come before the fitting, so that it deals with the place the window really
    // has, for instance with the pointer close to a screen edge.
    window->setPosition(QCursor::pos());
    window->resize(size);
    Utils::ensureWindowFitsScreen(window, size.width(), size.height());
}

void CommunicationsWindowManager::onCommsTabAttached(TabData *tab)
{
    QML::MainWindow *window = mainWindow();
    if (!tab || !window) {
        CHECK(false);
        return;
    }
    // The counterpart of disconnectWindowSpecificSignals in onDetachTab: an attached tab follows
    // the main window from here on.
    tab->connectWindowSpecificSignals(window, false);
}

void CommunicationsWindowManager::onUiShowModeChanged()
{
    auto *uiData = qobject_cast<CommunicationSessionUiData *>(sender());
    // Only a return to no UI matters here; a move between tab and window is handled where it is
    // started.
    if (!uiData || uiData->getUiShowMode() != CommsUIDefs::NoUiShown)
        return;
    // The UI data of a tab can name the main window as theirs, and that has to stay open. Only a
    // separate window is closed.
    if (QWindow *window = uiData->getWindow(); window && window != mainWindow())
        window->close();
}

void CommunicationsWindowManager::onPlayIncomingMessageSound(CommunicationSessionUiData *uiData)
{
    // No sound for a message in the UI that the user is working in, since it is noticed there
    // anyway.
    if (uiData && !m_Toasts->isUiActive(uiData))
        m_ChatHelper->playIncomingMessageSound();
}

// A session in full screen shows the request itself; otherwise the toast is
// due unless the user sees the room's participants already.
void CommunicationsWindowManager::displayGuestNotification(CommunicationSession *session,
                                                           Kelvo::Contacts::IContact *contact,
                                                           bool isGuest)
{
    TRACE_SCOPE("CommunicationsWindowManager::displayGuestNotification");
    CommunicationSessionUiData *uiData = getCommsUiDataForSession(session);
    // The request is dropped for a session without UI data and for one whose chat is not active.
    if (!uiData || !session->chatActive())
        return;
    bool seen = true;
    // The session in full screen need not be the one the guest wants to join. If there is one,
    // seen stays true, whatever is visible of the guest's own session.
    if (CommunicationSessionUiData *fullScreen = getUiDataForFullScreenSession())
        emit fullScreen->showGuestNotificationInFullScreen();
    else
        seen = m_Toasts->isUiActive(uiData) && uiData->isInfoPaneVisible();
    m_ChatHelper->showGuestNotification(uiData, contact, isGuest, seen);
}

void CommunicationsWindowManager::destroyGuestNotification(CommunicationSession *session,
                                                           Kelvo::Contacts::IContact *contact)
{
    TRACE_SCOPE("CommunicationsWindowManager::destroyGuestNotification");
    if (m_NotificationManager)
        m_NotificationManager->closeGuestNotification(session,
                                                      WindowManagerChatHelper::unowned(contact));
}

void CommunicationsWindowManager::onChangePlexaVisibility(CommunicationSession *session,
                                                          bool visible)
{
    CommunicationSessionUiData *uiData = getCommsUiDataForSession(session);
    if (!uiData)
        return;
    // The choice is stored as if the user made it; the session's UI shows.
    uiData->setPlexaVisible(visible, true);
    // Handled by showCommsUiForUiData like other show requests, so a session without a UI gets one
    // now.
    emit uiData->showAndActivateWindow(false);
}

void CommunicationsWindowManager::onStyleChanged()
{ }

// The session is about to go: its window and UI let go of it now and are
// deleted once the events under way (a click of its QML, the session's own
// signal) are done; the window goes first and keeps its geometry.
void CommunicationsWindowManager::sessionDestroyed()
{
    TRACE_SCOPE("CommunicationsWindowManager::sessionDestroyed");
    QObject *session = sender();
    if (QML::CommunicationsWindow *window
        = findWindowForSession(qobject_cast<CommunicationSession *>(session))) {
        // Leaves the list now and not at its deletion, so findWindowForSession cannot return a
        // window that is only waiting to be deleted. comWindowDestroyed then finds nothing left to
        // remove for it.
        m_CommsWindows.removeAll(window);
        window->hide();
        window->deleteLater();
    }
    // take() removes the entry while returning it, so a late state change or guest request for
    // this session finds no UI data and returns early.
    CommunicationSessionUiData *uiData = m_SessionUiData.take(session);
    if (!uiData)
        return;
    // The session's signals are cut first. The models then drop the UI data while these are still
    // alive, and deletion comes last, once no signal of theirs can reach this manager.
    disconnect(session, nullptr, this, nullptr);
    m_CommsModel->removeCommunication(uiData);
    m_TabbedCommsModel->removeTab(uiData);
    uiData->disconnect(this);
    uiData->deleteLater();
}
WebTabData *CommunicationsWindowManager::openTabWebView(const QString &url)
{
    // Web tabs belong to no session and have no entry in m_SessionUiData. This and the three slots
    // below pass their work on to m_WebTabs, which was built on the same tab model as the session
    // tabs.
    return m_WebTabs->openTabWebView(url);
}

void CommunicationsWindowManager::onOpenWebTab(const QString &clientId, const QString &url,
                                               const QString &name)
{
    m_WebTabs->onOpenWebTab(clientId, url, name);
}

void CommunicationsWindowManager::onUpdateWebTab(const QString &tabId, const QString &url,
                                                 const QString &name)
{
    m_WebTabs->onUpdateWebTab(tabId, url, name);
}

void CommunicationsWindowManager::onCloseWebTab(const QString &tabId)
{
    m_WebTabs->onCloseWebTab(tabId);
}

} // namespace Utils
