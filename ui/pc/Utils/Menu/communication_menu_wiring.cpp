/*
 * Wires one communication menu row to the session, share, participant or window that it acts on.
 * connect finds the row's id in the recipe table and runs the recipe, which fetches its objects
 * from the store, stops where a required one is absent, and connects the row's click to a
 * receiver. Property notifiers vote in the row's AggregationEnabler, so a row with several
 * conditions shows only while none of them votes against it. No lambda captures the wiring object,
 * so the connections do not depend on its lifetime.
 */
#include "communication_menu_wiring.h"

#include "Utils/Actions/communications_window_menu_actions.h"
#include "Utils/Actions/participant_menu_actions.h"
#include "Utils/Communications/communication_session_ui_data.h"
#include "Utils/Core/checked_connect.h"
#include "Utils/Core/functor.h"
#include "Utils/Core/property_notifier_11.h"
#include "Utils/Menu/aggregation_enabler.h"
#include "Utils/Menu/menu_action_store.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_recipe_table.h"

#include <kelvo/actions/action.h>
#include <kelvo/actions/provider.h>
#include <kelvo/configuration/config.h>
#include <kelvo/contacts/contacts.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/controllers/brisk_handler.h>
#include <kelvo/controllers/comms_session_controller.h>
#include <kelvo/controllers/communication_session.h>
#include <kelvo/controllers/cross_launch_share_handler.h>
#include <kelvo/data/comms_session_participant.h>
#include <kelvo/media_engine/call_base_ptr.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/setting/settings.h>
#include <kelvo/utils/property_notifier.h>
#include <kelvo/utils/property_setter.h>
#include <kelvo/webcollab/webcollab_new.h>
#include <quor/checks.h>

using Kelvo::Configuration::ConfigItem;

namespace Utils {

namespace {

using Kelvo::Controllers::CommunicationSession;
using Kelvo::Data::CommsSessionParticipant;
using Kelvo::Utils::PropertyNotifier;
using Kelvo::Webcollab::WebcollabNew;
using MenuBar::ActionId;

// The core library's file-transfer action.
const auto KFileTransferAction = static_cast<Kelvo::Actions::Action::Id>(11);
// The history link of the whole chat history.
const int KWholeHistoryLink = 4;

// A vote of the notifier into the row's enabled or visible state, kept
// with the notifier's later values.
void voteEnabled(Menu::MenuItem *row, PropertyNotifier *notifier)
{
    // The present value is cast by hand, since changed reports later values alone. The notifier is
    // the voter both times: the slot takes it from sender(), so each new value replaces the last
    // one, and the vote goes when the notifier is destroyed.
    AggregationEnabler *enabler = row->getAggregator();
    enabler->setEnabledBySender(notifier->getAsBool(), notifier);
    CONNECT(notifier, qOverload<bool>(&PropertyNotifier::changed), enabler,
            &AggregationEnabler::setEnabled);
}

void voteVisible(Menu::MenuItem *row, PropertyNotifier *notifier)
{
    AggregationEnabler *enabler = row->getAggregator();
    enabler->setVisibleBySender(notifier->getAsBool(), notifier);
    CONNECT(notifier, qOverload<bool>(&PropertyNotifier::changed), enabler,
            &AggregationEnabler::setVisible);
}

void voteHidden(Menu::MenuItem *row, PropertyNotifier *notifier)
{
    // Both paths negate: the first vote here and the later ones inside setHidden. A value of true
    // therefore votes false on visible and hides the row.
    AggregationEnabler *enabler = row->getAggregator();
    enabler->setVisibleBySender(!notifier->getAsBool(), notifier);
    CONNECT(notifier, qOverload<bool>(&PropertyNotifier::changed), enabler,
            &AggregationEnabler::setHidden);
}

PropertyNotifier *notifier(QObject *object, const char *property, QMetaType::Type type,
                           Menu::MenuItem *row)
{
    return new PropertyNotifier(object, property, type, row);
}

// A converting notifier whose boolean form is the test of its value.
PropertyNotifier11 *converting(QObject *object, const char *property, Menu::MenuItem *row,
                               std::function<bool(const PropertyNotifier11 *)> test)
{
    // The property is read as an integer and the test turns it into the vote. The lambda may hold
    // the plain pointer because it belongs to the very notifier it reads.
    auto *result = new PropertyNotifier11(object, property, QMetaType::Int, row);
    result->setGetAsBool([result, test] { return test(result); });
    return result;
}

// The row's checked state follows the notifier's value.
void followChecked(Menu::MenuItem *row, PropertyNotifier *source)
{
    // The check mark is set once by hand, as the connection delivers later changes alone.
    row->setIsChecked(source->getAsBool());
    CONNECT(source, qOverload<bool>(&PropertyNotifier::changed), row,
            &Menu::MenuItem::setIsChecked);
}

// The row's clicks run the function for as long as the row lives.
void onTriggered(Menu::MenuItem *row, std::function<void()> function)
{
    auto *functor = new Functor(std::move(function), row);
    CONNECT(row, &Menu::MenuItem::triggered, (functor), &Functor::exec);
}

} // namespace

CommunicationMenuWiring::CommunicationMenuWiring(MenuActionStore &store, Menu::MenuItem *row)
    : m_Store(store)
    , m_Row(row)
    , m_Session(store.m_Session)
{ }

// The recipe of each communication row; rows without one are bound by the
// QML or by handlers of their own.
const CommunicationMenuWiring::Recipe CommunicationMenuWiring::s_Recipes[] = {
    {ActionId::EViewParticipants, &CommunicationMenuWiring::connectParticipantsPane},
    {ActionId::EHideParticipants, &CommunicationMenuWiring::connectParticipantsPane},
    {ActionId::EShowInCallDialpad, &CommunicationMenuWiring::connectInCallDialpad},
    {ActionId::EShowCommsWindow, &CommunicationMenuWiring::connectShowComms},
    {ActionId::EOpenCommsTab, &CommunicationMenuWiring::connectShowComms},
    {ActionId::EHideCommsWindow, &CommunicationMenuWiring::connectHideComms},
    {ActionId::EShowAllChatHistory, &CommunicationMenuWiring::connectChatHistory},
    {ActionId::ESendFile, &CommunicationMenuWiring::connectSendFile},
    {ActionId::ECopyMyRoomAttendees, &CommunicationMenuWiring::connectCopyAttendees},
    {ActionId::ELockAudioConference, &CommunicationMenuWiring::connectParticipantActions},
    {ActionId::EUnlockAudioConference, &CommunicationMenuWiring::connectParticipantActions},
    {ActionId::EMuteAllParticipants, &CommunicationMenuWiring::connectParticipantActions},
    {ActionId::EUnmuteAllParticipants, &CommunicationMenuWiring::connectParticipantActions},
    {ActionId::EDismissAllParticipants, &CommunicationMenuWiring::connectDismissAll},
    {ActionId::ETransferToExecutive, &CommunicationMenuWiring::connectTransferToExecutive},
    {ActionId::EStartShare, &CommunicationMenuWiring::connectStartShare},
    {ActionId::EResumeShare, &CommunicationMenuWiring::connectResumeShare},
    {ActionId::EStopShare, &CommunicationMenuWiring::connectStopShare},
    {ActionId::EPauseShare, &CommunicationMenuWiring::connectShareAction},
    {ActionId::EStopParticipantShare, &CommunicationMenuWiring::connectShareAction},
    {ActionId::EFitToScreenShare, &CommunicationMenuWiring::connectShareAction},
    {ActionId::EZoomInShare, &CommunicationMenuWiring::connectShareAction},
    {ActionId::EZoomOutShare, &CommunicationMenuWiring::connectShareAction},
    {ActionId::E50PercentShare, &CommunicationMenuWiring::connectShareScale},
    {ActionId::E100PercentShare, &CommunicationMenuWiring::connectShareScale},
    {ActionId::E200PercentShare, &CommunicationMenuWiring::connectShareScale},
    {ActionId::EShowAppWhenSharing, &CommunicationMenuWiring::connectShowAppWhenSharing},
    {ActionId::EAllowParticipantShare, &CommunicationMenuWiring::connectAllowParticipantShare},
    {ActionId::EMuteParticipant, &CommunicationMenuWiring::connectParticipantMute},
    {ActionId::EUnmuteParticipant, &CommunicationMenuWiring::connectParticipantMute},
    {ActionId::EPrivateChat, &CommunicationMenuWiring::connectPrivateChat},
    {ActionId::EDismissParticipant, &CommunicationMenuWiring::connectModeration},
    {ActionId::EPromoteToModerator, &CommunicationMenuWiring::connectModeration},
    {ActionId::EDemoteFromModerator, &CommunicationMenuWiring::connectModeration},
};

// Runs the recipe listed for the id. An id without an entry leaves the row untouched and is not
// reported. The id is handed on because several rows share a recipe, which then uses it to choose
// a slot, a factor or a condition.
void CommunicationMenuWiring::connect(ActionId::Value id)
{
    for (const Recipe &recipe : s_Recipes)
        if (recipe.id == id)
            (this->*recipe.wire)(id);
}

// Both rows toggle the pane; the QML shows the one that applies.
void CommunicationMenuWiring::connectParticipantsPane(ActionId::Value)
{
    QPointer<CommunicationSessionUiData> uiData = m_Store.getCommsUiData();
    if (!MenuRecipeTable::require(uiData, "uiData"))
        return;
    // The pane's visibility is read at the click, not when the row is wired, so the toggle stays
    // right when the pane was opened or closed by other means. The guarded pointer turns a click
    // after the data object is gone into a no-op.
    onTriggered(m_Row, [uiData] {
        if (uiData)
            uiData->setInfoPaneVisible(!uiData->isInfoPaneVisible());
    });
}

void CommunicationMenuWiring::connectInCallDialpad(ActionId::Value)
{
    CommunicationSessionUiData *uiData = m_Store.getCommsUiData();
    if (!MenuRecipeTable::require(uiData, "commsUiData"))
        return;
    // The session's call property votes on enabled, so the row follows the call without being
    // wired again.
    voteEnabled(m_Row, notifier(m_Session, "call", QMetaType::QObjectStar, m_Row));
    // A click writes true and does not toggle: with the dialpad already visible, a further click
    // leaves it visible.
    auto *setter = new Kelvo::Utils::PropertySetter(uiData, "dialpadVisible", true, true);
    CONNECT(m_Row, &Menu::MenuItem::triggered, (setter),
            &Kelvo::Utils::PropertySetter::setProperty);
}

void CommunicationMenuWiring::connectShowComms(ActionId::Value)
{
    // Showing the window and opening the tab are the same call, so both rows share this recipe.
    CONNECT(m_Row, &Menu::MenuItem::triggered, (m_Store.getCommsUiData()),
            &CommunicationSessionUiData::showAndActivateWindow);
}

void CommunicationMenuWiring::connectHideComms(ActionId::Value)
{
    CommunicationSessionUiData *uiData = m_Store.getCommsUiData();
    if (!MenuRecipeTable::require(uiData, "uiData"))
        return;
    CONNECT(m_Row, &Menu::MenuItem::triggered, uiData, &CommunicationSessionUiData::hideWindow);
}

void CommunicationMenuWiring::connectChatHistory(ActionId::Value)
{
    QPointer<CommunicationSessionUiData> uiData = m_Store.getCommsUiData();
    if (!MenuRecipeTable::require(uiData, "uiData"))
        return;
    // Two separate voters: the session's chatActive and the window data's messageModel each keep
    // their own vote, and the row's enabler combines them.
    voteEnabled(m_Row, notifier(m_Session, "chatActive", QMetaType::Bool, m_Row));
    voteEnabled(m_Row, notifier(uiData, "messageModel", QMetaType::QObjectStar, m_Row));
    onTriggered(m_Row, [uiData] {
        if (uiData)
            uiData->setHistoryAgeSelected(KWholeHistoryLink);
    });
}

// Enabled with the core library's file-transfer action; the communication
// is shown before its file selection opens.
void CommunicationMenuWiring::connectSendFile(ActionId::Value)
{
    // Without the provider or its action the recipe ends early, and the row gets neither a vote
    // nor a receiver.
    Kelvo::Actions::Provider *provider = m_Store.getActionsProvider();
    if (!MenuRecipeTable::require(provider, "provider"))
        return;
    Kelvo::Actions::Action *action = provider->getActionById(KFileTransferAction);
    if (!MenuRecipeTable::require(action, "action"))
        return;
    AggregationEnabler *enabler = m_Row->getAggregator();
    // The action itself is the voter, because it is also the sender of enabledChanged; a later
    // change thus overwrites this first vote.
    enabler->setEnabledBySender(action->isEnabled(), action);
    CONNECT(action, &Kelvo::Actions::Action::enabledChanged, enabler,
            &AggregationEnabler::setEnabled);
    CommunicationSessionUiData *uiData = m_Store.getCommsUiData();
    // Qt calls slots in the order in which they were connected, so this connection has to stay
    // above the one to sendFile.
    CONNECT(m_Row, &Menu::MenuItem::triggered, (uiData),
            &CommunicationSessionUiData::showAndActivateWindow);
    CONNECT(m_Row, &Menu::MenuItem::triggered, (uiData), &CommunicationSessionUiData::sendFile);
}

void CommunicationMenuWiring::connectCopyAttendees(ActionId::Value)
{
    // The connection below does not use the session; it is a precondition, and a row without one
    // stays without a receiver.
    if (!MenuRecipeTable::require(m_Session, "m_Session"))
        return;
    Actions::ParticipantMenuActions *actions = m_Store.m_ParticipantMenuActions;
    if (!MenuRecipeTable::require(actions, "m_ParticipantMenuActions"))
        return;
    CONNECT(m_Row, &Menu::MenuItem::triggered, actions,
            &Actions::ParticipantMenuActions::copyAttendeesTriggered);
}

void CommunicationMenuWiring::connectParticipantActions(ActionId::Value id)
{
    using PMA = Actions::ParticipantMenuActions;
    // The last arm takes whatever id is left, here unmute all. A further id listed with this
    // recipe needs an arm of its own, or it would unmute everyone.
    void (PMA::*slot)() = id == ActionId::ELockAudioConference ? &PMA::lockConferenceTriggered
        : id == ActionId::EUnlockAudioConference               ? &PMA::unlockConferenceTriggered
        : id == ActionId::EMuteAllParticipants                 ? &PMA::muteAllTriggered
                                                               : &PMA::unmuteAllTriggered;
    CONNECT(m_Row, &Menu::MenuItem::triggered, (m_Store.m_ParticipantMenuActions), slot);
}

// The room and the share are read when the row is triggered.
void CommunicationMenuWiring::connectDismissAll(ActionId::Value)
{
    if (!MenuRecipeTable::require(m_Session, "m_Session"))
        return;
    QPointer<Actions::ParticipantMenuActions> actions = m_Store.m_ParticipantMenuActions;
    if (!MenuRecipeTable::require(actions, "m_ParticipantMenuActions"))
        return;
    // The notifiers are chained: the second has the first as its source, so the id read at the
    // click is that of the session's chat at that moment, not of the chat that was there when the
    // row was wired.
    PropertyNotifier *chat = notifier(m_Session, "chat", QMetaType::QObjectStar, m_Row);
    QPointer<PropertyNotifier> chatId = new PropertyNotifier(chat, "chatId", QMetaType::QString);
    QPointer<CommunicationSession> session = m_Session;
    // All three pointers are guarded, since the session, the actions and the notifier may go
    // before the row does. If one is gone, the click does nothing.
    onTriggered(m_Row, [actions, chatId, session] {
        if (actions && chatId && session)
            actions->dismissAllTriggered(chatId->getAsString(), session->getWebCollab());
    });
}

// The row pushes the call to its executive and is named after the
// executive while the call is an executive call.
void CommunicationMenuWiring::connectTransferToExecutive(ActionId::Value)
{
    Kelvo::Sessions::SessionManagerBase *sessionMgr = m_Store.m_SessionMgr;
    if (!MenuRecipeTable::require(m_Session && sessionMgr, "m_Session && m_SessionMgr"))
        return;
    QPointer<Kelvo::Controllers::CommsSessionController> controller
        = sessionMgr->commsSessionController();
    if (!MenuRecipeTable::require(controller, "commsSessCtrl"))
        return;
    QPointer<CommunicationSession> session = m_Session;
    onTriggered(m_Row, [session, controller] {
        // The checks made while wiring do not cover the click: both objects are held by guarded
        // pointers and may have been destroyed since.
        if (!session || !controller) {
            LOG_ERROR << "m_Session && commsSessCtrl"
                      << " "
                      << "failed. Returning from failed assertion";
            return;
        }
        // Fetched at the click, because the session's call can change while the row exists, as
        // callChanged shows.
        Kelvo::MediaEngine::CallBasePtr *call = session->getCall();
        if (!call) {
            LOG_ERROR << "call"
                      << " "
                      << "failed. Returning from failed assertion";
            return;
        }
        // A call of type Jask pushes itself to the executive; for other types the controller does
        // it and is given the whole session.
        if (call->getCallType() == Kelvo::MediaEngine::CallBasePtr::Jask)
            call->pushToExecutive();
        else
            controller->pushCallToExecutive(session);
    });
    // Starts without a source object; the function below supplies the contact. The setter that
    // carries the name into the row's text is created first, so it is in place before a contact is
    // set.
    QPointer<PropertyNotifier> name = notifier(nullptr, "name", QMetaType::QString, m_Row);
    new Kelvo::Utils::PropertySetter(name, m_Row, "text");
    QPointer<MenuActionStore> store = &m_Store;
    // Tied to callChanged because the diversion URI that identifies the executive belongs to the
    // call, and a later call may have another. The contacts manager is looked up through the
    // guarded store on each run.
    Functor::connectAndExec(
        [store, session, name] {
            Kelvo::Contacts::Contacts *contacts = store ? store->getContactsManager() : nullptr;
            if (!session || !contacts) {
                LOG_ERROR << "m_Session && contacts"
                          << " "
                          << "failed. Returning from failed assertion";
                return;
            }
            const Kelvo::MediaEngine::CallBasePtr *call = session->getCall();
            if (call && call->isExecutiveCall() && name)
                name->setProvider(
                    contacts->getContactWithExtension(call->getDiversionUri(), false, false));
        },
        m_Row, m_Session, &CommunicationSession::callChanged);
}

// The fallback of both the start and the resume recipe. It needs a session; both callers have
// checked that before they get here.
void CommunicationMenuWiring::connectStartWebCollab()
{
    CONNECT(m_Row, &Menu::MenuItem::triggered, (m_Session), &CommunicationSession::startWebCollab);
}

// With a share handler and no external share the user picks what to share
// first; otherwise the share starts at once.
void CommunicationMenuWiring::connectStartShare(ActionId::Value)
{
    if (!MenuRecipeTable::require(m_Session, "m_Session"))
        return;
    // The branch is chosen when the row is wired, not at the click: a handler or an external share
    // that appears later does not change this row's receiver.
    if (m_Session->getShareHandler() && !m_Session->getExternalWebCollab())
        CONNECT(m_Row, &Menu::MenuItem::triggered, (m_Store.getCommsUiData()),
                &CommunicationSessionUiData::openBriskTargetSelector);
    else
        connectStartWebCollab();
}

void CommunicationMenuWiring::connectResumeShare(ActionId::Value)
{
    if (!MenuRecipeTable::require(m_Session, "m_Session"))
        return;
    // Not required, only preferred: a missing webcollab moves the choice on to the next branch. A
    // webcollab that uses MSS resumes its own share, else a BriskHandler does, else the session
    // starts the share. qobject_cast turns a null or different handler into null, so the second
    // test covers both.
    WebcollabNew *webcollab = m_Store.getWebCollab();
    auto *brisk = qobject_cast<Kelvo::Controllers::BriskHandler *>(m_Session->getShareHandler());
    if (webcollab && webcollab->getUseMss())
        CONNECT(m_Row, &Menu::MenuItem::triggered, webcollab, &WebcollabNew::startShare);
    else if (brisk)
        CONNECT(m_Row, &Menu::MenuItem::triggered, brisk,
                &Kelvo::Controllers::ShareHandler::startShare);
    else
        connectStartWebCollab();
}

void CommunicationMenuWiring::connectStopShare(ActionId::Value)
{
    if (!MenuRecipeTable::require(m_Session, "m_Session"))
        return;
    // Any kind of share handler will do here, as stopShare is called through the base class; the
    // resume recipe asks for a BriskHandler.
    Kelvo::Controllers::ShareHandler *handler = m_Session->getShareHandler();
    if (!MenuRecipeTable::require(handler, "shareHandler"))
        return;
    CONNECT(m_Row, &Menu::MenuItem::triggered, handler,
            &Kelvo::Controllers::ShareHandler::stopShare);
}

void CommunicationMenuWiring::connectShareAction(ActionId::Value id)
{
    WebcollabNew *webcollab = m_Store.getWebCollab();
    if (!MenuRecipeTable::require(webcollab, "webCollab"))
        return;
    // Five rows share this recipe and differ in the slot alone. The last arm, one scale step down,
    // takes any id not named above it, so a new id needs its own arm.
    void (WebcollabNew::*slot)() = id == ActionId::EPauseShare ? &WebcollabNew::pauseShare
        : id == ActionId::EStopParticipantShare                ? &WebcollabNew::stop
        : id == ActionId::EFitToScreenShare                    ? &WebcollabNew::setFitToScreenMode
        : id == ActionId::EZoomInShare                         ? &WebcollabNew::incrementScaleStep
                                                               : &WebcollabNew::decrementScaleStep;
    CONNECT(m_Row, &Menu::MenuItem::triggered, webcollab, slot);
}

void CommunicationMenuWiring::connectShareScale(ActionId::Value id)
{
    // Fixed when the row is wired and copied into the lambda. The last arm is the 200 percent
    // row's and would also take any id added to the table without an arm here.
    const double factor = id == ActionId::E50PercentShare ? WebcollabNew::s_50PercentScale
        : id == ActionId::E100PercentShare                ? WebcollabNew::s_100PercentScale
                                                          : WebcollabNew::s_200PercentScale;
    WebcollabNew *webcollab = m_Store.getWebCollab();
    if (!MenuRecipeTable::require(webcollab, "webCollab"))
        return;
    // webcollab is also the context object, so Qt drops the connection when it is destroyed and
    // the plain pointer in the lambda is not used after that.
    CONNECT(m_Row, &Menu::MenuItem::triggered, webcollab,
            [webcollab, factor] { webcollab->scale(factor); });
}

void CommunicationMenuWiring::connectShowAppWhenSharing(ActionId::Value)
{
    m_Row->setIsCheckable(true);
    WebcollabNew *webcollab = m_Store.getWebCollab();
    // The two directions complement each other: a click writes the setting, and the notifier
    // brings the check mark in line with shareOlvane, also when that changes elsewhere.
    followChecked(m_Row, notifier(webcollab, "shareOlvane", QMetaType::Bool, m_Row));
    CONNECT(m_Row, &Menu::MenuItem::triggered, (webcollab), &WebcollabNew::setShareOlvane);
}

// The participants' shares of a meeting on an external platform are not
// the client's to allow: the row is checkable but has no receiver.
void CommunicationMenuWiring::connectAllowParticipantShare(ActionId::Value)
{
    // Set before the early returns, so the row is checkable in each case, even when nothing gets
    // connected.
    m_Row->setIsCheckable(true);
    if (!MenuRecipeTable::require(m_Session, "m_Session"))
        return;
    Kelvo::Controllers::ShareHandler *handler = m_Session->getShareHandler();
    // Tested ahead of the requirement below, because this handler is an expected case and not a
    // failed precondition. A null handler passes this test and is stopped by the next one.
    if (qobject_cast<Kelvo::Controllers::CrossLaunchShareHandler *>(handler))
        return;
    auto *brisk = qobject_cast<Kelvo::Controllers::BriskHandler *>(handler);
    if (!MenuRecipeTable::require(brisk, "brisk"))
        return;
    followChecked(m_Row, notifier(brisk, "isParticipantShareEnabled", QMetaType::Bool, m_Row));
    CONNECT(m_Row, &Menu::MenuItem::triggered, brisk,
            &Kelvo::Controllers::BriskHandler::setEnabled);
}

// Outside a My Room session the UCaaS variant mutes participants in its
// own way: the rows are hidden there.
void CommunicationMenuWiring::connectParticipantMute(ActionId::Value id)
{
    const bool mute = id == ActionId::EMuteParticipant;
    if (!MenuRecipeTable::require(m_Session, "m_Session"))
        return;
    if (Kelvo::Setting::Settings::isUCaaSVariant() && !m_Session->isMyRoomSession()) {
        // The store is the voter, and no notifier revises its vote. As a single false vote hides a
        // row, this one keeps it hidden until the store votes otherwise or is gone.
        m_Row->getAggregator()->setVisibleBySender(false, &m_Store);
        return;
    }
    Actions::ParticipantMenuActions *actions = m_Store.m_ParticipantMenuActions;
    CommsSessionParticipant *participant = bindParticipant(actions);
    if (!participant)
        return;
    // Visible asks that no vote be false, so the participant has to be in the call, the user has
    // to own the session, and the muted state has to fit the row.
    voteVisible(m_Row, notifier(participant, "inCall", QMetaType::Bool, m_Row));
    voteVisible(m_Row, notifier(m_Session, "isSessionOwner", QMetaType::Bool, m_Row));
    PropertyNotifier *muted = notifier(participant, "muted", QMetaType::Bool, m_Row);
    // The same notifier votes in opposite directions: with muted true the mute row is hidden and
    // the unmute row may show, with muted false the reverse. Both rows can therefore share one
    // toggling slot.
    mute ? voteHidden(m_Row, muted) : voteVisible(m_Row, muted);
    CONNECT(m_Row, &Menu::MenuItem::triggered, actions,
            &Actions::ParticipantMenuActions::onParticipantMuteToggled);
}

// Marks the row with the participant it stands for and returns that participant, or null when the
// actions or the participant are missing. The dismiss, promote and demote slots take no arguments,
// so the row has to carry this before it can be clicked. Callers stop on null and connect nothing.
CommsSessionParticipant *
CommunicationMenuWiring::bindParticipant(const Actions::ParticipantMenuActions *actions)
{
    if (!MenuRecipeTable::require(actions, "m_ParticipantMenuActions"))
        return nullptr;
    CommsSessionParticipant *participant = m_Store.getParticipant();
    if (!MenuRecipeTable::require(participant, "participant"))
        return nullptr;
    Actions::ParticipantMenuActions::setParticipantIds(m_Row, {participant});
    return participant;
}

void CommunicationMenuWiring::connectPrivateChat(ActionId::Value)
{
    // Only the visibility is decided here; this recipe connects no receiver for the click.
    voteVisible(m_Row, notifier(m_Session, "isGroup", QMetaType::Bool, m_Row));
}

void CommunicationMenuWiring::connectModeration(ActionId::Value id)
{
    const bool dismiss = id == ActionId::EDismissParticipant;
    // Promoting and demoting need a session and are hidden in a My Room session. Dismissing is
    // offered there too, so it skips this block and checks the session later, where it needs it.
    if (!dismiss) {
        if (!MenuRecipeTable::require(m_Session, "m_Session"))
            return;
        if (m_Session->isMyRoomSession()) {
            m_Row->getAggregator()->setVisibleBySender(false, &m_Store);
            return;
        }
    }
    Actions::ParticipantMenuActions *actions = m_Store.m_ParticipantMenuActions;
    CommsSessionParticipant *participant = bindParticipant(actions);
    if (!participant)
        return;
    using PMA = Actions::ParticipantMenuActions;
    // The last arm is demote; the table lists just three ids for this recipe.
    void (PMA::*slot)() = dismiss             ? &PMA::dismissTriggered
        : id == ActionId::EPromoteToModerator ? &PMA::promoteTriggered
                                              : &PMA::demoteTriggered;
    // The session is tested again because a dismiss row arrives here without having passed the
    // requirement above. Without a session it takes the room form, which then stops at its own
    // check.
    if (dismiss && Kelvo::Setting::Settings::isUCaaSVariant() && m_Session
        && !m_Session->isMyRoomSession()) {
        // The call form: the session's owner dismisses participants of the call.
        voteVisible(m_Row, notifier(m_Session, "isSessionOwner", QMetaType::Bool, m_Row));
        voteVisible(m_Row, notifier(participant, "inCall", QMetaType::Bool, m_Row));
        // This vote concerns enabled, unlike the two above: the row can be visible and still be
        // greyed out while callHalfId does not vote for it.
        voteEnabled(m_Row,
                    new PropertyNotifier11(participant, "callHalfId", QMetaType::QString, m_Row));
    } else {
        PropertyNotifier *chat = notifier(m_Session, "chat", QMetaType::QObjectStar, m_Row);
        auto *chatId = new PropertyNotifier(chat, "chatId", QMetaType::QString);
        auto *roomJid = new Kelvo::Utils::PropertySetter(m_Row, "roomJid", QString(), false);
        // The room's id reaches the row's roomJid property through a notifier instead of a single
        // copy, so it follows the session when its chat changes.
        roomJid->setNotifier(chatId);
        if (dismiss) {
            if (!MenuRecipeTable::require(m_Session, "m_Session"))
                return;
            // Guarded: a share that goes reads as gone, never as a dangling object.
            if (QObject *webcollab = m_Session->getWebCollab())
                m_Row->setProperty("webcollab", QVariant::fromValue(QPointer<QObject>(webcollab)));
        }
        // The same chat notifier is passed on, so the own affiliation is read from the chat whose
        // id the row carries.
        voteAffiliations(id, participant, chat);
    }
    CONNECT(m_Row, &Menu::MenuItem::triggered, actions, slot);
}

// The user's own affiliation, the participant's state and the
// participant's affiliation decide whether the row shows.
void CommunicationMenuWiring::voteAffiliations(ActionId::Value id,
                                               CommsSessionParticipant *participant,
                                               PropertyNotifier *chat)
{
    const bool dismiss = id == ActionId::EDismissParticipant;
    auto *own = new PropertyNotifier11(chat, "ownAffiliation", QMetaType::Int);
    // Dismissing needs an own affiliation above Pending, whereas promoting and demoting need
    // exactly Owner. This is the first condition; how the user ranks against the participant is
    // tested further down.
    own->setGetAsBool([own, dismiss] {
        return dismiss ? own->getAsInt() > CommsSessionParticipant::Pending
                       : own->getAsInt() == CommsSessionParticipant::Owner;
    });
    voteVisible(m_Row, own);
    const Kelvo::Configuration::Config *config = m_Session ? m_Session->getConfig() : nullptr;
    // The state votes only when a configuration exists and the option is off. Otherwise no voter
    // is created, and the state has no influence on the row.
    if (config && !config->value(ConfigItem::ParticipantsInAnyState).toBool())
        voteVisible(m_Row,
                    converting(participant, "state", m_Row, [](const PropertyNotifier11 *state) {
                        // Tests the lowest bit alone: a state of 3 gives 1 and lets the row show,
                        // a state of 2 gives 0 and hides it.
                        return (state->getAsInt() & 1) != 0;
                    }));
    // The test below belongs to the affiliation notifier but reads this one, which may be
    // destroyed earlier. A null guard then counts as "may not dismiss".
    QPointer<PropertyNotifier11> ownGuard = own;
    PropertyNotifier11 *affiliation = converting(
        participant, "chatAffiliation", m_Row, [id, ownGuard](const PropertyNotifier11 *notifier) {
            // Kept as a variant because an unset value also converts to 0; isValid tells a missing
            // affiliation from a real one.
            const QVariant value = notifier->getAsVariant();
            const auto affiliation
                = static_cast<CommsSessionParticipant::ChatAffiliation>(value.toInt());
            const bool pending = CommsSessionParticipant::isPendingOrGuestPending(affiliation);
            switch (id) {
            case ActionId::EDismissParticipant:
                // Strictly lower: a participant whose affiliation equals the user's own cannot be
                // dismissed, and one with a pending affiliation is left out whatever its rank.
                return value.isValid() && ownGuard && !pending
                    && affiliation < ownGuard->getAsInt();
            case ActionId::EPromoteToModerator:
                // Offered just below Moderator, so participants who are moderators already or rank
                // higher do not get the row.
                return value.isValid() && !pending
                    && affiliation < CommsSessionParticipant::Moderator;
            default:
                // Exact equality: a participant ranked above Moderator is not offered for
                // demotion.
                return affiliation == CommsSessionParticipant::Moderator;
            }
        });
    voteVisible(m_Row, affiliation);
    // The promote and demote tests do not read the own affiliation, so a change of it cannot alter
    // the participant's vote and needs no connection.
    if (!dismiss)
        return;
    // A change of the own affiliation decides the participant's vote anew.
    QPointer<AggregationEnabler> enabler = m_Row->getAggregator();
    // When an owner becomes a moderator, a participant who is a moderator is no longer lower, yet
    // the participant's own notifier has nothing to report. This connection repeats the test and
    // replaces the vote under the same voter. With affiliation as the context object, it ends when
    // that notifier does.
    CONNECT(own, qOverload<bool>(&PropertyNotifier::changed), affiliation, [enabler, affiliation] {
        if (enabler)
            enabler->setVisibleBySender(affiliation->getAsBool(), affiliation);
    });
}

} // namespace Utils
