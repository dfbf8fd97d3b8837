/*
 * Builds the QActions of one communication session's window at construction, keeps them in a map
 * by kind and later updates their text and enabled state; the Always on Top row alone comes and
 * goes afterwards. Session, chat and account configuration decide which rows exist, and the
 * refresh code skips a kind that has no row. Signals from the session, its call and the conference
 * controller lead to refresh methods that read the current state anew. Call rows start disabled
 * until activateCall or a first-call change refreshes them. Transfer and conference menus are
 * built afresh by each populateMenu call.
 */
#include "communications_window_menu_actions.h"

#include "Utils/Communications/communication_session_ui_data.h"
#include "Utils/ContextMenus/actions_helper.h"
#include "Utils/Core/checked_connect.h"
#include "Utils/Core/qobject_language_change.h"
#include "libqml/window/window.h"

#include <kelvo/actions/action.h>
#include <kelvo/actions/helper.h>
#include <kelvo/actions/provider.h>
#include <kelvo/configuration/config.h>
#include <kelvo/contacts/contacts.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/controllers/chat_interface.h>
#include <kelvo/controllers/comms_session_controller.h>
#include <kelvo/controllers/communication_action.h>
#include <kelvo/controllers/communication_session.h>
#include <kelvo/media_engine/call_base_ptr.h>
#include <kelvo/utils/hashed_hex.h>
#include <kelvo/utils/url_utilities.h>
#include <quor/apache_logger.h>
#include <quor/checks.h>

#include <QtCore/QEvent>
#include <QtCore/QMetaEnum>
#include <QtCore/QUrl>
#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>

namespace Utils {
namespace Actions {

namespace {

using Kelvo::Configuration::ConfigItem;
using Kelvo::Controllers::CommunicationSession;
using Kelvo::MediaEngine::CallBasePtr;

// Call recording modes of the account: 3 and 4 one button, 5 start and stop.
constexpr int s_RecordingOneButton = 3;
// Differs from 3 only in recordStartText: for a call whose recording is stopped or unknown, mode 3
// shows Pause and mode 4 shows Start.
constexpr int s_RecordingOneButtonToo = 4;
// Upper end of the range that addCallRecordingActions accepts, and the one mode with a Stop row
// and a submenu.
constexpr int s_RecordingStartAndStop = 5;
// Core actions behind the rows.
constexpr auto s_MoreInformation = Kelvo::Actions::Action::OpenActionUrl;
constexpr auto s_ParkCall = Kelvo::Actions::Action::ParkCall;
// Display mode of createAction: the core library's text without its icon.
constexpr int s_TextOnly = 2;
// A session kind whose menus offer neither transfer nor conference.
constexpr int s_ShareOnlyKind = 4;

// The context strings are passed to tr() as disambiguation and are part of the lookup key, so
// editing one loses the translations stored under it.
const char s_HoldContext[] = "In Communication/any_communication/ and Conversations/"
                             "any_communication/ menus";
const char s_NewContext[] = "In ../Transfer To/ and ../Conference With/ menus";
const char s_RecordContext[] = "In ../Call Recording/ menu";

// True for a call that is running or on hold. The hold, transfer, park and conference rows use
// this test and so can stay usable on a held call. A null call counts as not established.
bool isCallEstablished(const CallBasePtr *call)
{
    return call
        && (call->getCallState() == CallBasePtr::InACall
            || call->getCallState() == CallBasePtr::OnHold);
}

// Narrower than isCallEstablished: a held call fails here, so the mute and recording rows are
// disabled until the call is resumed.
bool isCallInACall(const CallBasePtr *call)
{
    return call && call->getCallState() == CallBasePtr::InACall;
}

} // namespace

// populateMenu asks this before it appends a New entry. The answer is true for
// ActionAddParticipantsNew alone, so conference menus get no New entry while transfer menus can
// have one.
bool CommunicationsWindowMenuActions::opensUnbuiltView(ActionType type)
{
    return type == ActionAddParticipantsNew;
}

// The order matters. createActions comes first because the later steps look rows up in m_Actions,
// and setActionTexts follows because addAction leaves a row without text. The last call brings the
// chat row and the End row in line with the present state, since signals sent before the
// connections were made are not repeated.
CommunicationsWindowMenuActions::CommunicationsWindowMenuActions(
    Kelvo::Contacts::Contacts *contacts, Kelvo::Controllers::CommsSessionController *controller,
    CommunicationSessionUiData *uiData, QObject *parent)
    : QObject(parent)
    , m_CommsSessionUiData(uiData)
    , m_Session(uiData ? uiData->getSession() : nullptr)
    , m_Contacts(contacts)
    , m_CommsController(controller)
{
    createActions();
    if (m_Session) {
        CONNECT(m_Session.data(), &CommunicationSession::sessionStateChanged, this,
                &CommunicationsWindowMenuActions::sessionStateChanged);
        CONNECT(m_Session.data(), &CommunicationSession::chatActiveChanged, this,
                &CommunicationsWindowMenuActions::refreshChatSpecificActions);
        // The first-call flag blocks transfer and park. It is followed from the start, unlike the
        // call signals that activateCall connects.
        CONNECT(m_Session.data(), &CommunicationSession::hasAssociatedFirstCallChanged, this,
                &CommunicationsWindowMenuActions::refreshCallSpecificActions);
    }
    if (uiData)
        CONNECT(uiData, &TabData::uiShowModeChanged, this,
                &CommunicationsWindowMenuActions::onUiShowModeChanged);
    setActionTexts();
    // event() acts on LanguageChange, which Qt itself sends to the application object and its
    // widgets, not to a plain QObject like this one.
    QObjectLanguageChange::Subscribe(this);
    refreshChatSpecificActions();
}

// The actions go with this object, their parent.
CommunicationsWindowMenuActions::~CommunicationsWindowMenuActions()
{
    m_Actions.clear();
}

QAction *CommunicationsWindowMenuActions::getAction(ActionType type) const
{
    return m_Actions.value(type, nullptr);
}

CommunicationSessionUiData *CommunicationsWindowMenuActions::getUiData() const
{
    return m_CommsSessionUiData;
}

// The row gets no text here. A second call for the same kind would replace the map entry while the
// earlier action lives on as a child of this object, so an existing row has to be removed first,
// as addAlwaysOnTopAction does.
QAction *CommunicationsWindowMenuActions::addAction(ActionType type)
{
    auto *action = new QAction(this);
    m_Actions.insert(type, action);
    return action;
}

// Without a session or a configuration each flag reads as off, so the rows that depend on one are
// not created.
bool CommunicationsWindowMenuActions::configFlag(int item) const
{
    const Kelvo::Configuration::Config *config = m_Session ? m_Session->getConfig() : nullptr;
    return config && config->value(item).toBool();
}

void CommunicationsWindowMenuActions::createActions()
{
    const Kelvo::Controllers::ChatInterface *chat = m_Session ? m_Session->getChat() : nullptr;
    const bool broadcast = chat && chat->isBroadcast();
    CONNECT(addAction(ActionEndCommunications), &QAction::triggered, this,
            &CommunicationsWindowMenuActions::endCommunicationsTriggered);
    // A broadcast chat gets no call rows at all; in exchange it gets the My Room invitation
    // further down.
    if (!broadcast)
        createCallActions();
    if (configFlag(ConfigItem::Chat))
        addAction(ActionDeleteChatHistory);
    // Runs before the window rows are added below, so only the rows made so far start disabled.
    // Hide, open, close and the room invitation start enabled, and no refresh method turns them
    // off.
    for (QAction *action : qAsConst(m_Actions))
        action->setEnabled(false);
    CommunicationSessionUiData *uiData = m_CommsSessionUiData;
    if (!uiData)
        return;
    if (QAction *deleteHistory = m_Actions.value(ActionDeleteChatHistory))
        CONNECT(deleteHistory, &QAction::triggered, uiData,
                &CommunicationSessionUiData::deleteChatHistory);
    // uiData is the context object of these connections as well as the captured pointer, so Qt
    // drops them when it is destroyed and the lambdas never run on a dead object.
    CONNECT(addAction(ActionHideAudioOnlyWindow), &QAction::triggered, uiData,
            [uiData] { emit uiData->hideWindow(); });
    CONNECT(addAction(ActionOpenTabOrWindow), &QAction::triggered, uiData,
            [uiData] { emit uiData->showAndActivateWindow(false); });
    CONNECT(addAction(ActionCloseTabOrWindow), &QAction::triggered, uiData,
            [uiData] { uiData->closeUi(); });
    if (broadcast)
        CONNECT(addAction(ActionInviteToMyRoom), &QAction::triggered, uiData,
                &CommunicationSessionUiData::inviteParticipantsToMyRoom);
}

// The rows of a session that can carry a call. The transfer, conference and
// park rows open panes that are not built yet; their menus still work.
void CommunicationsWindowMenuActions::createCallActions()
{
    CONNECT(addAction(ActionMuteMic), &QAction::triggered, this,
            &CommunicationsWindowMenuActions::muteMicrophoneTriggered);
    // Without a provider, or when the object is of another type, the cast gives null and the More
    // Information and park rows are left out.
    auto *provider = m_CommsSessionUiData
        ? qobject_cast<Kelvo::Actions::Provider *>(m_CommsSessionUiData->getActionsProvider())
        : nullptr;
    // One of the three call kinds is enough for a hold row, but a cross-launch session gets none
    // even then.
    const bool holdAllowed = configFlag(ConfigItem::AudioCalls)
        || configFlag(ConfigItem::VideoCalls) || configFlag(ConfigItem::JaskCalls);
    if (m_Session && !m_Session->isCrossLaunchSession() && holdAllowed)
        CONNECT(addAction(ActionHoldCall), &QAction::triggered, this,
                &CommunicationsWindowMenuActions::holdTriggered);
    if (Kelvo::Actions::Action *info
        = provider ? provider->getActionById(s_MoreInformation) : nullptr) {
        ActionsHelper helper(nullptr, nullptr);
        // A null result leaves the kind without an entry. Text set by the helper does not last, as
        // setActionTexts writes its own over it.
        if (QAction *action = helper.createAction(info, provider, this, s_TextOnly))
            m_Actions.insert(ActionWebPop, action);
    }
    const Kelvo::Actions::Helper groups(m_Session ? m_Session->getConfig() : nullptr);
    // Nothing is connected to this row: it is the carrier under which populateMenu hangs the
    // conference menu.
    if (groups.isEnabledForGroup(Kelvo::Actions::Action::Call, true, false, false)
        || groups.isEnabledForGroup(Kelvo::Actions::Action::JaskCall, true, false, false))
        addAction(ActionAddParticipants);
    CommunicationSessionUiData *uiData = m_CommsSessionUiData;
    CONNECT(addAction(ActionAddParticipantsNew), &QAction::triggered, uiData, [uiData] {
        uiData->addParticipantsTriggered();
        emit uiData->showAndActivateWindow(false);
    });
    // Two rows for one job: the first is the carrier of the transfer menu, the second is the New
    // entry inside that menu and also brings the window forward.
    if (configFlag(ConfigItem::CallTransfer)) {
        CONNECT(addAction(ActionTransferCall), &QAction::triggered, uiData,
                &CommunicationSessionUiData::transferCallTriggered);
        CONNECT(addAction(ActionTransferCallNew), &QAction::triggered, uiData, [uiData] {
            uiData->transferCallTriggered();
            emit uiData->showAndActivateWindow(false);
        });
    }
    const Kelvo::Actions::Action *park = provider ? provider->getActionById(s_ParkCall) : nullptr;
    // Checked once, at construction. If the core action becomes enabled later, no park row
    // appears.
    if (park && park->isEnabled())
        CONNECT(addAction(ActionCallPark), &QAction::triggered, uiData,
                &CommunicationSessionUiData::callParkTriggered);
    if (configFlag(ConfigItem::CallRecording))
        addCallRecordingActions();
}

void CommunicationsWindowMenuActions::addCallRecordingActions()
{
    // Modes outside 3 to 5 add no recording rows. A missing session gives 0 and leaves by the same
    // check, so m_Session is not null below it. Mode 4 yields one Start row; mode 5 yields Start,
    // Stop and the submenu that holds both.
    m_RecordingMode = m_Session ? m_Session->getCallRecordMode() : 0;
    const int mode = m_RecordingMode;
    if (mode < s_RecordingOneButton || mode > s_RecordingStartAndStop)
        return;
    CONNECT(addAction(ActionCallRecordStart), &QAction::triggered, m_Session.data(),
            &CommunicationSession::callRecordClicked);
    if (mode == s_RecordingOneButton || mode == s_RecordingOneButtonToo)
        return;
    QAction *submenu = addAction(ActionCallRecordSubmenu);
    // QAction::setMenu does not take ownership, and a QMenu cannot have this object as parent
    // because it is no widget. The destroyed connection below is what frees the menu.
    auto *menu = new QMenu;
    menu->addAction(getAction(ActionCallRecordStart));
    QAction *stop = addAction(ActionCallRecordStop);
    menu->addAction(stop);
    submenu->setMenu(menu);
    CONNECT(submenu, &QObject::destroyed, menu, &QObject::deleteLater);
    CONNECT(stop, &QAction::triggered, m_Session.data(),
            &CommunicationSession::callRecordStopClicked);
}

// One row serves for start, pause and resume, so its label has to be worked out again whenever the
// recording state changes; refreshCallSpecificActions does that.
QString CommunicationsWindowMenuActions::recordStartText() const
{
    const CallBasePtr *call = m_Session ? m_Session->getCall() : nullptr;
    if (!call)
        return tr("&Start Recording", s_RecordContext);
    switch (call->getCallRecordingState()) {
    case CallBasePtr::CRS_RECORDING:
        return tr("&Pause Recording", s_RecordContext);
    case CallBasePtr::CRS_PAUSED:
        return tr("R&esume Recording", s_RecordContext);
    case CallBasePtr::CRS_UNKNOWN:
    case CallBasePtr::CRS_STOPPED:
        // With recording stopped, mode 3 gives "Pause Recording" while modes 4 and 5 give "Start
        // Recording".
        return m_RecordingMode == s_RecordingOneButton ? tr("&Pause Recording", s_RecordContext)
                                                       : tr("&Start Recording", s_RecordContext);
    }
    // Reached only for a state value that none of the cases above names.
    return tr("&Start Recording", s_RecordContext);
}

// Only ShownInWindow counts as a window. Without UI data, or in another mode, the rows speak of a
// tab.
bool CommunicationsWindowMenuActions::isWindowShown() const
{
    return m_CommsSessionUiData
        && m_CommsSessionUiData->getUiShowMode() == CommsUIDefs::ShownInWindow;
}

// Single source of the row labels, computed from the state at the time of the call. The switch has
// no default, so a compiler can warn when a new kind is added without a case.
QString CommunicationsWindowMenuActions::textOf(ActionType type) const
{
    const CommunicationSession *session = m_Session;
    const CallBasePtr *call = session ? session->getCall() : nullptr;
    switch (type) {
    case ActionEndCommunications:
        // A call together with a chat, or a web collaboration by itself, reads "End
        // communications"; a call alone reads "End Call".
        if (session
            && ((session->callActive() && session->chatActive()) || session->webCollabActive()))
            return tr("End communications");
        return session && session->callActive() ? tr("End Call") : QString();
    case ActionInviteToMyRoom:
    case ActionInviteToMyRoomOne2OneSession:
        return tr("Invite to My Room");
    case ActionMuteMic:
        return call && call->isMicrophoneMuted() ? tr("Unmute Microphone") : tr("Mute Microphone");
    case ActionHoldCall:
        return call && call->getCallState() == CallBasePtr::OnHold
            ? tr("Un&hold Call", s_HoldContext)
            : tr("&Hold Call", s_HoldContext);
    case ActionTransferCall:
        return tr("Transfer to");
    case ActionTransferCallNew:
    case ActionAddParticipantsNew:
        return tr("New", s_NewContext);
    case ActionAddParticipants:
        return tr("Conference with");
    case ActionCallPark:
        return tr("&Park Call", s_HoldContext);
    case ActionCallRecordSubmenu:
        return tr("Record Call");
    case ActionCallRecordStart:
        return recordStartText();
    case ActionCallRecordStop:
        return tr("Stop &Recording", s_RecordContext);
    case ActionDeleteChatHistory:
        return tr("Delete Chat History", s_HoldContext);
    case ActionEditRoom:
        return tr("Edit Room");
    case ActionOpenTabOrWindow:
        return isWindowShown() ? tr("Show Window") : tr("Show Tab");
    case ActionCloseTabOrWindow:
        return isWindowShown() ? tr("Close Window") : tr("Close Tab");
    case ActionHideAudioOnlyWindow:
        return tr("Hide Window");
    case ActionAlwaysOnTop:
        return tr("Always on Top");
    case ActionWebPop:
        return tr("More Information");
    case ActionInvalid:
    case ActionJoinRoom:
    case ActionJoinHangout:
    case ActionViewProfile:
    case ActionAddContact:
    case ActionEditProfile:
        break;
    }
    return QString();
}

// Goes over the rows that exist, so it can run again at each language change. Labels that depend
// on state are evaluated afresh, not just translated.
void CommunicationsWindowMenuActions::setActionTexts()
{
    for (auto it = m_Actions.cbegin(); it != m_Actions.cend(); ++it)
        it.value()->setText(textOf(it.key()));
}

bool CommunicationsWindowMenuActions::event(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        setActionTexts();
    return QObject::event(event);
}

// Of the texts, only these two depend on whether the session is shown in a window or a tab.
void CommunicationsWindowMenuActions::onUiShowModeChanged()
{
    for (ActionType type : {ActionOpenTabOrWindow, ActionCloseTabOrWindow})
        if (QAction *action = getAction(type))
            action->setText(textOf(type));
}

void CommunicationsWindowMenuActions::setEnabled(ActionType type, bool enabled)
{
    if (QAction *action = getAction(type))
        action->setEnabled(enabled);
}

// The text is set along with the enabled state because labels such as Hold or Unhold depend on the
// same call state. Callers need not know which rows exist.
void CommunicationsWindowMenuActions::setTextAndEnabled(ActionType type, bool enabled)
{
    if (QAction *action = getAction(type)) {
        action->setText(textOf(type));
        action->setEnabled(enabled);
    }
}

// The arguments are ignored and the session is asked again. Call rows are not touched here; they
// have signals of their own.
void CommunicationsWindowMenuActions::sessionStateChanged(CommunicationSession *, uint, uint, bool)
{
    refreshChatSpecificActions();
}

void CommunicationsWindowMenuActions::refreshEndCommsAction()
{
    const bool active = m_Session
        && (m_Session->chatActive() || m_Session->callActive() || m_Session->webCollabActive());
    setTextAndEnabled(ActionEndCommunications, active);
}

// The End row is refreshed too, because an active chat is one of the three things that enable it.
void CommunicationsWindowMenuActions::refreshChatSpecificActions()
{
    setEnabled(ActionDeleteChatHistory, m_Session && m_Session->chatActive());
    refreshEndCommsAction();
}

// Works out the call rows from scratch, so it can be connected to many signals and run in any
// order or repeatedly with the same result.
void CommunicationsWindowMenuActions::refreshCallSpecificActions()
{
    if (!m_Session)
        return;
    refreshEndCommsAction();
    const CallBasePtr *call = m_Session->getCall();
    // These rows are only disabled and keep their last text. The return also prevents the code
    // below from using a null call.
    if (!call || call->sessionLost()) {
        for (ActionType type :
             {ActionHoldCall, ActionTransferCall, ActionTransferCallNew, ActionCallPark,
              ActionAddParticipants, ActionAddParticipantsNew, ActionCallRecordSubmenu,
              ActionCallRecordStart, ActionCallRecordStop, ActionWebPop})
            setEnabled(type, false);
        return;
    }
    // For a held call established is true and inACall is false: the hold row is enabled and reads
    // Unhold, while the mute and recording rows are disabled.
    const bool established = isCallEstablished(call);
    const bool inACall = isCallInACall(call);
    const bool adding = m_CommsController && m_CommsController->isAddingSessionsToConference();
    const bool firstCall = m_Session->getHasAssociatedFirstCall();
    setTextAndEnabled(ActionMuteMic,
                      inACall && call->getCallType() != CallBasePtr::Jask
                          && call->getCallType() != CallBasePtr::JaskConference);
    setTextAndEnabled(ActionHoldCall, established);
    const bool transfer = established && !firstCall && m_Session->canTransferBySelf();
    setTextAndEnabled(ActionTransferCall, transfer);
    // The New rows have a fixed text, so only their state is set. They are also blocked while
    // sessions are being added to a conference, although the carrier row stays enabled.
    setEnabled(ActionTransferCallNew, transfer && !adding);
    setTextAndEnabled(ActionCallPark, established && !firstCall);
    const bool invite
        = established && m_Session->isAllowedToInvite() && !m_Session->isMyRoomSession();
    setTextAndEnabled(ActionAddParticipants, invite);
    setEnabled(ActionAddParticipantsNew, invite && !adding);
    setTextAndEnabled(ActionCallRecordSubmenu, inACall);
    setTextAndEnabled(ActionCallRecordStart, inACall);
    // A paused recording can still be stopped, so both states count. On a held call the Stop row
    // is disabled all the same.
    const bool recording = call->getCallRecordingState() == CallBasePtr::CRS_RECORDING
        || call->getCallRecordingState() == CallBasePtr::CRS_PAUSED;
    setTextAndEnabled(ActionCallRecordStop, inACall && recording);
    setEnabled(ActionWebPop,
               Kelvo::Utils::URLUtilities::validateURL(QUrl(call->getRemotePartyInfoUrl()))
                   && !m_Session->isGroup());
}

// The contact rows (14 to 19) are never made for a communications window.
void CommunicationsWindowMenuActions::refreshContactSpecificActions()
{
    const bool single = m_Session && !m_Session->isGroup() && !m_Session->isMyRoomSession();
    for (ActionType type : {ActionAddContact, ActionViewProfile, ActionEditProfile, ActionJoinRoom,
                            ActionInviteToMyRoomOne2OneSession, ActionJoinHangout})
        if (QAction *action = getAction(type))
            action->setVisible(single);
}

// Holds and resumes alike. The label is not changed here; it follows when the call state signal
// triggers a refresh.
void CommunicationsWindowMenuActions::holdTriggered()
{
    if (CallBasePtr *call = m_Session ? m_Session->getCall() : nullptr)
        call->toggleHold();
}

void CommunicationsWindowMenuActions::muteMicrophoneTriggered()
{
    CallBasePtr *call = m_Session ? m_Session->getCall() : nullptr;
    if (!call)
        return;
    if (call->isMicrophoneMuted())
        call->unmuteMicrophone();
    else
        call->muteMicrophone();
}

// The remote address is logged hashed: it identifies a person.
void CommunicationsWindowMenuActions::endCommunicationsTriggered()
{
    if (!m_Session)
        return;
    if (CallBasePtr *call = m_Session->getCall(); call && m_Session->callActive()) {
        LOG_INFO << "Closing call with: " << Kelvo::Utils::toHashedHex(call->getRemoteAddress());
        call->close();
    }
    // m_Session is a QPointer and is tested again before each step, because closing one part may
    // destroy the session and would then clear it.
    if (m_Session && m_Session->chatActive())
        m_Session->closeChat();
    if (m_Session && m_Session->webCollabActive())
        m_Session->closeWebcollab();
}

// window must not be null. An earlier row is removed first, so there is at most one, tied to the
// window given last. The text is set here because setActionTexts may have run long before.
void CommunicationsWindowMenuActions::addAlwaysOnTopAction(QML::Window *window)
{
    CHECK_RETURN(window);
    removeAlwaysOnTopAction();
    QAction *action = addAction(ActionAlwaysOnTop);
    action->setCheckable(true);
    action->setChecked(window->isAlwaysOnTop());
    action->setText(textOf(ActionAlwaysOnTop));
    // The two connections keep row and window in step without a loop: setChecked does not emit
    // triggered, only a user's choice does.
    CONNECT(action, &QAction::triggered, window, &QML::Window::setAlwaysOnTop);
    CONNECT(window, &QML::Window::alwaysOnTopChanged, action, &QAction::setChecked);
}

void CommunicationsWindowMenuActions::removeAlwaysOnTopAction()
{
    // take() returns null when there is no such row, and deleting null does nothing. Deleting the
    // action also removes it from the menus that show it and ends its connections.
    delete m_Actions.take(ActionAlwaysOnTop);
}

void CommunicationsWindowMenuActions::activateCall()
{
    if (!m_Session)
        return;
    CommunicationSession *session = m_Session;
    // The slots are member functions because Qt cannot recognise a repeated connection to a
    // lambda.
    UNIQUE_CONNECT(session, &CommunicationSession::callStateChanged, this,
                   &CommunicationsWindowMenuActions::refreshCallSpecificActions);
    UNIQUE_CONNECT(session, &CommunicationSession::videoStateChanged, this,
                   &CommunicationsWindowMenuActions::refreshCallSpecificActions);
    UNIQUE_CONNECT(session, &CommunicationSession::allowedToInviteChanged, this,
                   &CommunicationsWindowMenuActions::refreshCallSpecificActions);
    UNIQUE_CONNECT(session, &CommunicationSession::callRecordingStateChanged, this,
                   &CommunicationsWindowMenuActions::refreshCallSpecificActions);
    UNIQUE_CONNECT(session, &CommunicationSession::callChanged, this,
                   &CommunicationsWindowMenuActions::refreshCallSpecificActions);
    // These signals belong to the call object present now. callChanged only refreshes the rows, so
    // following the mute and lost states of a later call takes another activateCall.
    if (CallBasePtr *call = session->getCall()) {
        UNIQUE_CONNECT(call, &CallBasePtr::microphoneMutedChanged, this,
                       &CommunicationsWindowMenuActions::refreshCallSpecificActions);
        UNIQUE_CONNECT(call, &CallBasePtr::sessionLostChanged, this,
                       &CommunicationsWindowMenuActions::refreshCallSpecificActions);
    }
    if (m_CommsController)
        UNIQUE_CONNECT(
            m_CommsController.data(),
            &Kelvo::Controllers::CommsSessionController::addingSessionsToConferenceChanged, this,
            &CommunicationsWindowMenuActions::refreshCallSpecificActions);
    // Applies the state the call already has, as its earlier signals were not seen.
    refreshCallSpecificActions();
}

// Builds one menu per requested kind, as a child of parent. Without subMenus the result is the
// flat list of entries; with it, the result is the carrier rows, each with its menu attached.
// Without a session or a controller the list is empty.
QList<QAction *> CommunicationsWindowMenuActions::populateMenu(QWidget *parent,
                                                               CommunicationSession *session,
                                                               ActionType kind, bool subMenus)
{
    QList<QAction *> result;
    if (!session || !m_CommsController)
        return result;
    QList<ActionType> kinds;
    if (kind != ActionInvalid)
        kinds = {kind};
    else if (session->getType() == s_ShareOnlyKind)
        kinds = {ActionInvalid};
    else
        kinds = {ActionTransferCall, ActionAddParticipants};
    if (!configFlag(ConfigItem::CallTransfer))
        kinds.removeAll(ActionTransferCall);
    const bool adding = m_CommsController->isAddingSessionsToConference();
    for (ActionType k : qAsConst(kinds)) {
        const bool conference = k == ActionAddParticipants;
        // While sessions are being added to a conference, only the conference menu of a session
        // taking part is built; transfer is skipped outright.
        if (adding && !(conference && m_CommsController->isSessionBeingAddedToConference(session)))
            continue;
        auto *menu = new QMenu(parent);
        menu->addActions(createCallTransferOrConferenceActions(session, k, menu));
        const ActionType newKind = conference ? ActionAddParticipantsNew : ActionTransferCallNew;
        QAction *newEntry = getAction(newKind);
        bool newAllowed = false;
        if (conference) {
            newAllowed = true;
            if (!configFlag(ConfigItem::RoomsUseUlvo))
                for (CommunicationSession *other : m_CommsController->commsList()) {
                    const CallBasePtr *call = other != session ? other->getCall() : nullptr;
                    if (call && CallBasePtr::isServerControlled(call->getCallType()))
                        newAllowed = false;
                }
        } else if (k == ActionTransferCall) {
            newAllowed = session->canTransferBySelf();
        }
        // The New entry belongs to this object and is shared between menus. Its enabled state
        // comes from the last refreshCallSpecificActions, and a disabled one is left out instead
        // of shown grey.
        if (newEntry && newEntry->isEnabled() && newAllowed && !opensUnbuiltView(newKind))
            menu->addAction(newEntry);
        // An empty menu is dropped so that no carrier row opens onto nothing.
        if (menu->actions().isEmpty()) {
            delete menu;
            continue;
        }
        if (!subMenus) {
            // The entries made above are children of menu, so it has to stay alive for as long as
            // they are in use.
            result.append(menu->actions());
        } else if (QAction *carrier = getAction(k)) {
            carrier->setMenu(menu);
            result.append(carrier);
        }
    }
    return result;
}

// Lists the other sessions of the controller that session can be joined with. The entries are
// children of menu and go with it. A session without an active call gets none.
QList<QAction *> CommunicationsWindowMenuActions::createCallTransferOrConferenceActions(
    CommunicationSession *session, ActionType kind, QMenu *menu)
{
    QList<QAction *> entries;
    if (!m_CommsController || !session || !session->callActive())
        return entries;
    const bool conference = kind == ActionAddParticipants;
    const bool adding = m_CommsController->isAddingSessionsToConference();
    const Kelvo::Contacts::IContact *own = m_Contacts ? m_Contacts->getContact(0) : nullptr;
    const QString options = own ? own->jid() : QString();
    for (CommunicationSession *other : m_CommsController->commsList()) {
        if (other == session)
            continue;
        // For a conference, zero options rules the other session out. For a transfer it must be an
        // allowed target, and no conference may be in the making.
        if (conference ? session->getConferencingOptions(other, options) == 0
                       : (!session->canTransferWith(other) || adding))
            continue;
        // Label in order of preference: the contact's display name, the group text, the jid, and
        // the uri when the jid is empty.
        QString label;
        if (const Kelvo::Contacts::IContact *contact = other->getContact())
            label = contact->getDisplayName();
        else if (other->isGroup())
            label = tr("Group Communications");
        else
            label = other->jid().isEmpty() ? other->uri() : other->jid();
        int id = conference ? Kelvo::Actions::Action::AddParticipantsTo
                            : Kelvo::Actions::Action::CallTransferTo;
        if ((session->isBeingAddedToConference() || other->isBeingAddedToConference())
            && m_CommsController->isSessionBeingAddedToConference(other))
            id = Kelvo::Actions::Action::AddToConference;
        // The entry carries both sessions, and its signal goes straight to the controller, so this
        // object takes no part when it is chosen.
        auto *entry = new Kelvo::Controllers::CommunicationAction(label, id, session, other, menu);
        CONNECT(entry, &Kelvo::Controllers::CommunicationAction::triggered,
                m_CommsController.data(),
                &Kelvo::Controllers::CommsSessionController::handleCommsCustomActions);
        entries.append(entry);
    }
    return entries;
}

// ActionHoldCall gives
// "Utils::Actions::CommunicationsWindowMenuActions::ActionType(ActionHoldCall)"; a value such as
// 99, which has no key, ends in "(99)".
QString CommunicationsWindowMenuActions::actionTypeToString(ActionType type)
{
    const QMetaEnum metaEnum = QMetaEnum::fromType<ActionType>();
    const char *key = metaEnum.valueToKey(type);
    return QStringLiteral("%1::%2(%3)")
        .arg(QLatin1String(metaEnum.scope()), QLatin1String(metaEnum.enumName()),
             key ? QLatin1String(key) : QString::number(type));
}

} // namespace Actions
} // namespace Utils
