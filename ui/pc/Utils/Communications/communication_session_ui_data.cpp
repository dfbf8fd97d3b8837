/*
 * Gives the user interface of one communication session a single object to talk to, and leaves the
 * work to parts for menus, participants, contact, panes, chat, files, sharing, drops and closing.
 * Signals of the parts are relayed as signals of this object, and calls from outside go on to the
 * part in charge. The session's own signals enter through slots here, which work out what changed
 * and tell the parts. The constructor fixes the order: relays first, then session signals, menus,
 * title, drops and sharing, and the portal last. The session and the factory can be null;
 * accessors that go through the factory then return null.
 */
#include "communication_session_ui_data.h"

#include "Dialogs/message_window.h"
#include "Models/Chat/message_model.h"
#include "Models/Chat/sorted_message_model.h"
#include "Utils/Communications/shared_screen_overlap.h"
#include "Utils/TextEditing/text_selection_helper.h"

#include "Utils/Services/client_services.h"

#include "Providers/branded_image_provider.h"
#include "Providers/config_xml.h"
#include "Providers/factory.h"
#include "Providers/media_audio_helper.h"
#include "Utils/Actions/communications_window_menu_actions.h"
#include "Utils/Actions/participant_menu_actions.h"
#include "Utils/Communications/call_settings_toolbar_helper.h"
#include "Utils/Communications/communication_session_ui_helper.h"
#include "Utils/Communications/communications_drag_drop_handler.h"
#include "Utils/Communications/session_call_menu.h"
#include "Utils/Communications/session_chat.h"
#include "Utils/Communications/session_close_rules.h"
#include "Utils/Communications/session_contact.h"
#include "Utils/Communications/session_contact_search.h"
#include "Utils/Communications/session_drops.h"
#include "Utils/Communications/session_files.h"
#include "Utils/Communications/session_medium_rule.h"
#include "Utils/Communications/session_menus.h"
#include "Utils/Communications/session_participant_models.h"
#include "Utils/Communications/session_participants_ui.h"
#include "Utils/Communications/session_portal.h"
#include "Utils/Communications/session_share_ui.h"
#include "Utils/Communications/shared_screen_overlap.h"
#include "Utils/Contacts/contact_card_data.h"
#include "Utils/Core/checked_connect.h"
#include "Utils/Core/qobject_language_change.h"
#include "Utils/Menu/menu_bar_handler.h"
#include "Utils/Menu/menu_bar_layout.h"
#include "Utils/Menu/menu_bar_layout_filter.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/MenuBar/window_context.h"
#include "Utils/Selection/contact_selection_handler.h"
#include "Utils/Selection/participant_selection_handler.h"
#include "Utils/SpellChecker/spell_checker_highlighter.h"
#include "Utils/TextEditing/text_selection_helper.h"
#include "Utils/TextEditing/textfield_actions_handler.h"
#include "Utils/Web/plexa_url_loader.h"
#include "libqml/components/call_debug_window.h"
#include "libqml/components/contact_mouse_over.h"
#include "libqml/window/window.h"

#include <kelvo/actions/action.h>
#include <kelvo/actions/provider.h>
#include <kelvo/actions/single_session_enabler.h>
#include <kelvo/configuration/config.h>
#include <kelvo/configuration/config_item.h>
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

// The parts are created in the initialiser list with this object as parent or owner argument, so
// while they are being built the later members are not set yet. m_Files receives m_Chat, so m_Chat
// has to be declared before m_Files in the class: members are initialised in declaration order,
// whatever the order of this list.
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
    , m_Menus(new Communications::SessionMenus(this, session, sessionManager, factory))
    , m_Participants(
          new Communications::SessionParticipantsUi(this, session, sessionManager, factory))
    , m_Contact(new Communications::SessionContact(session, sessionManager, factory, this, this))
    , m_Panes(new Communications::SessionPanes(sessionManager, this))
    , m_Call(new Communications::SessionCall(session, sessionManager, factory, this))
    , m_Chat(new Communications::SessionChat(session, sessionManager, factory, this))
    , m_Files(new Communications::SessionFiles(session, sessionManager, factory, m_Chat, this))
    , m_ShareUi(new SessionShareUi(this))
    , m_CloseRules(new SessionCloseRules(this))
{
    // The relays are connected before the steps below start to change the parts, so that signals
    // sent during the rest of the construction already reach this object.
    connectPanes();
    connectParticipants();
    connectContact();
    connectChat();
    m_Menus->createProviders();
    connectCommSessionSignals();
    createMenuActionsAndHandler();
    // A group is titled after its room, while a one-to-one session takes its title and card from
    // its contact. A missing session goes the contact way too.
    if (m_Session && m_Session->isGroup())
        setRoomTitle();
    else
        contactChanged();
    Kelvo::Controllers::CommsSessionController *controller
        = m_SessionManager ? m_SessionManager->commsSessionController() : nullptr;
    // Builds m_Drops and connects it to this object's dropped signal; the next connection carries
    // that signal on to the controller.
    createDrops();
    CONNECT(this, &CommunicationSessionUiData::dropped, controller,
            &Kelvo::Controllers::CommsSessionController::droppedOnCommunication);
    if (m_Session) {
        CONNECT(m_Session.data(), &Kelvo::Controllers::CommunicationSession::showContactUrl, this,
                [this] { emit showAndActivateWindow(false); });
        CONNECT(m_Session.data(), &Kelvo::Controllers::CommunicationSession::videoCallDowngraded,
                this, &CommunicationSessionUiData::onVideoCallDowngraded);
        // Both kinds of share, the session's own and the external one, lead to the same slot, so
        // connectWebcollab has to cope with being called repeatedly.
        CONNECT(m_Session.data(), &Kelvo::Controllers::CommunicationSession::webcollabChanged,
                m_ShareUi, &SessionShareUi::connectWebcollab);
        CONNECT(m_Session.data(),
                &Kelvo::Controllers::CommunicationSession::externalWebcollabChanged, m_ShareUi,
                &SessionShareUi::connectWebcollab);
        // Approval state travels both ways. The session's change comes in through
        // setRoomApprovalState and goes to m_Participants, whose roomApprovalStateChanged is
        // relayed outwards; a request made in m_Participants comes out as changeRoomApprovalState
        // and reaches the session through the connection below.
        CONNECT(m_Session.data(),
                &Kelvo::Controllers::CommunicationSession::roomApprovalStateChange, this,
                &CommunicationSessionUiData::setRoomApprovalState);
        CONNECT(this, &CommunicationSessionUiData::changeRoomApprovalState, m_Session.data(),
                &Kelvo::Controllers::CommunicationSession::changeRoomApprovalState);
        // The two share signals tell only of later changes, so a share that was already there when
        // this object was made is picked up by this direct call.
        m_ShareUi->connectWebcollab();
    }
    // Comes after connectParticipants, so that a roomClosed or state change that the rule may
    // bring about is passed on.
    m_Participants->applyRoomApprovalRule();
    // Group sessions open with the info pane showing, except cross-launched ones.
    if (m_Session && m_Session->isGroup() && !m_Session->isCrossLaunchSession())
        setInfoPaneVisible(true);
    // The portal gets a function and not a value for the pane's visibility, so it sees the state
    // at the moment it asks. The function reads m_Panes through this object, which is also the
    // portal's parent.
    m_Portal = new Communications::SessionPortal(
        m_Session, m_SessionManager, [this] { return m_Panes->isPlexaVisible(); }, this);
    CONNECT(m_Portal, &Communications::SessionPortal::contextualJsonChanged, this,
            &CommunicationSessionUiData::contextualJsonChanged);
    CONNECT(m_Portal, &Communications::SessionPortal::plexaEnabledChanged, this,
            &CommunicationSessionUiData::plexaEnabledChanged);
    CONNECT(m_Portal, &Communications::SessionPortal::reloadComponent, this,
            &CommunicationSessionUiData::reloadComponent);
    CONNECT(m_Portal, &Communications::SessionPortal::paneVisibilityRestored, this,
            [this](bool visible) { setPlexaVisible(visible, false); });
    // Started only after the four connections above, so that signals sent while starting are not
    // lost.
    m_Portal->start();
    // From here on a change of language arrives as a LanguageChange event in event(), which renews
    // the title.
    QObjectLanguageChange::Subscribe(this);
}

// Drops of contacts and communications go to a handler of this session's
// own, which transfers a single dragged call when the server offers it.
void CommunicationSessionUiData::createDrops()
{
    // Without a manager or a configuration, transfer by dragging counts as not offered and the
    // handler is created with false.
    const Kelvo::Configuration::Config *config
        = m_SessionManager ? m_SessionManager->getConfig() : nullptr;
    auto *handler = new CommunicationsDragDropHandler(
        m_SessionManager,
        config && config->value(Kelvo::Configuration::ConfigItem::CallTransfer).toBool(),
        m_ProvidersFactory ? m_ProvidersFactory->getCommunicationSessionUiHelper() : nullptr, this);
    m_Drops = new Communications::SessionDrops(m_Session, m_Files, handler, this);
    // First link of the path for a drop: m_Drops signals it, this object repeats it as dropped,
    // and the controller receives it through the connection made in the constructor right after
    // this call.
    CONNECT(m_Drops, &Communications::SessionDrops::dropped, this,
            &CommunicationSessionUiData::dropped);
}

// Each pane signal is passed on unchanged, so bindings to this object's properties are told of a
// change although the state itself lives in m_Panes. A new pane property needs its relay here, or
// its bindings go stale.
void CommunicationSessionUiData::connectPanes()
{
    using Communications::SessionPanes;
    using Face = CommunicationSessionUiData;
    CONNECT(m_Panes, &SessionPanes::infoPaneVisibleChanged, this, &Face::infoPaneVisibleChanged);
    CONNECT(m_Panes, &SessionPanes::plexaVisibleChanged, this, &Face::plexaVisibleChanged);
    CONNECT(m_Panes, &SessionPanes::previewingChanged, this, &Face::previewingChanged);
    CONNECT(m_Panes, &SessionPanes::uiVisibleChanged, this, &Face::uiVisibleChanged);
    CONNECT(m_Panes, &SessionPanes::dialpadVisibleChanged, this, &Face::dialpadVisibleChanged);
    CONNECT(m_Panes, &SessionPanes::rightPaneWidthChanged, this, &Face::rightPaneWidthChanged);
    CONNECT(m_Panes, &SessionPanes::showOwnVideoChanged, this, &Face::showOwnVideoChanged);
    CONNECT(m_Panes, &SessionPanes::addParticipantsVisibleChanged, this,
            &Face::addParticipantsVisibleChanged);
    CONNECT(m_Panes, &SessionPanes::callTransferVisibleChanged, this,
            &Face::callTransferVisibleChanged);
    CONNECT(m_Panes, &SessionPanes::callParkVisibleChanged, this, &Face::callParkVisibleChanged);
    CONNECT(m_Panes, &SessionPanes::shareDialogVisibleChanged, this,
            &Face::shareDialogVisibleChanged);
    CONNECT(m_Panes, &SessionPanes::commsUIStateChanged, this, &Face::commsUIStateChanged);
    // The transfer button's visibility belongs to m_Call and not to the panes, and its signal has
    // a different name on this object.
    CONNECT(m_Call, &Communications::SessionCall::transferButtonVisibleChanged, this,
            &Face::callTransferButtonVisibleChanged);
}

void CommunicationSessionUiData::connectParticipants()
{
    using Communications::SessionParticipantsUi;
    CONNECT(m_Participants, &SessionParticipantsUi::meetMeErrorChanged, this,
            &CommunicationSessionUiData::meetMeErrorChanged);
    CONNECT(m_Participants, &SessionParticipantsUi::roomApprovalStateChanged, this,
            &CommunicationSessionUiData::roomApprovalStateChanged);
    // Only repeats the request; the connection from this object to the session is made in the
    // constructor, and only when there is a session.
    CONNECT(m_Participants, &SessionParticipantsUi::changeRoomApprovalState, this,
            &CommunicationSessionUiData::changeRoomApprovalState);
    // A closed room takes its user interface with it.
    CONNECT(m_Participants, &SessionParticipantsUi::roomClosed, this,
            &CommunicationSessionUiData::closeUi);
}

void CommunicationSessionUiData::connectContact()
{
    using Communications::SessionContact;
    // The contact part chooses the title but does not set it; TabData holds it for the tab or
    // window.
    CONNECT(m_Contact, &SessionContact::titleChosen, this, &TabData::setTitle);
    CONNECT(m_Contact, &SessionContact::contactCardDataChanged, this,
            &CommunicationSessionUiData::contactCardDataChanged);
    // The contact card is shown in the info pane, so closing the card closes the pane as well.
    CONNECT(m_Contact, &SessionContact::contactCardClosed, this,
            [this] { setInfoPaneVisible(false); });
}

void CommunicationSessionUiData::connectChat()
{
    using Communications::SessionChat;
    // Adoption and change are separate signals. The first hands over the model so that this object
    // can connect it to the session's events; the second only tells listeners to read the model
    // again.
    CONNECT(m_Chat, &SessionChat::messageModelAdopted, this,
            &CommunicationSessionUiData::onMessageModelAdopted);
    CONNECT(m_Chat, &SessionChat::messageModelChanged, this,
            &CommunicationSessionUiData::messageModelChanged);
    CONNECT(m_Chat, &SessionChat::historyLinksModelChanged, this,
            &CommunicationSessionUiData::historyLinksModelChanged);
    CONNECT(m_Chat, &SessionChat::inputTextRestored, this,
            &CommunicationSessionUiData::chatMessageInputTextRestored);
    CONNECT(m_Chat, &SessionChat::incomingMessage, this,
            &CommunicationSessionUiData::onIncomingMessage);
}

// The session's signals that the tab or window follows.
void CommunicationSessionUiData::connectCommSessionSignals()
{
    using Kelvo::Controllers::CommunicationSession;
    // Without a session there is nothing to follow, and the object remains usable as an empty
    // shell for its other parts.
    if (!m_Session)
        return;
    CommunicationSession *session = m_Session;
    CONNECT(session, &CommunicationSession::sessionStateChanged, this,
            &CommunicationSessionUiData::onSessionStateChanged);
    CONNECT(session, &CommunicationSession::dismissed, this,
            &CommunicationSessionUiData::onDismissed);
    // Two different signals lead to setCallTransferButtonVisibility, because the button depends
    // both on the session's first call and on the state of the call. The slot therefore has to
    // work out the answer from the current state and not from the signal.
    CONNECT(session, &CommunicationSession::hasAssociatedFirstCallChanged, this,
            &CommunicationSessionUiData::setCallTransferButtonVisibility);
    CONNECT(session, &CommunicationSession::callStateChanged, this,
            &CommunicationSessionUiData::setCallTransferButtonVisibility);
    CONNECT(session, &CommunicationSession::contactChanged, this,
            &CommunicationSessionUiData::contactChanged);
    // The same signal is also connected to the transfer button above. Qt runs the slots in the
    // order of connection, so the button is updated before the name.
    CONNECT(session, &CommunicationSession::hasAssociatedFirstCallChanged, this,
            &CommunicationSessionUiData::contactNameChanged);
    // Connected for one-to-one sessions too, since a session can turn into a group later, as
    // onSessionStateChanged shows.
    CONNECT(session, &CommunicationSession::participantUpdated, this,
            &CommunicationSessionUiData::setRoomTitle);
    CONNECT(session, &CommunicationSession::openBriskShareSelector, this,
            &CommunicationSessionUiData::openBriskTargetSelector);
    CONNECT(session, &CommunicationSession::callChanged, this,
            &CommunicationSessionUiData::callChanged);
    CONNECT(session, &CommunicationSession::callTypeChanged, this, &TabData::iconPathChanged);
    // An activated session brings its window forward first and then, through the next connection,
    // has onCommWindowActivated called. Qt keeps this order because the connections are made in
    // it.
    CONNECT(session, &CommunicationSession::activated, this,
            [this] { emit showAndActivateWindow(false); });
    CONNECT(session, &CommunicationSession::activated, this,
            &CommunicationSessionUiData::onCommWindowActivated);
}

// The states are sets of bits, so a medium has started or ended when its bit differs between the
// old and the new state. From Chat to Chat and Webcollab, for example, the chat bit is set in both
// and the chat is left alone, while the share bit is new and addShareNotifications runs. A change
// that touches neither bit only renews the title and informs the portal.
void CommunicationSessionUiData::onSessionStateChanged(
    Kelvo::Controllers::CommunicationSession *session, uint oldState, uint newState, bool incoming)
{
    using Kelvo::Controllers::CommunicationSession;
    // Tested on the new state alone, so the title is also renewed when a one-to-one session grows
    // into a group.
    if (newState & CommunicationSession::Group) {
        setContactCardMode(0);
        setRoomTitle();
    } else if (m_Session && m_Session->getContact()) {
        contactNameChanged();
    }
    const bool hadChat = oldState & CommunicationSession::Chat;
    const bool hasChat = newState & CommunicationSession::Chat;
    if (hadChat && !hasChat) {
        // The message model belongs to the chat that has ended; a chat started later goes through
        // activateChat again.
        m_Chat->dropMessageModel();
    } else if (!hadChat && hasChat) {
        activateChat();
    }
    const bool hadShare = oldState & CommunicationSession::Webcollab;
    const bool hasShare = newState & CommunicationSession::Webcollab;
    if (!hadShare && hasShare)
        m_ShareUi->addShareNotifications();
    else if (hadShare && !hasShare)
        m_ShareUi->removeShareNotifications();
    // The portal is told on every change, whichever bits moved, and only after the chat and share
    // parts have been brought up to date.
    m_Portal->onSessionStateChanged(session, oldState, newState, incoming);
}

// The call actions of the menus come with their own part; until then the
// call needs nothing more here.
bool CommunicationSessionUiData::activateCall()
{
    LOG_DEBUG << "Call of session " << (m_Session ? m_Session->getSessionId() : QString())
              << " active";
    // The menu actions can be null, and the call then simply has no actions to switch on. The
    // result is true in either case.
    if (Actions::CommunicationsWindowMenuActions *actions = m_Menus->menuActions())
        actions->activateCall();
    return true;
}

void CommunicationSessionUiData::callChanged()
{
    // A dial pad and a transfer button make no sense without a call, so both are brought up to
    // date when it ends. When one call replaces another, the pad is left as the user has it.
    if (!m_Session || !m_Session->getCall()) {
        setDialpadVisible(false);
        setCallTransferButtonVisibility();
    }
    // Sent in both cases, since the icon depends on whether there is a call and of which type.
    emit iconPathChanged();
}

void CommunicationSessionUiData::onDismissed(int whereState, const QString &dismisserName)
{
    // What a dismissal does to the window or tab is decided in m_CloseRules; this slot only passes
    // on where it happened and who did it.
    m_CloseRules->onDismissed(whereState, dismisserName);
}

void CommunicationSessionUiData::onCommWindowActivated()
{
    // The signal is sent on behalf of the services object, which is shared through the factory, so
    // its listeners hear of an activation in this session without knowing this object.
    if (ClientServices *services = m_ProvidersFactory ? m_ProvidersFactory->services() : nullptr)
        emit services->autoMinimizeSuspended();
}

// The downgrade is told once.
void CommunicationSessionUiData::onVideoCallDowngraded()
{
    // Disconnecting before the signal goes out keeps a second downgrade from being told, even if
    // it happens while listeners are still handling the first.
    if (m_Session)
        disconnect(m_Session.data(), &Kelvo::Controllers::CommunicationSession::videoCallDowngraded,
                   this, &CommunicationSessionUiData::onVideoCallDowngraded);
    emit videoCallDowngraded();
}

// Answers true unless the configuration has CrossLaunchRoom on; only then is the stored choice
// consulted.
bool CommunicationSessionUiData::getMyroomMeetingMethod() const
{
    const Kelvo::Configuration::Config *config
        = m_SessionManager ? m_SessionManager->getConfig() : nullptr;
    if (!config || !config->value(Kelvo::Configuration::ConfigItem::CrossLaunchRoom).toBool())
        return true;
    // The setting is kept per user, hence the user name. m_SessionManager cannot be null here,
    // because the configuration above was obtained through it.
    return Kelvo::Setting::Settings(SettingKey::UserType, m_SessionManager->getUsername())
        .value(SettingKey::MyRoomMeetingMethod)
        .toBool();
}

// The first argument is there only to match the session's signal; the state alone is used.
void CommunicationSessionUiData::setRoomApprovalState(const QString &, int state)
{
    m_Participants->setRoomApprovalState(state);
}

bool CommunicationSessionUiData::event(QEvent *event)
{
    // The title holds translated text, so it is renewed here. The event then still goes to the
    // base class, which has its own handling to do for this and all other events.
    if (event->type() == QEvent::LanguageChange)
        updateTitle();
    return TabData::event(event);
}

CommsUIDefs::CommsUIState CommunicationSessionUiData::defaultCommsUIState(bool viewingShare,
                                                                          bool video,
                                                                          bool remoteFirstFrame,
                                                                          bool chat) const
{
    // The values fill the rule's input by position, and as they are all of type bool a swapped
    // pair would compile without complaint. The fourth says whether this is a live meeting, with a
    // missing session counting as no; it is the only one not given by the caller.
    return Communications::SessionMediumRule::defaultState(
        {viewingShare, video, remoteFirstFrame, m_Session && m_Session->isLiveMeetingSession(),
         chat});
}

CommunicationSessionUiData::~CommunicationSessionUiData()
{
    // Child objects are deleted by the QObject destructor, when the members of this class are
    // already gone. Releasing the menus here lets them let go while this object is still whole.
    m_Menus->release();
}

void CommunicationSessionUiData::setAttendedCallNumber(const QString &number)
{
    m_Menus->setAttendedCallNumber(number);
}

// The window's actions, the participants' menu actions and models, then the
// menu bar over both.
void CommunicationSessionUiData::createMenuActionsAndHandler()
{
    m_Menus->createWindowActions();
    m_Participants->createMenuActions();
    m_Participants->createModels();
    // The menu bar is given the participants' actions as a ready object, so createMenuActions has
    // to have run before this line.
    m_Menus->createMenuBar(m_TextFieldActionsHandler, m_Participants->menuActions());
}

// Accepts null and also an object without a session; both give the text "(none)", so the result
// can be used without a test.
QString CommunicationSessionUiData::idOf(const CommunicationSessionUiData *uiData)
{
    const Kelvo::Controllers::CommunicationSession *session
        = uiData ? uiData->getSession() : nullptr;
    return session ? session->getSessionId() : QStringLiteral("(none)");
}

Kelvo::Actions::Provider *CommunicationSessionUiData::getParticipantActionsProvider() const
{
    return m_Menus->participantActionsProvider();
}

QObject *CommunicationSessionUiData::getMediaAudioHelper() const
{
    return m_ProvidersFactory ? m_ProvidersFactory->getMediaAudioHelper() : nullptr;
}

SessionContactSearch *CommunicationSessionUiData::contactSearch() const
{
    // Created on first use, so sessions in which nobody searches do without it, and later calls
    // share the one object. The member is filled inside a const method because the getters that
    // need it are const, and the const_cast serves only to make this object the parent. The search
    // delay is read once, at creation.
    if (!m_ContactSearch)
        m_ContactSearch = new SessionContactSearch(m_SessionManager, getSearchDelay(),
                                                   const_cast<CommunicationSessionUiData *>(this));
    return m_ContactSearch;
}

void CommunicationSessionUiData::searchTextChanged(const QString &text)
{
    contactSearch()->setSearchText(text);
}

QObject *CommunicationSessionUiData::getAttendedCallActionsProvider() const
{
    return m_Menus->attendedCallActionsProvider();
}

QString CommunicationSessionUiData::getCallActionIcon(QObject *action) const
{
    return m_Menus->callActionIcon(action);
}

void CommunicationSessionUiData::callParkTriggered()
{
    // The pane is opened first, so that the window comes forward with it already showing.
    setCallParkVisible(true);
    emit showAndActivateWindow(false);
}

SpellCheckerHighlighter *CommunicationSessionUiData::getSpellCheckerHighlighter() const
{
    return m_SpellCheckerHighlighter;
}

// The session's own hook-ups of a new conversation: its downgrade row and
// the rows of a running share.
void CommunicationSessionUiData::onMessageModelAdopted(Models::Chat::MessageModel *model)
{
    // The model becomes a listener of this object's own signal and not of the session's, so it
    // gets the downgrade once, as onVideoCallDowngraded arranges. My Room sessions get no such
    // row.
    if (m_Session && !m_Session->isMyRoomSession())
        CONNECT(this, &CommunicationSessionUiData::videoCallDowngraded, model,
                &Models::Chat::MessageModel::onVideoCallDowngraded);
    // Covers a conversation that begins while a share is already running.
    if (m_Session && m_Session->webCollabActive())
        m_ShareUi->connectShareInfoRows();
}

void CommunicationSessionUiData::deleteChatHistory()
{
    LOG_INFO << "Deleting chat history for communication: " << getTitle();
    m_Chat->deleteHistory();
}

void CommunicationSessionUiData::deleteChatHistoryAccepted(bool accepted, bool dontAskAgain)
{
    m_Chat->deleteHistoryAccepted(accepted, dontAskAgain);
}

// The outcome depends on two things, whether this session's user interface is shown and whether it
// overlaps a shared screen. With an overlap of 0 the user is alerted at once, and the sound is
// added only if it is shown. With any other value a shown session plays the sound and puts off its
// activation, and a session that is not shown does nothing.
void CommunicationSessionUiData::onIncomingMessage()
{
    if (!m_Session || m_Session->hasApiDisabledAction(3))
        return;
    const bool shown = getUiShowMode() != CommsUIDefs::NoUiShown;
    if (Utils::getSharedScreenOverlap(m_SessionManager) == 0) {
        emit alertUser(1);
        // There may be no window yet. An alert time of 0 means that the window keeps asking for
        // attention until it becomes active.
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

void CommunicationSessionUiData::handleDroppedFiles(const QList<QUrl> &urls)
{
    m_Files->handleDroppedFiles(urls);
}

QList<QUrl> CommunicationSessionUiData::acceptedFilesToTransfer(const QList<QUrl> &urls) const
{
    return m_Files->acceptedFilesToTransfer(urls);
}

void CommunicationSessionUiData::showProhibitedExtensionsClicked()
{
    m_Files->showProhibitedExtensionsClicked();
}

bool CommunicationSessionUiData::acceptsDrop(const QStringList &formats, const QString &ids) const
{
    // Asked while something is dragged over the window; it answers from the formats and ids alone,
    // whereas handleDrop also receives the urls and carries the drop out.
    return m_Drops->accepts(formats, ids);
}

bool CommunicationSessionUiData::handleDrop(const QStringList &formats, const QString &ids,
                                            const QList<QUrl> &urls)
{
    return m_Drops->drop(formats, ids, urls);
}

QString CommunicationSessionUiData::getContactContextId(const Kelvo::Contacts::IContact *contact)
{
    return Communications::SessionPortal::getContactContextId(contact);
}

Actions::CommunicationsWindowMenuActions *CommunicationSessionUiData::getMenuActions() const
{
    return m_Menus->menuActions();
}

TextFieldActionsHandler *CommunicationSessionUiData::getTextFieldActionsHandler() const
{
    return m_TextFieldActionsHandler;
}

CallSettingsToolbarHelper *CommunicationSessionUiData::getCallSettingsToolbarHelper() const
{
    return m_Menus->callSettingsToolbarHelper();
}

QAbstractItemModel *CommunicationSessionUiData::getParticipantsSortedNoGroup() const
{
    SessionParticipantModels *models = m_Participants->models();
    // The models come into being in createMenuActionsAndHandler, and until then there is no list
    // to return.
    return models ? models->sortedNoGroup() : nullptr;
}

QObject *CommunicationSessionUiData::getParticipantSelectionHandler() const
{
    return m_Participants->models()->selectionHandler();
}

void CommunicationSessionUiData::openBriskTargetSelector()
{
    // The signal goes out before m_ShareUi acts, so the listeners' side of the selector is asked
    // to open first.
    emit openShareTargetSelector();
    m_ShareUi->openBriskTargetSelector();
}

void CommunicationSessionUiData::setBriskError(const QString &text)
{
    // Setting the same text twice sends one signal, not two, which spares bindings a needless
    // update.
    if (m_BriskError == text)
        return;
    m_BriskError = text;
    emit briskErrorChanged();
}

void CommunicationSessionUiData::connectWindowSpecificSignals(QML::Window *window,
                                                              bool connectClose)
{
    // The base class wires its own connections first. A null window is accepted: nothing is
    // connected, but the menu bar is still told that it has no window.
    TabData::connectWindowSpecificSignals(window, connectClose);
    if (window) {
        // Remembered so that disconnectWindowSpecificSignals can undo exactly these connections.
        // Only the last window is kept, so an earlier one has to be disconnected before another is
        // wired.
        m_WiredWindow = window;
        if (connectClose)
            CONNECT(this, &CommunicationSessionUiData::hideWindow, window, &QWindow::hide);
        // Keeps the panes' idea of visibility tied to the real window, whoever shows or hides it.
        CONNECT(window, &QWindow::visibleChanged, this, &CommunicationSessionUiData::setUiVisible);
    }
    MenuBarHandler *menuBar = m_Menus->menuBarHandler();
    // Stands at the end because it may return early; the connections above are then already made.
    CHECK_RETURN(menuBar);
    menuBar->setWindow(window);
}

void CommunicationSessionUiData::disconnectWindowSpecificSignals()
{
    TabData::disconnectWindowSpecificSignals();
    if (m_WiredWindow) {
        // The hide connection exists only if connectClose was true when wiring. Disconnecting one
        // that was never made has no effect in Qt, so the flag need not be remembered.
        disconnect(this, &CommunicationSessionUiData::hideWindow, m_WiredWindow, &QWindow::hide);
        disconnect(m_WiredWindow, &QWindow::visibleChanged, this,
                   &CommunicationSessionUiData::setUiVisible);
    }
    // Cleared so that a second call finds nothing left to undo.
    m_WiredWindow = nullptr;
}

QObject *CommunicationSessionUiData::getContactSelectionHandler() const
{
    // Goes through contactSearch, so merely asking for the handler creates the search if there is
    // none yet.
    return contactSearch()->selectionHandler();
}

QObject *CommunicationSessionUiData::getParticipantActions() const
{
    return m_Participants->menuActions();
}

Providers::Factory *CommunicationSessionUiData::getProvidersFactory() const
{
    return m_ProvidersFactory;
}

void CommunicationSessionUiData::primarySortFieldChanged()
{
    LOG_DEBUG << "Participants are not sorted yet";
}

} // namespace Utils

#include "moc_communication_session_ui_data.cpp"
