/*
 * Holds the UI state of one communication session and ties the session's signals to its tab or
 * window. The constructor sets up the action providers, the session signals, the menus, the title
 * and contact card, and finally the share and room-approval wiring. Session changes then arrive in
 * slots, which update members and emit the matching property signals, while closing, sharing,
 * participants and contact search are handed to helper objects. The chat models come from outside
 * through setMessageModel and are dropped when the session loses its chat. Panes that exclude each
 * other close one another in their setters.
 */
#include "communication_session_ui_data.h"

#include "Dialogs/message_window.h"
#include "Models/Chat/message_model.h"
#include "Models/Chat/sorted_message_model.h"
#include "Utils/shared_screen_overlap.h"
#include "Utils/text_selection_helper.h"

#include "Utils/Services/client_services.h"

#include "Providers/branded_image_provider.h"
#include "Providers/config_xml.h"
#include "Providers/factory.h"
#include "Providers/media_audio_helper.h"
#include "Utils/Actions/communications_window_menu_actions.h"
#include "Utils/Actions/participant_menu_actions.h"
#include "Utils/Menu/menu_bar_handler.h"
#include "Utils/Menu/menu_bar_layout.h"
#include "Utils/Menu/menu_bar_layout_filter.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/MenuBar/window_context.h"
#include "Utils/SpellChecker/spell_checker_highlighter.h"
#include "Utils/call_settings_toolbar_helper.h"
#include "Utils/checked_connect.h"
#include "Utils/communication_session_ui_helper.h"
#include "Utils/contact_card_data.h"
#include "Utils/contact_selection_handler.h"
#include "Utils/participant_selection_handler.h"
#include "Utils/plexa_url_loader.h"
#include "Utils/qobject_language_change.h"
#include "Utils/session_call_menu.h"
#include "Utils/session_close_rules.h"
#include "Utils/session_contact_search.h"
#include "Utils/session_participant_models.h"
#include "Utils/session_share_ui.h"
#include "Utils/shared_screen_overlap.h"
#include "Utils/text_selection_helper.h"
#include "Utils/textfield_actions_handler.h"
#include "libqml/components/call_debug_window.h"
#include "libqml/components/contact_mouse_over.h"
#include "libqml/window/window.h"

#include <kelvo/actions/action.h>
#include <kelvo/actions/provider.h>
#include <kelvo/actions/single_session_enabler.h>
#include <kelvo/configuration/config.h>
#include <kelvo/contacts/contacts.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/controllers/chat_interface.h>
#include <kelvo/controllers/comms_session_controller.h>
#include <kelvo/controllers/communication_session.h>
#include <kelvo/controllers/i_presence_controller.h>
#include <kelvo/controllers/live_meeting_comms_session_controller.h>
#include <kelvo/controllers/room_approval_state.h>
#include <kelvo/controllers/ucaas_my_room_communication_session.h>
#include <kelvo/controllers/xmpp_chat.h>
#include <kelvo/data/comms_session_participant.h>
#include <kelvo/media_engine/call_base_ptr.h>
#include <kelvo/media_engine/device_watcher.h>
#include <kelvo/models/grouped_participants.h>
#include <kelvo/sessions/jask_session.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/setting/settings.h>
#include <kelvo/utils/contact_card_modes.h>
#include <kelvo/utils/settings_value_bool.h>
#include <kelvo/webcollab/webcollab_new.h>
#include <quor/checks.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QEvent>
#include <QtCore/QUrl>
#include <QtGui/QGuiApplication>

namespace Utils {

using Kelvo::MediaEngine::CallBasePtr;
using Kelvo::Setting::SettingKey;
using Kelvo::Webcollab::WebcollabNew;

namespace {

using Kelvo::Actions::Action;

// The core library's call park (25) and its action 29, which no client
// header names.
const Action::Id CallParkAction = Action::Id(25);
const Action::Id SessionAction29 = Action::Id(29);

// The actions a communication offers in its menus and toolbars, in this order.
const QList<Action::Id> s_SessionActions = {Action::Chat,
                                            Action::Call,
                                            Action::JaskCall,
                                            Action::VideoCall,
                                            Action::WebPop,
                                            CallParkAction,
                                            SessionAction29,
                                            Action::OpenActionUrl,
                                            Action::JoinRoom,
                                            Action::InviteToMyRoom,
                                            Action::PullCommsSessionCall};

// The actions of a participant's menu rows.
const QList<Action::Id> s_ParticipantActions
    = {Action::JoinRoom,    Action::InviteToMyRoom, Action::JoinHangout, Action::VCardContact,
       Action::EditContact, Action::AddContact,     Action::Chat,        Action::Call};

// The factory may be null, and so may the services, so callers must test the result.
ClientServices *servicesOf(const Providers::Factory *factory)
{
    return factory ? factory->services() : nullptr;
}

} // namespace

CommunicationSessionUiData::CommunicationSessionUiData(
    Kelvo::Controllers::CommunicationSession *session, Providers::Factory *factory,
    Kelvo::Sessions::SessionManagerBase *sessionManager,
    Menu::MenuModel *myRoomInvitationsMenuModel, QObject *parent)
    : TabData(parent)
    , m_Session(session)
    , m_ProvidersFactory(factory)
    , m_SessionManager(sessionManager)
    , m_MyRoomInvitationsMenuModel(myRoomInvitationsMenuModel)
    , m_ConfigXML(factory ? factory->getConfigXML() : nullptr)
    , m_TextSelectionHelper(new TextSelectionHelper(this))
    , m_SpellCheckerHighlighter(new SpellCheckerHighlighter(sessionManager, this))
    , m_TextFieldActionsHandler(new TextFieldActionsHandler(this))
    , m_ShareUi(new SessionShareUi(this))
    , m_CloseRules(new SessionCloseRules(this))
{
    createMenuActionProvider();
    createParticipantActionsProvider();
    createAttendedCallActionsProvider();
    connectCommSessionSignals();
    createMenuActionsAndHandler();
    // A group gets just a title here. A one-to-one session goes through contactChanged, which also
    // follows the contact's name and makes the contact card.
    if (m_Session && m_Session->isGroup())
        setRoomTitle();
    else
        contactChanged();
    Kelvo::Controllers::CommsSessionController *controller
        = m_SessionManager ? m_SessionManager->commsSessionController() : nullptr;
    CONNECT(this, &CommunicationSessionUiData::dropped, controller,
            &Kelvo::Controllers::CommsSessionController::droppedOnCommunication);
    if (m_Session) {
        CONNECT(m_Session.data(), &Kelvo::Controllers::CommunicationSession::showContactUrl, this,
                [this] { emit showAndActivateWindow(false); });
        CONNECT(m_Session.data(), &Kelvo::Controllers::CommunicationSession::videoCallDowngraded,
                this, &CommunicationSessionUiData::onVideoCallDowngraded);
        CONNECT(m_Session.data(), &Kelvo::Controllers::CommunicationSession::webcollabChanged,
                m_ShareUi, &SessionShareUi::connectWebcollab);
        CONNECT(m_Session.data(),
                &Kelvo::Controllers::CommunicationSession::externalWebcollabChanged, m_ShareUi,
                &SessionShareUi::connectWebcollab);
        CONNECT(m_Session.data(),
                &Kelvo::Controllers::CommunicationSession::roomApprovalStateChange, this,
                &CommunicationSessionUiData::setRoomApprovalState);
        CONNECT(this, &CommunicationSessionUiData::changeRoomApprovalState, m_Session.data(),
                &Kelvo::Controllers::CommunicationSession::changeRoomApprovalState);
        // The signals connected above report later changes, so the share the session has at this
        // moment is wired by a direct call.
        m_ShareUi->connectWebcollab();
    }
    applyRoomApprovalRule();
    // Comes before enablePlexaForSession because the info and Plexa panes exclude each other, and
    // whichever is opened last stays open.
    if (m_Session && m_Session->isGroup() && !m_Session->isCrossLaunchSession())
        setInfoPaneVisible(true);
    createPlexaUrlLoader();
    enablePlexaForSession();
    // Starts from the width that setRightPaneWidth stored last. It is an application setting, not
    // a user's or a session's, so a new session takes over the width chosen in another one; 248 is
    // the fallback.
    m_RightPaneWidth = Kelvo::Setting::Settings(SettingKey::ApplicationType)
                           .value(SettingKey::CommunicationRightPaneWidth, 248)
                           .toInt();
    QObjectLanguageChange::Subscribe(this);
}

// The session's signals that the tab or window follows.
void CommunicationSessionUiData::connectCommSessionSignals()
{
    using Kelvo::Controllers::CommunicationSession;
    if (!m_Session)
        return;
    CommunicationSession *session = m_Session;
    CONNECT(session, &CommunicationSession::sessionStateChanged, this,
            &CommunicationSessionUiData::onSessionStateChanged);
    CONNECT(session, &CommunicationSession::dismissed, this,
            &CommunicationSessionUiData::onDismissed);
    // The transfer button depends on the waiting first call and on the state of the current call,
    // so both signals lead to the same slot, which works out the answer afresh.
    CONNECT(session, &CommunicationSession::hasAssociatedFirstCallChanged, this,
            &CommunicationSessionUiData::setCallTransferButtonVisibility);
    CONNECT(session, &CommunicationSession::callStateChanged, this,
            &CommunicationSessionUiData::setCallTransferButtonVisibility);
    CONNECT(session, &CommunicationSession::contactChanged, this,
            &CommunicationSessionUiData::contactChanged);
    CONNECT(session, &CommunicationSession::hasAssociatedFirstCallChanged, this,
            &CommunicationSessionUiData::contactNameChanged);
    CONNECT(session, &CommunicationSession::participantUpdated, this,
            &CommunicationSessionUiData::setRoomTitle);
    CONNECT(session, &CommunicationSession::openBriskShareSelector, this,
            &CommunicationSessionUiData::openBriskTargetSelector);
    CONNECT(session, &CommunicationSession::callChanged, this,
            &CommunicationSessionUiData::callChanged);
    CONNECT(session, &CommunicationSession::callTypeChanged, this, &TabData::iconPathChanged);
    CONNECT(session, &CommunicationSession::activated, this,
            [this] { emit showAndActivateWindow(false); });
    CONNECT(session, &CommunicationSession::activated, this,
            &CommunicationSessionUiData::onCommWindowActivated);
}

// Compares the old and the new state bits, so that chat and share work is done just when that part
// starts or ends. If Chat is set in newState but not in oldState, activateChat runs; if it is set
// in both, neither chat branch is taken.
void CommunicationSessionUiData::onSessionStateChanged(
    Kelvo::Controllers::CommunicationSession *session, uint oldState, uint newState, bool incoming)
{
    using Kelvo::Controllers::CommunicationSession;
    // This tests the new state alone, not a change, so a group's title is built again on every
    // state change.
    if (newState & CommunicationSession::Group) {
        setContactCardMode(0);
        setRoomTitle();
    } else if (m_Session && m_Session->getContact()) {
        contactNameChanged();
    }
    const bool hadChat = oldState & CommunicationSession::Chat;
    const bool hasChat = newState & CommunicationSession::Chat;
    // setMessageModel creates and deletes the two models together, so testing m_MessageModel
    // covers m_SortedMessageModel as well. When no model was ever set there is nothing to drop and
    // no signal.
    if (hadChat && !hasChat && m_MessageModel) {
        // Both models go once the events under way are done.
        m_SortedMessageModel->deleteLater();
        // Cleared at once although the object lives on until the event loop deletes it, so that
        // getMessageModel already returns null to the listeners of messageModelChanged.
        m_SortedMessageModel = nullptr;
        m_MessageModel->deleteLater();
        m_MessageModel = nullptr;
        emit messageModelChanged(nullptr);
    } else if (!hadChat && hasChat) {
        // This follows the subject or the peer's presence; the conversation models are not made
        // here but arrive through setMessageModel.
        activateChat();
    }
    const bool hadShare = oldState & CommunicationSession::Webcollab;
    const bool hasShare = newState & CommunicationSession::Webcollab;
    if (!hadShare && hasShare)
        m_ShareUi->addShareNotifications();
    else if (hadShare && !hasShare)
        m_ShareUi->removeShareNotifications();
    if (updateJsonFromSessionStateChanged(session, oldState, newState, incoming)) {
        LOG_DEBUG << "Emitting change.";
        emit contextualJsonChanged();
    }
}

// The call actions of the menus come with their own part; until then the
// call needs nothing more here.
bool CommunicationSessionUiData::activateCall()
{
    LOG_DEBUG << "Call of session " << (m_Session ? m_Session->getSessionId() : QString())
              << " active";
    // Missing menu actions do not count as a failure: the result is true either way.
    if (m_MenuActions)
        m_MenuActions->activateCall();
    return true;
}

// A group chat has its subject followed for the title, while a one-to-one chat has its peer's
// presence followed. Without a chat nothing happens.
void CommunicationSessionUiData::activateChat()
{
    Kelvo::Controllers::ChatInterface *chat = m_Session ? m_Session->getChat() : nullptr;
    if (!chat)
        return;
    if (chat->isGroupChat()) {
        // The chat bit can go and come back during one session, so the connection is made unique;
        // otherwise one subject change could run setRoomTitle several times.
        UNIQUE_CONNECT(chat, &Kelvo::Controllers::ChatInterface::subjectChanged, this,
                       &CommunicationSessionUiData::setRoomTitle);
        return;
    }
    if (m_Session->getContact())
        setSessionContactToPresenceController(true);
}

// A one-to-one peer's presence is followed while the chat lasts.
void CommunicationSessionUiData::setSessionContactToPresenceController(bool add)
{
    // Works on the contact the session has at this moment. A call with false must therefore come
    // while the contact that was added earlier is still the session's contact, or a different one
    // is removed.
    Kelvo::Contacts::IContact *contact = m_Session ? m_Session->getContact() : nullptr;
    Kelvo::Controllers::IPresenceController *presence
        = m_SessionManager ? m_SessionManager->presenceController() : nullptr;
    CHECK_RETURN(contact && presence);
    if (add)
        presence->addContactPresence(contact);
    else
        presence->removeContactPresence(contact);
}

// A card is made for the first peer of a one-to-one session, so this does nothing for a session
// that never had one.
void CommunicationSessionUiData::setContactCardMode(int mode)
{
    if (m_ContactCardData)
        m_ContactCardData->setMode(mode);
}

// A one-to-one session's card shows its peer; the card is made for the
// first peer.
void CommunicationSessionUiData::updateContactCard(Kelvo::Contacts::IContact *contact)
{
    if (!contact || !m_Session || m_Session->isGroup())
        return;
    // One card object serves the whole session. The first peer creates it and is announced with
    // contactCardDataChanged; later peers are put into the same object, so the pointer that QML
    // holds stays valid and no signal is needed.
    if (!m_ContactCardData) {
        m_ContactCardData = new ContactCardData(
            m_SessionManager, m_SessionManager ? m_SessionManager->contactsManager() : nullptr,
            contact, m_SessionManager ? m_SessionManager->getConfig() : nullptr, m_ProvidersFactory,
            this);
        m_ContactCardData->setMode(Kelvo::Utils::ContactCardModes::ViewMode);
        // The card does not hide itself; its close request closes the info pane that shows it.
        CONNECT(m_ContactCardData, &ContactCardData::close, this,
                [this] { setInfoPaneVisible(false); });
        emit contactCardDataChanged();
        return;
    }
    m_ContactCardData->updateContact(contact, Kelvo::Utils::ContactCardModes::ViewMode);
}

void CommunicationSessionUiData::removeAllFileTransfers()
{
    if (m_MessageModel)
        m_MessageModel->unsetFtModel();
}

void CommunicationSessionUiData::contactChanged()
{
    Kelvo::Contacts::IContact *contact = m_Session ? m_Session->getContact() : nullptr;
    // Drops every connection from the former contact to this object, so that a rename of the
    // earlier peer no longer touches the title. When the signal comes with the same contact the
    // connections stay, and the unique connects below keep them from doubling.
    if (m_ConnectedContact && m_ConnectedContact != contact)
        m_ConnectedContact->disconnect(this);
    m_ConnectedContact = contact;
    if (contact) {
        UNIQUE_CONNECT(contact, &Kelvo::Contacts::IContact::nameChanged, this,
                       &CommunicationSessionUiData::contactNameChanged);
        // A call-only contact is also followed by its call display name, which can change apart
        // from its name.
        if (contact->isCallOnly())
            UNIQUE_CONNECT(contact, &Kelvo::Contacts::IContact::callDisplayNameChanged, this,
                           &CommunicationSessionUiData::onContactDisplayNameChanged);
    }
    // Groups are left out because their title follows the participants and the subject through
    // setRoomTitle.
    if (m_Session && !m_Session->isGroup())
        contactNameChanged();
    updateContactCard(contact);
}

void CommunicationSessionUiData::contactNameChanged()
{
    updateTitle();
}

void CommunicationSessionUiData::setRoomTitle()
{
    LOG_DEBUG << "Room title of session " << (m_Session ? m_Session->getSessionId() : QString());
    updateTitle();
}

void CommunicationSessionUiData::onContactDisplayNameChanged()
{
    setRoomTitle();
}

// Changes of name, participants, subject, session state and language all end here. The helper
// builds the text from the session each time, so callers need not pass what changed. Without a
// session or helper the old title stays.
void CommunicationSessionUiData::updateTitle()
{
    CommunicationSessionUiHelper *helper
        = m_ProvidersFactory ? m_ProvidersFactory->getCommunicationSessionUiHelper() : nullptr;
    CHECK_RETURN(m_Session && helper);
    setTitle(helper->getFormCommunicationTitle(m_Session));
}

// Once the call is gone, a dialpad left open would have nothing to send to, and the transfer
// button has to be judged again. The icon is announced in either case, because iconPath depends on
// whether there is a call as well as on its type.
void CommunicationSessionUiData::callChanged()
{
    if (!m_Session || !m_Session->getCall()) {
        setDialpadVisible(false);
        setCallTransferButtonVisibility();
    }
    emit iconPathChanged();
}

// The button that completes an attended transfer: a call connected or held
// while the first call waits.
void CommunicationSessionUiData::setCallTransferButtonVisibility()
{
    const CallBasePtr *call = m_Session ? m_Session->getCall() : nullptr;
    // The 0 is a mere placeholder: without a call, the test of call below already makes the result
    // false. With a call on hold and a first call waiting the button shows; when the first call
    // goes, the next run finds false and emits the change.
    const int state = call ? call->getCallState() : 0;
    const bool visible = call && m_Session->getHasAssociatedFirstCall()
        && (state == CallBasePtr::InACall || state == CallBasePtr::OnHold
            || state == CallBasePtr::OnHoldByPeer);
    if (visible == m_CallTransferButtonVisible)
        return;
    m_CallTransferButtonVisible = visible;
    emit callTransferButtonVisibleChanged();
}

// Clears both renderers by passing null, once for each value of the first argument. The call is
// handed on as it is, even when the session has none.
void CommunicationSessionUiData::resetVideoRenderers()
{
    CommunicationSessionUiHelper *helper
        = m_ProvidersFactory ? m_ProvidersFactory->getCommunicationSessionUiHelper() : nullptr;
    if (!helper || !m_Session)
        return;
    QObject *call = m_Session->getCall();
    helper->setVideoRenderer(true, nullptr, call);
    helper->setVideoRenderer(false, nullptr, call);
}

QUrl CommunicationSessionUiData::getHomePath() const
{
    return QUrl::fromLocalFile(QDir::homePath());
}

void CommunicationSessionUiData::primarySortFieldChanged()
{
    LOG_DEBUG << "Participants are not sorted yet";
}

void CommunicationSessionUiData::onDismissed(int whereState, const QString &dismisserName)
{
    m_CloseRules->onDismissed(whereState, dismisserName);
}

void CommunicationSessionUiData::onCommWindowActivated()
{
    // The signal belongs to the shared services object, so its listeners need no connection to
    // each single session.
    if (ClientServices *services = servicesOf(m_ProvidersFactory))
        emit services->autoMinimizeSuspended();
}

// The downgrade is told once.
void CommunicationSessionUiData::onVideoCallDowngraded()
{
    // Disconnected before our own signal is emitted, so a further downgrade reported while
    // listeners react does not get through.
    if (m_Session)
        disconnect(m_Session.data(), &Kelvo::Controllers::CommunicationSession::videoCallDowngraded,
                   this, &CommunicationSessionUiData::onVideoCallDowngraded);
    emit videoCallDowngraded();
}

// "*1" on the call mutes or unmutes the user at the conference bridge.
void CommunicationSessionUiData::onToggleMuteSelf()
{
    CallBasePtr *call = m_Session ? m_Session->getCall() : nullptr;
    if (!call)
        return;
    // The star key is tone number 10 and the digit is sent as itself. The order matters, since the
    // bridge reads the two as one command. The same command mutes and unmutes, so nothing here
    // records which state results.
    call->sendDTMF(10);
    call->sendDTMF(1);
}

// The user's setting counts only when the configuration has the cross-launch item on; in other
// cases, including a missing configuration, the answer is true.
bool CommunicationSessionUiData::getMyroomMeetingMethod() const
{
    const Kelvo::Configuration::Config *config
        = m_SessionManager ? m_SessionManager->getConfig() : nullptr;
    if (!config || !config->value(Kelvo::Configuration::ConfigItem::CrossLaunchRoom).toBool())
        return true;
    // m_SessionManager needs no test here: a non-null config can only have come from it.
    return Kelvo::Setting::Settings(SettingKey::UserType, m_SessionManager->getUsername())
        .value(SettingKey::MyRoomMeetingMethod)
        .toBool();
}

// Ignores repeated states and an approval that arrives after the connection. From Connected,
// Approved changes nothing, while Closed is accepted, announced and then closes the UI. The signal
// goes out before closeUi, so listeners learn the state while the UI is still there.
void CommunicationSessionUiData::setRoomApprovalStateProperty(int state)
{
    using Kelvo::Controllers::RoomApprovalState;
    if (state == m_RoomApprovalState
        || (m_RoomApprovalState == RoomApprovalState::Connected
            && state == RoomApprovalState::Approved))
        return;
    m_RoomApprovalState = state;
    emit roomApprovalStateChanged(state);
    if (state == RoomApprovalState::Closed)
        closeUi();
}

// The first argument is not needed, because this object serves a single session.
void CommunicationSessionUiData::setRoomApprovalState(const QString &, int state)
{
    setRoomApprovalStateProperty(state);
}

// Passes the decision on together with the present state; the constructor ties the signal to the
// session's method of the same name. m_RoomApprovalState is not changed here but when the session
// reports its new state through setRoomApprovalState.
void CommunicationSessionUiData::handleChangeRoomApprovalState(bool approved)
{
    LOG_INFO << "emit changeRoomApprovalState";
    emit changeRoomApprovalState(m_RoomApprovalState, approved);
}

bool CommunicationSessionUiData::event(QEvent *event)
{
    // The title is finished text, not a key, so it has to be built again in the new language. The
    // event still goes on to TabData, which may have work of its own for it.
    if (event->type() == QEvent::LanguageChange)
        updateTitle();
    return TabData::event(event);
}

void CommunicationSessionUiData::setRightPaneWidth(int width)
{
    if (width == m_RightPaneWidth)
        return;
    // Sessions that are already open keep their widths; the stored value is read when the next
    // session's UI data is constructed.
    m_RightPaneWidth = width;
    emit rightPaneWidthChanged(width);
    Kelvo::Setting::Settings(SettingKey::ApplicationType)
        .setValue(SettingKey::CommunicationRightPaneWidth, width);
}

// Hiding the own video leaves the view of the own video for the remote one.
void CommunicationSessionUiData::setShowOwnVideo(bool show)
{
    if (show == m_ShowOwnVideo)
        return;
    // The view is switched before showOwnVideoChanged is emitted, so listeners such as the menu
    // actions do not find the own-video view still selected while own video is already off.
    if (!show && m_CommsUIState == CommsUIDefs::CommsLocalVideo)
        setCommsUIState(CommsUIDefs::CommsRemoteVideo);
    m_ShowOwnVideo = show;
    emit showOwnVideoChanged();
}

// At most one of the add-participants, call-transfer and call-park panes shows.
void CommunicationSessionUiData::setAddParticipantsVisible(bool visible)
{
    if (visible == m_AddParticipantsVisible)
        return;
    m_AddParticipantsVisible = visible;
    if (visible) {
        setCallTransferVisible(false);
        setCallParkVisible(false);
    }
    emit addParticipantsVisibleChanged();
}

void CommunicationSessionUiData::setCallTransferVisible(bool visible)
{
    if (visible == m_CallTransferVisible)
        return;
    m_CallTransferVisible = visible;
    if (visible) {
        setAddParticipantsVisible(false);
        setCallParkVisible(false);
    }
    emit callTransferVisibleChanged();
}

// Follows the same pattern as the two setters above. Another pane of this group would have to be
// closed in each of the three and close all three itself.
void CommunicationSessionUiData::setCallParkVisible(bool visible)
{
    if (visible == m_CallParkVisible)
        return;
    m_CallParkVisible = visible;
    if (visible) {
        setCallTransferVisible(false);
        setAddParticipantsVisible(false);
    }
    emit callParkVisibleChanged();
}

void CommunicationSessionUiData::setShareDialogVisible(bool visible)
{
    if (visible == m_ShareDialogVisible)
        return;
    m_ShareDialogVisible = visible;
    emit shareDialogVisibleChanged(visible);
}

void CommunicationSessionUiData::setCommsUIState(CommsUIDefs::CommsUIState state)
{
    if (state == m_CommsUIState)
        return;
    m_CommsUIState = state;
    emit commsUIStateChanged();
}

// The attended-call contact was created for this object alone, so it is released here. The hover
// card was made for a window, not as a child of this object, so it would stay behind; it goes by
// deleteLater in case one of its events is still being handled.
CommunicationSessionUiData::~CommunicationSessionUiData()
{
    delete m_ActionsProvider;
    delete m_AttendedCallContact;
    if (m_ParticipantMouseOver)
        m_ParticipantMouseOver->deleteLater();
}

// The provider offers the session's actions. For a UCaaS My Room session it also gets that
// meeting's own configuration, and an enabler ties Call and VideoCall to the meeting's SIP
// connection.
void CommunicationSessionUiData::createMenuActionProvider()
{
    CHECK_RETURN(m_ProvidersFactory);
    auto *ucaas = qobject_cast<Kelvo::Controllers::UCaaSMyRoomCommunicationSession *>(m_Session);
    m_ActionsProvider = m_ProvidersFactory->createActionsProvider(
        this, false, ucaas ? ucaas->getLmConfig() : nullptr);
    if (ucaas) {
        // The meeting's call runs over its own SIP connection.
        auto *enabler = new Kelvo::Actions::SingleSessionEnabler(
            ucaas->getLmSipSession(),
            {Kelvo::Actions::Action::Call, Kelvo::Actions::Action::VideoCall}, m_ActionsProvider);
        // A failed connection is logged and the setup goes on; the actions then just miss later
        // changes of the connection.
        if (!connect(ucaas, &Kelvo::Controllers::UCaaSMyRoomCommunicationSession::sipSessionChanged,
                     enabler, &Kelvo::Actions::SingleSessionEnabler::onSubSessionChanged))
            LOG_WARNING << "The meeting's call actions do not follow its SIP connection";
        m_ActionsProvider->registerActionEnabler(enabler);
    }
    m_ActionsProvider->setAcceptedActions(s_SessionActions, false);
    m_ActionsProvider->setActionSource(m_Session);
    // The session is given the same provider, so its actions and those shown in the UI come from
    // one object.
    if (m_Session)
        m_Session->setActionsProvider(m_ActionsProvider);
}

// No action source is set here, unlike for the session's own provider: participants come and go,
// while this provider stays the same.
void CommunicationSessionUiData::createParticipantActionsProvider()
{
    CHECK_RETURN(m_ProvidersFactory);
    m_ParticipantActionsProvider = m_ProvidersFactory->createActionsProvider(this, true, nullptr);
    m_ParticipantActionsProvider->setAcceptedActions(s_ParticipantActions, true);
}

// A contact of no list stands for the number typed for an attended
// transfer; its actions are what the provider offers.
void CommunicationSessionUiData::createAttendedCallActionsProvider()
{
    CHECK_RETURN(m_ProvidersFactory);
    m_AttendedCallActionsProvider = m_ProvidersFactory->createActionsProvider(this, false, nullptr);
    // The attended transfer calls the typed number, over the client's own
    // line or from the desk phone.
    m_AttendedCallActionsProvider->setAcceptedActions({Action::Call, Action::JaskCall}, false);
    Kelvo::Contacts::Contacts *contacts
        = m_SessionManager ? m_SessionManager->contactsManager() : nullptr;
    CHECK_RETURN(contacts);
    m_AttendedCallContact = contacts->createContact(-1);
    m_AttendedCallContact->setAdHoc(true);
    m_AttendedCallActionsProvider->setActionSource(m_AttendedCallContact);
}

void CommunicationSessionUiData::setAttendedCallNumber(const QString &number)
{
    CHECK_RETURN(m_AttendedCallContact);
    m_AttendedCallContact->setPropertyValue(Kelvo::Contacts::Properties::WorkPhone, number);
    if (m_Session)
        m_Session->setAttendedCallNumber(number);
}

// The menu bar of the session's window: the communications layout (the live
// meeting's in that variant) pruned by the session's configuration.
void CommunicationSessionUiData::createMenuActionsAndHandler()
{
    // The order of this method matters: the menu bar handler takes the menu actions and the
    // participant actions as arguments, and the call menu takes the menu actions, so these must
    // exist first.
    m_MenuActions = new Actions::CommunicationsWindowMenuActions(
        m_SessionManager ? m_SessionManager->contactsManager() : nullptr,
        m_SessionManager ? m_SessionManager->commsSessionController() : nullptr, this, this);
    CONNECT(this, &CommunicationSessionUiData::showOwnVideoChanged, m_MenuActions,
            &Actions::CommunicationsWindowMenuActions::refreshCallSpecificActions);
    const Kelvo::Configuration::Config *config
        = m_SessionManager ? m_SessionManager->getConfig() : nullptr;
    // Made for the live meeting variant alone, and just when the configuration turns the menu on;
    // otherwise getCallSettingsToolbarHelper returns null. It uses the constructor without a
    // session.
    if (Kelvo::Setting::Settings::isLiveMeetingVariant() && config
        && config->value(Kelvo::Configuration::ConfigItem::CallSettingsMenu).toBool())
        m_CallSettingsToolbarHelper = new CallSettingsToolbarHelper(
            m_ProvidersFactory ? m_ProvidersFactory->getMediaAudioHelper() : nullptr, this);
    createParticipantMenuActions();
    m_ParticipantModels = new SessionParticipantModels(m_Session, this);
    CONNECT(m_ParticipantModels, &SessionParticipantModels::meetMeErrorChanged, this,
            &CommunicationSessionUiData::meetMeErrorChanged);
    const unsigned context = Kelvo::Setting::Settings::isLiveMeetingVariant()
        ? MenuBar::WindowContext::ELMCommsWindow
        : MenuBar::WindowContext::ECommsWindow;
    MenuBarLayout layout(context);
    // The layout is pruned before the handler receives it, so that createActions works on the
    // reduced layout.
    MenuBarLayoutFilter::filterLayout(m_SessionManager ? m_SessionManager->getConfig() : nullptr,
                                      layout);
    const ClientServices *services = servicesOf(m_ProvidersFactory);
    // The window may still be null at construction; connectWindowSpecificSignals hands it over
    // with setWindow once the tab has one.
    m_MenuBarHandler = new MenuBarHandler(
        layout, m_SessionManager, services ? services->menuActionProvider() : nullptr,
        m_ProvidersFactory, m_MenuActions, m_ParticipantMenuActions, m_TextFieldActionsHandler,
        getWindow(), this);
    m_MenuBarHandler->createActions();
    m_CallMenu = new SessionCallMenu(m_Session, m_MenuActions, this);
}

Kelvo::Controllers::CommunicationSession *CommunicationSessionUiData::getSession() const
{
    return m_Session;
}

// Gives log messages a readable name even for a null object or one whose session is gone.
QString CommunicationSessionUiData::idOf(const CommunicationSessionUiData *uiData)
{
    const Kelvo::Controllers::CommunicationSession *session
        = uiData ? uiData->getSession() : nullptr;
    return session ? session->getSessionId() : QStringLiteral("(none)");
}

QObject *CommunicationSessionUiData::getActionsProvider() const
{
    return m_ActionsProvider;
}

Kelvo::Actions::Provider *CommunicationSessionUiData::getParticipantActionsProvider() const
{
    return m_ParticipantActionsProvider;
}

QObject *CommunicationSessionUiData::getMediaAudioHelper() const
{
    return m_ProvidersFactory ? m_ProvidersFactory->getMediaAudioHelper() : nullptr;
}

// The search is made on first use, so sessions that never search for contacts do not pay for it.
// The getters are const, which is why the cast is needed to make this object its parent. The
// model, the selection handler and the search text all go through here and so share one instance.
SessionContactSearch *CommunicationSessionUiData::contactSearch() const
{
    if (!m_ContactSearch)
        m_ContactSearch = new SessionContactSearch(m_SessionManager, getSearchDelay(),
                                                   const_cast<CommunicationSessionUiData *>(this));
    return m_ContactSearch;
}

QObject *CommunicationSessionUiData::getContactModel() const
{
    return contactSearch()->model();
}

QObject *CommunicationSessionUiData::getContactSelectionHandler() const
{
    return contactSearch()->selectionHandler();
}

void CommunicationSessionUiData::searchTextChanged(const QString &text)
{
    contactSearch()->setSearchText(text);
}

QObject *CommunicationSessionUiData::getAttendedCallActionsProvider() const
{
    return m_AttendedCallActionsProvider;
}

// Null when the call menu has not been built, so callers must be ready for it.
QObject *CommunicationSessionUiData::getCallMenuAction(int type) const
{
    return m_CallMenu ? m_CallMenu->action(type) : nullptr;
}

QList<QObject *> CommunicationSessionUiData::getCallSubMenu(int type)
{
    return m_CallMenu ? m_CallMenu->subMenu(type) : QList<QObject *>();
}

QString CommunicationSessionUiData::getCallActionIcon(QObject *action) const
{
    return m_CallMenu ? m_CallMenu->icon(action) : QString();
}

void CommunicationSessionUiData::addParticipantsTriggered()
{
    setAddParticipantsVisible(true);
}

void CommunicationSessionUiData::transferCallTriggered()
{
    setCallTransferVisible(true);
}

// Unlike the add-participants and transfer requests, this also brings the window forward.
void CommunicationSessionUiData::callParkTriggered()
{
    setCallParkVisible(true);
    emit showAndActivateWindow(false);
}

// Shows one debug window per session: a second request brings the open one to the front. Without a
// call, or with a call of either Jask type, nothing happens.
void CommunicationSessionUiData::showCallDebugInfoWindow()
{
    CallBasePtr *call = m_Session ? m_Session->getCall() : nullptr;
    if (!call || call->getCallType() == CallBasePtr::Jask
        || call->getCallType() == CallBasePtr::JaskConference)
        return;
    if (m_CallDebugWindow) {
        m_CallDebugWindow->showAndActivate();
        return;
    }
    m_CallDebugWindow = QML::CallDebugWindowBase::CreateInstance(call);
    // The lambda captures the window itself and not this, because destroyed is emitted when the
    // members of this class are already gone. The window is also the context of both connections,
    // so they end with it, and whichever of the call or this object goes first closes it.
    QML::CallDebugWindowBase *window = m_CallDebugWindow;
    auto closeWindow = [window] {
        window->close();
        window->deleteLater();
    };
    connect(call, &CallBasePtr::closed, window, closeWindow);
    connect(this, &QObject::destroyed, window, closeWindow);
    if (!window->loadAndShow())
        LOG_WARNING << "The call debug window of session " << idOf(this) << " failed to load";
}

QObject *CommunicationSessionUiData::callDebugWindow() const
{
    return m_CallDebugWindow;
}

void CommunicationSessionUiData::showLMSessionDebugWindow()
{
    auto *lmCommsSessionCtrl
        = qobject_cast<Kelvo::Controllers::LiveMeetingCommsSessionController *>(
            m_SessionManager ? m_SessionManager->commsSessionController() : nullptr);
    CHECK_RETURN(lmCommsSessionCtrl);
    LOG_INFO << "No live-meeting debug window for session " << idOf(this)
             << ": the debug windows are not built yet";
}

QObject *CommunicationSessionUiData::getConfigXML() const
{
    return m_ConfigXML;
}

// Views get the sorted proxy, not the model that was handed to setMessageModel.
QObject *CommunicationSessionUiData::getMessageModel() const
{
    return m_SortedMessageModel;
}

QObject *CommunicationSessionUiData::getHistoryLinksModel() const
{
    return m_HistoryLinksModel;
}

TextSelectionHelper *CommunicationSessionUiData::getTextSelectionHelper() const
{
    return m_TextSelectionHelper;
}

SpellCheckerHighlighter *CommunicationSessionUiData::getSpellCheckerHighlighter() const
{
    return m_SpellCheckerHighlighter;
}

// Takes ownership of the model and rebuilds everything that hangs on it; null removes both models.
// The test for the same pointer comes first because otherwise the model being set would be
// deleted.
void CommunicationSessionUiData::setMessageModel(Models::Chat::MessageModel *model)
{
    if (model == m_MessageModel)
        return;
    // Deleted at once, not deferred as in onSessionStateChanged, so this method must not be called
    // from a signal of the old model.
    delete m_MessageModel;
    m_MessageModel = model;
    if (model) {
        CONNECT(model, &Models::Chat::MessageModel::incomingMessage, this,
                &CommunicationSessionUiData::onIncomingMessage);
        CONNECT(model, &Models::Chat::MessageModel::incomingFTMessage, this,
                &CommunicationSessionUiData::onIncomingMessage);
        // My Room sessions get no downgrade row in the conversation. Listening to our own signal
        // also keeps the rule that a downgrade is told once.
        if (m_Session && !m_Session->isMyRoomSession())
            CONNECT(this, &CommunicationSessionUiData::videoCallDowngraded, model,
                    &Models::Chat::MessageModel::onVideoCallDowngraded);
        // A share that is already running when the model arrives is wired now, since its start was
        // reported before this model was there.
        if (m_Session && m_Session->webCollabActive())
            m_ShareUi->connectShareInfoRows();
        if (Kelvo::Controllers::ChatInterface *chat = m_Session ? m_Session->getChat() : nullptr) {
            // Each new model starts at yesterday's history; setHistoryAgeSelected moves it further
            // when the user picks another link.
            model->setCurrentHistoryAge(Kelvo::Controllers::HistoryLinkItems::HistoryYesterday);
            CONNECT(chat,
                    &Kelvo::Controllers::ChatInterface::noResourcesSupportingFileTransferFound,
                    model, &Models::Chat::MessageModel::onNoResourcesSupportingFileTransferFound);
            // Here the receiver is this object, which outlives the model. Setting another model
            // for the same chat would add a second connection, hence the unique one. The
            // connection above needs no such care, because it ends with its model.
            if (auto *xmppChat = qobject_cast<Kelvo::Controllers::XmppChat *>(chat))
                UNIQUE_CONNECT(xmppChat, &Kelvo::Controllers::XmppChat::messageSendingFailed, this,
                               &CommunicationSessionUiData::onMessageSendingFailed);
        }
    }
    delete m_SortedMessageModel;
    m_SortedMessageModel = nullptr;
    if (model) {
        m_SortedMessageModel = new Models::Chat::SortedMessageModel(this);
        m_SortedMessageModel->setSourceModel(model);
        // A Qt sort proxy keeps the source order until sort is called, so this call is what puts
        // the messages in order.
        m_SortedMessageModel->sort(0, Qt::AscendingOrder);
    }
    // Emitted last, when both members agree, and also for a null model, so that views let go of
    // the old one.
    emit messageModelChanged(m_SortedMessageModel);
}

// Only a model whose parent is this object is freed when replaced; one that belongs elsewhere is
// just let go.
void CommunicationSessionUiData::setHistoryLinksModel(QObject *model)
{
    if (model == m_HistoryLinksModel)
        return;
    // A links model made for this session goes with its replacement, so
    // rebuilding the conversation does not pile them up.
    if (m_HistoryLinksModel && m_HistoryLinksModel->parent() == this)
        m_HistoryLinksModel->deleteLater();
    m_HistoryLinksModel = model;
    emit historyLinksModelChanged(model);
}

bool CommunicationSessionUiData::lastEventIsFileTransfer() const
{
    return m_MessageModel && m_MessageModel->shouldNotifyFileTransfer();
}

QString CommunicationSessionUiData::getChatMessageInputText() const
{
    return m_ChatMessageInputText;
}

// Stored without a signal. When the text is changed from this side, onMessageSendingFailed
// announces it through chatMessageInputTextRestored.
void CommunicationSessionUiData::setChatMessageInputText(const QString &text)
{
    m_ChatMessageInputText = text;
}

// A missing chat and a refused message are both just logged. Text is put back into the input field
// in onMessageSendingFailed, when an XMPP chat reports the failure.
void CommunicationSessionUiData::sendChatMessage(const QString &text)
{
    Kelvo::Controllers::ChatInterface *chat = m_Session ? m_Session->getChat() : nullptr;
    if (!chat || !chat->sendMessage(text))
        LOG_WARNING << "Chat message of session " << idOf(this) << " could not be sent";
}

// The confirmation setting is read and written through this one method, so both sides use the same
// user's settings.
Kelvo::Setting::Settings CommunicationSessionUiData::chatUserSettings() const
{
    return Kelvo::Setting::Settings(SettingKey::UserType,
                                    Kelvo::Utils::SettingsValueBool::userDataOf(m_SessionManager));
}

// The text is not lost with the refusal; a text typed since stays as it is.
void CommunicationSessionUiData::onMessageSendingFailed(const QString &text)
{
    if (!m_ChatMessageInputText.isEmpty() || text.isEmpty())
        return;
    m_ChatMessageInputText = text;
    emit chatMessageInputTextRestored(text);
}

void CommunicationSessionUiData::deleteChatHistory()
{
    LOG_INFO << "Deleting chat history for communication: " << getTitle();
    const bool ask = chatUserSettings().value(SettingKey::ConfirmChatHistoryDeletion).toBool();
    if (!ask) {
        // With the question turned off, this goes on as if the user had answered Yes; the second
        // true leaves the question turned off.
        deleteChatHistoryAccepted(true, true);
        return;
    }
    // The question does not block. The answer arrives later through the accepted signal, when the
    // conversation may already be gone, which is why deleteChatHistoryAccepted tests the model
    // again.
    Dialogs::MessageWindow *question = Dialogs::MessageWindow::asynch_question(
        tr("Confirm Removal"), tr("Are you sure you want to delete the chat history?"),
        m_ProvidersFactory && m_ProvidersFactory->isWindowAlwaysOnTop(),
        QDialogButtonBox::Yes | QDialogButtonBox::No, true);
    CONNECT(question, &Dialogs::MessageWindow::accepted, this,
            &CommunicationSessionUiData::deleteChatHistoryAccepted);
}

// "Never ask again" counts only with a Yes: a No never stops the question.
void CommunicationSessionUiData::deleteChatHistoryAccepted(bool accepted, bool dontAskAgain)
{
    if (!accepted)
        return;
    if (m_MessageModel)
        m_MessageModel->deleteHistory();
    if (dontAskAgain)
        chatUserSettings().setValue(SettingKey::ConfirmChatHistoryDeletion, false);
}

// Decides how a new message draws attention. With no overlap with a shared screen, the window is
// alerted at once and the sound is played if the UI is shown. With an overlap and a shown UI, the
// sound comes now and the window waits until the share is over. With an overlap and no UI shown,
// nothing happens here.
void CommunicationSessionUiData::onIncomingMessage()
{
    if (!m_Session || m_Session->hasApiDisabledAction(3))
        return;
    const bool shown = getUiShowMode() != CommsUIDefs::NoUiShown;
    if (Utils::getSharedScreenOverlap(m_SessionManager) == 0) {
        emit alertUser(1);
        // In Qt an alert time of 0 lasts until the window becomes active. A session without a
        // window still emits alertUser.
        if (QWindow *window = getWindow())
            window->alert(0);
        if (shown)
            emit playIncomingMessageSound(this);
    } else if (shown) {
        // The user shares a screen: the window is drawn attention to once
        // the share is over, not now over what the others see.
        m_ShareUi->activateWindowAfterShare();
        emit playIncomingMessageSound(this);
    }
}

QObject *CommunicationSessionUiData::getCommsSessionUiHelper() const
{
    return m_ProvidersFactory ? m_ProvidersFactory->getCommunicationSessionUiHelper() : nullptr;
}

QObject *CommunicationSessionUiData::getDeviceWatcher() const
{
    CHECK_RETURN_VAL(m_ProvidersFactory, nullptr);
    return m_ProvidersFactory->getDeviceWatcher();
}

MenuBarHandler *CommunicationSessionUiData::getMenuBarHandler() const
{
    return m_MenuBarHandler;
}

QObject *CommunicationSessionUiData::getPlexaUrlLoader() const
{
    return m_PlexaUrlLoader;
}

Actions::CommunicationsWindowMenuActions *CommunicationSessionUiData::getMenuActions() const
{
    return m_MenuActions;
}

TextFieldActionsHandler *CommunicationSessionUiData::getTextFieldActionsHandler() const
{
    return m_TextFieldActionsHandler;
}

QObject *CommunicationSessionUiData::getContactCardData() const
{
    return m_ContactCardData;
}

CallSettingsToolbarHelper *CommunicationSessionUiData::getCallSettingsToolbarHelper() const
{
    return m_CallSettingsToolbarHelper;
}

QAbstractItemModel *CommunicationSessionUiData::getParticipantsSortedNoGroup() const
{
    return m_ParticipantModels ? m_ParticipantModels->sortedNoGroup() : nullptr;
}

// The models are built during construction by createMenuActionsAndHandler, so this and the
// accessors below use them without a test.
QObject *CommunicationSessionUiData::getParticipants() const
{
    return m_ParticipantModels->list();
}

QObject *CommunicationSessionUiData::getGroupedParticipants() const
{
    return m_ParticipantModels->grouped();
}

QObject *CommunicationSessionUiData::getParticipantSelectionHandler() const
{
    return m_ParticipantModels->selectionHandler();
}

QObject *CommunicationSessionUiData::getParticipantActions() const
{
    return m_ParticipantMenuActions;
}

QString CommunicationSessionUiData::getMeetMeError() const
{
    return m_ParticipantModels->meetMeError();
}

void CommunicationSessionUiData::clearMeetMeError()
{
    m_ParticipantModels->clearMeetMeError();
}

void CommunicationSessionUiData::showParticipantMouseOver(const QVariant &participant)
{
    // A variant that holds no QObject gives null here, and the cast below then turns it away
    // together with objects that are not participants.
    QObject *object = participant.value<QObject *>();
    // A tab that never left the main window has no window of its own.
    const ClientServices *services = servicesOf(m_ProvidersFactory);
    QML::Window *window = getWindow() ? getWindow()
        : services                    ? qobject_cast<QML::Window *>(services->mainWindow())
                                      : nullptr;
    if (!qobject_cast<Kelvo::Data::CommsSessionParticipant *>(object) || !window)
        return;
    // While another window or application has the focus, the card would appear over something the
    // user is not working in.
    if (QGuiApplication::focusWindow() != window) {
        LOG_DEBUG << "Participant hover card not shown: the window of session " << idOf(this)
                  << " has no focus";
        return;
    }
    // The card is made at the first hover and used again for later participants, so just its
    // parent window and its contact change.
    if (!m_ParticipantMouseOver) {
        m_ParticipantMouseOver = new QML::ContactMouseOver(m_ProvidersFactory, window);
        m_ParticipantMouseOver->activate();
    }
    // A detached or re-attached tab shows in another window than before.
    m_ParticipantMouseOver->setTransientParent(window);
    m_ParticipantMouseOver->showForContact(object, true);
}

void CommunicationSessionUiData::hideParticipantMouseOver()
{
    if (m_ParticipantMouseOver)
        m_ParticipantMouseOver->hideMouseOver();
}

// The info pane and the Plexa pane exclude each other. Opening this one closes Plexa and stores
// that choice, so with Plexa open the signals are infoPaneVisibleChanged(true) and then
// plexaVisibleChanged(false). Unlike the call panes, the change is announced before the other pane
// closes, so a listener may find both flags true for a moment.
void CommunicationSessionUiData::setInfoPaneVisible(bool visible)
{
    if (m_InfoPaneVisible == visible)
        return;
    m_InfoPaneVisible = visible;
    emit infoPaneVisibleChanged(visible);
    if (visible)
        setPlexaVisible(false, true);
}

// modifySettings tells a choice to remember from a change that should leave the stored value
// alone. A call that changes nothing returns first and therefore stores nothing, even with
// modifySettings set. Closing the info pane in turn touches no setting.
void CommunicationSessionUiData::setPlexaVisible(bool visible, bool modifySettings)
{
    if (m_PlexaVisible == visible)
        return;
    m_PlexaVisible = visible;
    if (modifySettings)
        Kelvo::Setting::Settings(SettingKey::UserType,
                                 m_SessionManager ? m_SessionManager->getUsername() : QString())
            .setValue(SettingKey::SessionPlexaPaneOpen, visible);
    emit plexaVisibleChanged(visible);
    if (visible)
        setInfoPaneVisible(false);
}

void CommunicationSessionUiData::setPreviewing(bool previewing)
{
    if (m_Previewing == previewing)
        return;
    m_Previewing = previewing;
    emit previewingChanged(previewing);
}

// Driven by the window's visibleChanged signal, which connectWindowSpecificSignals ties to this
// slot.
void CommunicationSessionUiData::setUiVisible(bool visible)
{
    if (m_UiVisible == visible)
        return;
    m_UiVisible = visible;
    emit uiVisibleChanged(visible);
}

void CommunicationSessionUiData::setDialpadVisible(bool visible)
{
    if (m_DialpadVisible == visible)
        return;
    m_DialpadVisible = visible;
    emit dialpadVisibleChanged(visible);
}

void CommunicationSessionUiData::quit()
{
    m_CloseRules->quit();
}

bool CommunicationSessionUiData::closeUi()
{
    return m_CloseRules->closeUi();
}

// This just asks the UI for its file dialog; nothing is sent yet.
void CommunicationSessionUiData::sendFile()
{
    emit openFileSelectionDialog();
}

void CommunicationSessionUiData::openBriskTargetSelector()
{
    emit openShareTargetSelector();
    m_ShareUi->openBriskTargetSelector();
}

void CommunicationSessionUiData::closeBriskTargetSelector()
{
    m_ShareUi->closeBriskTargetSelector();
}

void CommunicationSessionUiData::inviteParticipantsToMyRoom()
{
    m_ShareUi->inviteParticipantsToMyRoom();
}

void CommunicationSessionUiData::onShareDialogCancelled()
{
    setShareDialogVisible(false);
}

void CommunicationSessionUiData::handleShareChanged(bool shareStarted)
{
    emit shareStateChanged(shareStarted);
}

Providers::Factory *CommunicationSessionUiData::getProvidersFactory() const
{
    return m_ProvidersFactory;
}

Kelvo::Sessions::SessionManagerBase *CommunicationSessionUiData::getSessionManager() const
{
    return m_SessionManager;
}

void CommunicationSessionUiData::setBriskError(const QString &text)
{
    if (m_BriskError == text)
        return;
    m_BriskError = text;
    emit briskErrorChanged();
}

// The number is cast to the enum unchecked, so callers must pass a HistoryLink value. Without a
// conversation the request is logged and dropped.
void CommunicationSessionUiData::setHistoryAgeSelected(int historyLink)
{
    if (!m_MessageModel) {
        LOG_ERROR << "m_MessageModel"
                  << " "
                  << "failed. Returning from failed assertion";
        return;
    }
    m_MessageModel->setCurrentHistoryAge(
        Kelvo::Controllers::HistoryLinkItems::HistoryLink(historyLink));
}

// Behind the branded prefix, so that the icon is drawn in the brand's colours.
QString CommunicationSessionUiData::iconPath() const
{
    const CallBasePtr *call = m_Session ? m_Session->getCall() : nullptr;
    // Without a call the tab has no icon. Both video types share one picture, so a VideoConference
    // call gives the prefix plus video.png, and any type that is not video falls to
    // audio_call.png. Without a provider the path goes without the prefix.
    if (!call)
        return QString();
    const bool video = call->getCallType() == CallBasePtr::Video
        || call->getCallType() == CallBasePtr::VideoConference;
    const Providers::BrandedImageProvider *provider = Providers::BrandedImageProvider::instance();
    return (provider ? provider->pathPrefix() : QString())
        + (video ? QStringLiteral("windows/MainWindow/Tabs/video.png")
                 : QStringLiteral("windows/MainWindow/Tabs/audio_call.png"));
}

void CommunicationSessionUiData::connectWindowSpecificSignals(QML::Window *window,
                                                              bool connectClose)
{
    TabData::connectWindowSpecificSignals(window, connectClose);
    if (window) {
        // Remembers which window was wired, so that disconnectWindowSpecificSignals can undo the
        // connections on that same window later.
        m_WiredWindow = window;
        if (connectClose)
            CONNECT(this, &CommunicationSessionUiData::hideWindow, window, &QWindow::hide);
        CONNECT(window, &QWindow::visibleChanged, this, &CommunicationSessionUiData::setUiVisible);
    }
    CHECK_RETURN(m_MenuBarHandler);
    // A null window is passed on too, so the menu bar handler does not keep the former one.
    m_MenuBarHandler->setWindow(window);
}

void CommunicationSessionUiData::disconnectWindowSpecificSignals()
{
    TabData::disconnectWindowSpecificSignals();
    // The base class has already undone its part, so the window is taken from m_WiredWindow and
    // not from getWindow. If hideWindow was never connected, because connectClose was false, the
    // disconnect simply finds nothing.
    if (m_WiredWindow) {
        disconnect(this, &CommunicationSessionUiData::hideWindow, m_WiredWindow, &QWindow::hide);
        disconnect(m_WiredWindow, &QWindow::visibleChanged, this,
                   &CommunicationSessionUiData::setUiVisible);
    }
    m_WiredWindow = nullptr;
}

// Answers true when closing would end nothing the user should be asked about, or when the user has
// turned the question off. The tests run from the general to the special, and the order counts:
// the session must be known to exist before it is read.
bool CommunicationSessionUiData::canCloseWithoutConfirmation() const
{
    const QString user = m_SessionManager ? m_SessionManager->getUsername() : QString();
    if (!Kelvo::Setting::Settings(SettingKey::UserType, user)
             .value(SettingKey::ConfirmEndingCommunications)
             .toBool())
        return true;
    if (!m_Session)
        return true;
    // For the owner of a group an active call always needs the question, even a Jask call, because
    // this returns before the type is looked at. A busy share needs it too, except in the UCaaS
    // variant. An owner without a call, in a share that is joined while someone else holds the
    // floor, is therefore asked.
    if (m_Session->isGroup() && m_Session->isSessionOwner())
        return !m_Session->callActive()
            && (Kelvo::Setting::Settings::isUCaaSVariant() || !isShareBusy());
    if (!m_Session->callActive())
        return true;
    // Calls set up through the server's call control go on without this client.
    const CallBasePtr::CallType type = m_Session->getCall()->getCallType();
    return type == CallBasePtr::Jask || type == CallBasePtr::JaskConference;
}

// A bridge is recognised by the number of the current call, looked up in two lists of the Jask
// session; a hit in either is enough. Without a call, a number or a Jask session the answer is
// false.
bool CommunicationSessionUiData::isBridgeSession() const
{
    const CallBasePtr *call = m_Session ? m_Session->getCall() : nullptr;
    if (!call || call->getPhoneNumber().isEmpty())
        return false;
    const QString number = call->getPhoneNumber();
    LOG_DEBUG << "Check: " << number;
    const Kelvo::Sessions::JaskSession *jask
        = m_SessionManager ? m_SessionManager->jaskSession() : nullptr;
    if (!jask)
        return false;
    const bool bridge = jask->isKnownDirectDialBridge(number) || jask->isKnownUlvoBridge(number);
    LOG_DEBUG << "Session is with bridge: " << bridge;
    return bridge;
}

// A share is busy unless it is idle, failed, or joined while the user holds the floor.
bool CommunicationSessionUiData::isShareBusy() const
{
    // The caller must have made sure that m_Session is set, as canCloseWithoutConfirmation does.
    const WebcollabNew *share = m_Session->getWebCollab();
    if (!share)
        return false;
    switch (share->getState()) {
    case WebcollabNew::None:
    case WebcollabNew::Error:
        return false;
    case WebcollabNew::Joined:
        return !share->isFloorHolder();
    // States not named above count as busy, so a state added later leads to a question and not to
    // a silent close.
    default:
        return true;
    }
}

} // namespace Utils
