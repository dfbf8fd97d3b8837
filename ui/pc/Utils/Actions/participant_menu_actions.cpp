// The participant popups: which rows a participant, a selection of
// participants or the user's own entry gets, and what each row carries for
// the slots that act on it.
#include "participant_menu_actions.h"

#include "Providers/menu_action_provider.h"
#include "Utils/ContextMenus/actions_helper.h"
#include "Utils/Core/checked_connect.h"
#include "Utils/Services/client_services.h"

#include <kelvo/actions/action.h>
#include <kelvo/actions/provider.h>
#include <kelvo/configuration/config.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/controllers/brisk_handler.h>
#include <kelvo/controllers/chat_interface.h>
#include <kelvo/controllers/communication_session.h>
#include <kelvo/data/comms_session_participant.h>
#include <kelvo/models/comms_session_participants.h>
#include <kelvo/services/xmpp/xmpp_moderated_my_room_handler.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/setting/settings.h>
#include <kelvo/webcollab/webcollab_new.h>
#include <quor/checks.h>

#include <QtCore/QCoreApplication>
#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>

namespace Utils {
namespace Actions {

namespace {

using Kelvo::Configuration::ConfigItem;
using Kelvo::Data::CommsSessionParticipant;

// Where "Configure My Room" opens the settings: page Advanced, section
// Credentials, the My Room dial-in number.
constexpr int ConfigureMyRoomPage = 7;
constexpr int ConfigureMyRoomSection = 23;
constexpr int ConfigureMyRoomItem = 151;

// A separator unless the menu is empty or ends with one.
void addSeparatorOnce(QMenu *menu)
{
    // An empty menu gets no leading line, and two calls in a row leave one separator, so callers
    // can close a section without knowing whether it added rows.
    const QList<QAction *> actions = menu->actions();
    if (!actions.isEmpty() && !actions.last()->isSeparator())
        menu->addSeparator();
}

// Relies on the numeric order of the affiliations, as does the comparison of own and other
// standing in createParticipantMenu. A new value has to keep that order.
bool isModerator(int affiliation)
{
    return affiliation >= CommsSessionParticipant::Moderator;
}

} // namespace

// Only stores its collaborators; rows are connected as they are built. Session manager, provider
// and services may be null, in which case the rows that need them are left out.
ParticipantMenuActions::ParticipantMenuActions(Kelvo::Controllers::CommunicationSession *session,
                                               QObject *parent,
                                               Kelvo::Sessions::SessionManagerBase *sessionManager,
                                               Kelvo::Actions::Provider *provider,
                                               ClientServices *services)
    : QObject(parent)
    , m_Session(session)
    , m_SessionManager(sessionManager)
    , m_ActionsProvider(provider)
    , m_Services(services)
{ }

ClientServices *ParticipantMenuActions::services() const
{
    return m_Services;
}

// Stores ids as strings instead of pointers, so a row that outlives a participant holds nothing
// dangling. Null entries are skipped, and an empty list still sets the property.
void ParticipantMenuActions::setParticipantIds(
    QObject *object, const QList<Kelvo::Data::CommsSessionParticipant *> &participants)
{
    CHECK_RETURN(object);
    QStringList ids;
    for (const Participant *participant : participants)
        if (participant)
            ids.append(QString::number(participant->getId()));
    object->setProperty(KParticipantIds, ids);
}

// Returns a new menu without a parent, which the caller has to own, or null without a session. The
// rows are built first and stamped with participants and room at the end, so a row added before
// that loop needs no stamping of its own.
QMenu *ParticipantMenuActions::createParticipantMenu(Session *session,
                                                     const QList<Participant *> &participants)
{
    if (!session)
        return nullptr;
    auto *menu = new QMenu;
    const int own = ownAffiliation(session);
    const bool myRoom = session->isMyRoomSession();
    const Kelvo::Controllers::ChatInterface *chat = session->getChatInterface();
    // The session's chat decides whether its mute state is the room's; the
    // chats of this library leave muting to the room.
    const bool muteRows = !chat || session->isLiveMeetingSession();
    // One real participant gets rows that depend on that person's standing and contact. An empty
    // list or a single null entry falls through to the selection branch.
    if (participants.size() == 1 && participants.first()) {
        Participant *participant = participants.first();
        const int affiliation = participant->getChatAffiliation();
        const bool pending
            = Participant::isPendingOrGuestPending(participant->getChatAffiliation());
        // A moderator can act only on someone of strictly lower standing, so two participants of
        // equal affiliation get no dismiss or mute row for each other.
        if (isModerator(own) && own > affiliation) {
            // Pending participants are not dismissed from here. The others must be in the chat or
            // the call, unless the session is a live meeting.
            if (!pending
                && (participant->inChat() || participant->inCall()
                    || session->isLiveMeetingSession()))
                addDismissAction(session, menu, false);
            if (muteRows)
                addCallSpecificActions(menu, participant);
        }
        addModeratorAction(session, menu, participant, own);
        // Someone who declined or is a pending guest gets no contact rows. In a live meeting these
        // rows appear in the UCaaS variant only.
        const bool contactRows = affiliation != Participant::Declined
            && affiliation != Participant::GuestPending
            && (Kelvo::Setting::Settings::isUCaaSVariant() || !session->isLiveMeetingSession());
        if (contactRows && participant->getContact()) {
            addPrivateChatAction(menu, participant->getContact(), myRoom);
            if (session->isGroup())
                addProfileActions(menu, participant->getContact());
        }
        // The mute row's lambdas hold a pointer to the participant, so the menu must not outlive
        // it for long. deleteLater lets a menu that is open finish its current event first.
        CONNECT(participant, &QObject::destroyed, menu, &QObject::deleteLater);
    } else {
        // In a UCaaS group call a user who is not a moderator gets these rows as well. The
        // standing of the chosen participants is not compared here, unlike in the single case.
        if (isModerator(own) || isUCaaSGroupCall(session)) {
            addDismissAction(session, menu, false);
            if (muteRows)
                addMuteActions(menu, participants, false, myRoom);
            menu->addSeparator();
        }
        // The row is shown even when no chat is active, but then it is disabled.
        if (!session->isLiveMeetingSession()) {
            QAction *groupChat = addRow(menu, tr("Private Group Chat"),
                                        &ParticipantMenuActions::privateGroupChatTriggered);
            groupChat->setEnabled(session->chatActive());
        }
    }
    const QString room = roomJidOf(session);
    // Goes over all actions in the menu, including those from the core library. A room set earlier
    // by addDismissAction is kept, since an unset dynamic property reads as an invalid QVariant.
    // Without a room the property stays unset.
    for (QAction *action : menu->actions()) {
        if (!room.isEmpty() && !action->property(KRoomJid).isValid())
            action->setProperty(KRoomJid, room);
        setParticipantIds(action, participants);
    }
    return menu;
}

// Appends to a menu the caller owns, and both arguments must be non-null. Rows come in sections:
// conference lock, My Room settings, muting and dismissing, attendee list, sharing. Unlike
// createParticipantMenu it stamps no participant ids, because these rows concern the whole
// session.
void ParticipantMenuActions::addOwnParticipantMenuActions(QMenu *menu, Session *session,
                                                          bool pendingGuests)
{
    CHECK_RETURN(menu);
    CHECK_RETURN(session);
    if (configured(ConfigItem::ConferenceModeratorControls)
        && session->isMeetMeConferenceStarted()) {
        // Only the step that changes the present state is offered. The row is chosen when the menu
        // is built and does not follow a later lock or unlock.
        if (session->isMeetMeConferenceLocked())
            addRow(menu, tr("Unlock Audio Conference"),
                   &ParticipantMenuActions::unlockConferenceTriggered);
        else
            addRow(menu, tr("Lock Audio Conference"),
                   &ParticipantMenuActions::lockConferenceTriggered);
        menu->addSeparator();
    }
    if (session->isMyRoomSession()) {
        Kelvo::Services::Xmpp::XmppModeratedMyRoomHandler *rooms
            = m_SessionManager ? m_SessionManager->myRoomHandler() : nullptr;
        if (rooms && rooms->isModeratedRoomFeatureEnabled())
            addModeratedRoomLockActions(menu);
        if (pendingGuests)
            addPendingGuestParticipantActions(session, menu);
        addConfigureMyRoom(menu);
        addSeparatorOnce(menu);
    }
    if (configured(ConfigItem::ConferenceModeratorControls)) {
        const bool muteRows = !session->getChatInterface() || session->isLiveMeetingSession();
        // The full participant list is passed with the all flag set, so addMuteActions offers Mute
        // All and Unmute All, and only if someone is in the call.
        if (muteRows && session->getParticipants())
            addMuteActions(menu, session->getParticipants()->participants().toList(), true,
                           session->isMyRoomSession());
        addSeparatorOnce(menu);
        // With nobody else in the session there is no one to dismiss, so the row is left out.
        if (!othersThanSelf().isEmpty())
            addDismissAction(session, menu, true);
    }
    if (session->isMyRoomSession())
        addRow(menu, tr("Copy Recent Attendee List"),
               &ParticipantMenuActions::copyAttendeesTriggered);
    addSharePermission(session, menu);
}

// The row is a child of the menu while its slot runs on this object. Slots take no arguments, so
// whatever a row has to tell its slot is put on the returned action as a property.
QAction *ParticipantMenuActions::addRow(QMenu *menu, const QString &text,
                                        void (ParticipantMenuActions::*slot)())
{
    QAction *action = menu->addAction(text);
    action->setShortcut(QKeySequence());
    CONNECT(action, &QAction::triggered, this, slot);
    return action;
}

// Adds a core library action to the menu. Without a provider, a core action or a created QAction
// nothing is added. An empty text keeps the label the helper gave.
void ParticipantMenuActions::addActionById(int id, QMenu *menu, const QString &text, bool separator)
{
    Kelvo::Actions::Action *core = m_ActionsProvider
        ? m_ActionsProvider->getActionById(static_cast<Kelvo::Actions::Action::Id>(id))
        : nullptr;
    if (!core)
        return;
    ActionsHelper helper(nullptr, nullptr);
    QAction *action = helper.createAction(core, m_ActionsProvider, menu, ActionsHelper::EContact);
    if (!action)
        return;
    // Placed after the checks, so a missing action does not leave a separator behind.
    if (separator)
        menu->addSeparator();
    if (!text.isEmpty())
        action->setText(text);
    menu->addAction(action);
}

// Rooms and group calls dismiss from everything; otherwise from the chat
// and, while one runs, the share.
void ParticipantMenuActions::addDismissAction(Session *session, QMenu *menu, bool dismissAll)
{
    // A one-to-one session has no one to dismiss from a group, so it gets no row.
    if (!session->isGroup())
        return;
    const bool room = session->isLiveMeetingSession() || session->isMyRoomSession()
        || isUCaaSGroupCall(session);
    // The label names what the person is removed from. In a plain group with an active share,
    // dismissAll gives "Dismiss All from Chat and Share"; in a room the same flag gives "Dismiss
    // All Participants".
    QString text;
    if (room)
        text = dismissAll ? tr("Dismiss All Participants") : tr("Dismiss");
    else if (session->webCollabActive())
        text = dismissAll ? tr("Dismiss All from Chat and Share")
                          : tr("Dismiss from Chat and Share");
    else if (session->getChat())
        text = dismissAll ? tr("Dismiss All from Chat") : tr("Dismiss from Chat");
    // A plain group with neither share nor chat has matched no label, and so there is no row.
    if (text.isEmpty())
        return;
    QAction *action = addRow(menu, text, &ParticipantMenuActions::dismissTriggered);
    // Held as a QPointer, so a row that outlives the share reads null instead of a dangling
    // pointer.
    if (session->webCollabActive() && session->getWebCollab())
        action->setProperty(KWebcollab,
                            QVariant::fromValue(QPointer<QObject>(session->getWebCollab())));
    action->setProperty(KDismissAll, dismissAll);
    const QString jid = roomJidOf(session);
    if (!jid.isEmpty())
        action->setProperty(KRoomJid, jid);
    // Outside rooms dismissing goes through the chat. A group that has only a share therefore
    // shows the row disabled.
    action->setEnabled(room || session->getChat());
}

void ParticipantMenuActions::addMuteActions(QMenu *menu, const QList<Participant *> &participants,
                                            bool all, bool myRoom)
{
    // One participant in the call is enough to show the rows for the whole selection.
    if (!configured(ConfigItem::ConferenceModeratorControls) || !hasParticipantInCall(participants))
        return;
    // A selection can mix muted and unmuted people, so both rows are offered instead of one that
    // toggles.
    if (!all) {
        addRow(menu, tr("Mute"), &ParticipantMenuActions::muteTriggered);
        addRow(menu, tr("Unmute"), &ParticipantMenuActions::unmuteTriggered);
        return;
    }
    // In the UCaaS variant the rows for everyone exist in My Room sessions only. Mute and Unmute
    // for a selection have returned before this test.
    if (Kelvo::Setting::Settings::isUCaaSVariant() && !myRoom)
        return;
    addRow(menu, tr("Mute All"), &ParticipantMenuActions::muteAllTriggered);
    addRow(menu, tr("Unmute All"), &ParticipantMenuActions::unmuteAllTriggered);
}

// The row's text follows the participant's mute state while the menu is
// open; the row goes when the participant leaves the call.
void ParticipantMenuActions::addCallSpecificActions(QMenu *menu, Participant *participant)
{
    if (!configured(ConfigItem::ConferenceModeratorControls) || !participant->inCall())
        return;
    // One slot serves both labels, so the row toggles whatever the state is when it is chosen.
    QAction *action = addRow(menu, participant->muted() ? tr("Unmute") : tr("Mute"),
                             &ParticipantMenuActions::onParticipantMuteToggled);
    // The row is the context object, so the connection ends with it, and the captured pointer is
    // not used after the row is gone.
    CONNECT(participant, &Participant::callStateChanged, action, [action, participant] {
        action->setText(participant->muted() ? tr("Unmute") : tr("Mute"));
    });
    // The row is removed from within a signal it is connected to, hence deleteLater. Once deleted,
    // the action disappears from the menu by itself.
    CONNECT(participant, &Participant::stateChanged, action, [action, participant] {
        if (!participant->inCall())
            action->deleteLater();
    });
}

void ParticipantMenuActions::addModeratorAction(Session *session, QMenu *menu,
                                                Participant *participant, int ownAffiliation)
{
    const int affiliation = participant->getChatAffiliation();
    // Only an Owner may change someone's role, and only in a project room chat the other person
    // has joined. Pending participants and those ranked above Moderator are excluded, so another
    // Owner cannot be demoted here if that value is higher.
    if (!configured(ConfigItem::ProjectRooms) || !participant->inChat()
        || session->isMyRoomSession() || ownAffiliation != Participant::Owner
        || Participant::isPendingOrGuestPending(participant->getChatAffiliation())
        || affiliation > Participant::Moderator)
        return;
    // Once the checks above have passed, a Moderator can only be demoted, and someone of lower
    // standing only promoted.
    QAction *action = affiliation == Participant::Moderator
        ? addRow(menu, tr("Demote from Moderator"), &ParticipantMenuActions::demoteTriggered)
        : addRow(menu, tr("Promote to Moderator"), &ParticipantMenuActions::promoteTriggered);
    action->setEnabled(session->getChat());
}

// The action source is set in every session; "Private Chat" shows in rooms only.
void ParticipantMenuActions::addPrivateChatAction(QMenu *menu, Kelvo::Contacts::IContact *contact,
                                                  bool myRoom)
{
    if (m_ActionsProvider)
        m_ActionsProvider->setActionSource(contact);
    if (myRoom)
        addActionById(Kelvo::Actions::Action::Chat, menu, tr("Private Chat"), true);
}

void ParticipantMenuActions::addProfileActions(QMenu *menu, Kelvo::Contacts::IContact *contact)
{
    // Set ahead of the AddContact lookup below, because that action's enabled state decides
    // whether a row is added.
    if (m_ActionsProvider)
        m_ActionsProvider->setActionSource(contact);
    using Mode = Kelvo::Utils::ContactCardModes;
    // View, Add and Edit share one slot and differ only in KContactCardMode, so a row without that
    // property would not say which card to open.
    if (!contact->isAnonymous())
        addRow(menu, tr("View Profile"), &ParticipantMenuActions::participantProfileTriggered)
            ->setProperty(KContactCardMode, int(Mode::ViewMode));
    // A temporary contact or a search result is not in the contact list yet, so it can get an Add
    // row and never an Edit row. A named, saved contact gets View and Edit.
    if (contact->isTemporary() || contact->isSearchResult()) {
        const Kelvo::Actions::Action *add = m_ActionsProvider
            ? m_ActionsProvider->getActionById(Kelvo::Actions::Action::AddContact)
            : nullptr;
        if (add && add->isEnabled() && !contact->isAnonymous())
            addRow(menu, tr("Add to Contacts"),
                   &ParticipantMenuActions::participantProfileTriggered)
                ->setProperty(KContactCardMode, int(Mode::AddMode));
        return;
    }
    addRow(menu, tr("Edit Profile"), &ParticipantMenuActions::participantProfileTriggered)
        ->setProperty(KContactCardMode, int(Mode::EditMode));
}

// The three approval choices are the application's; each is connected once.
void ParticipantMenuActions::addModeratedRoomLockActions(QMenu *menu)
{
    // These actions belong to the provider and are shared by the menus they appear in; adding them
    // to a menu does not transfer ownership. Both the provider and the room handler are needed, or
    // no row is added.
    Providers::MenuActionProvider *provider
        = m_Services ? m_Services->menuActionProvider() : nullptr;
    Kelvo::Services::Xmpp::XmppModeratedMyRoomHandler *rooms
        = m_SessionManager ? m_SessionManager->myRoomHandler() : nullptr;
    if (!provider || !rooms)
        return;
    using Id = Providers::MenuActionId;
    using Handler = Kelvo::Services::Xmpp::XmppModeratedMyRoomHandler;
    // Pairs each shared action with the handler method that applies it. triggered hands its
    // checked state to the bool parameter.
    const std::pair<Id::Value, void (Handler::*)(bool)> choices[]
        = {{Id::ActionModeratedRoomLockedForGuest, &Handler::setGuestJoinLocked},
           {Id::ActionModeratedRoomLockedForAll, &Handler::setAllJoinLocked},
           {Id::ActionModeratedRoomNotLocked, &Handler::setNoOneJoinLocked}};
    QList<QAction *> added;
    for (const auto &[id, slot] : choices) {
        // A choice the provider does not offer is skipped, and the others still appear.
        QAction *action = provider->getAction(id);
        if (!action)
            continue;
        action->setEnabled(true);
        action->setCheckable(true);
        menu->addAction(action);
        UNIQUE_CONNECT(action, &QAction::triggered, rooms, slot);
        added.append(action);
    }
    // Approval for all takes precedence over approval for guests: if both are reported, the
    // locked-for-all row is the one checked.
    const Id::Value checked = rooms->allRequiresApproval() ? Id::ActionModeratedRoomLockedForAll
        : rooms->guestRequiresApproval()                   ? Id::ActionModeratedRoomLockedForGuest
                                                           : Id::ActionModeratedRoomNotLocked;
    // Each row is set, not just the chosen one, because the shared actions still carry the marks
    // of an earlier menu. setChecked does not emit triggered, so the handler is not called by
    // this.
    for (QAction *action : added)
        action->setChecked(action == provider->getAction(checked));
}

void ParticipantMenuActions::addPendingGuestParticipantActions(Session *session, QMenu *menu)
{
    Providers::MenuActionProvider *provider
        = m_Services ? m_Services->menuActionProvider() : nullptr;
    // Only the owner of the room decides about waiting guests, so someone visiting another
    // person's room gets neither row.
    if (!session->isGroup() || !session->isOwnMyRoomSession() || !provider)
        return;
    addSeparatorOnce(menu);
    using Id = Providers::MenuActionId;
    if (QAction *accept = provider->getAction(Id::ActionAcceptAllPendingParticipants)) {
        menu->addAction(accept);
        // The provider's action is reused by later menus, so an ordinary connection would add up
        // and run the slot once per menu built. The chosen row calls this object's slot, and this
        // object's signal is in turn connected to the session.
        UNIQUE_CONNECT(accept, &QAction::triggered, this,
                       &ParticipantMenuActions::acceptAllPendingParticipantsTriggered);
        UNIQUE_CONNECT(this, &ParticipantMenuActions::acceptAllPendingParticipants, session,
                       &Session::handleAllPendingRequestsAccepted);
    }
    if (QAction *decline = provider->getAction(Id::ActionDeclineAllPendingParticipants)) {
        menu->addAction(decline);
        UNIQUE_CONNECT(decline, &QAction::triggered, this,
                       &ParticipantMenuActions::dismissAllPendingParticipantsTriggered);
        UNIQUE_CONNECT(this, &ParticipantMenuActions::dismissAllPendingParticipants, session,
                       &Session::handleAllPendingRequestsRejected);
    }
}

// The settings open at the room's dial-in number; the place is handed to
// the preferences action only when the row is chosen.
void ParticipantMenuActions::addConfigureMyRoom(QMenu *menu)
{
    // Needs the full client and audio calls. With automatic bridge detection or RoomsUseUlvo
    // switched on, the row is not offered.
    if (Kelvo::Setting::Settings::getRunMode() != Kelvo::Setting::Settings::FullClient
        || !configured(ConfigItem::AudioCalls) || configured(ConfigItem::ConferenceBridgeAutoDetect)
        || configured(ConfigItem::RoomsUseUlvo))
        return;
    ClientServices *services = m_Services;
    if (!services || !services->menuActionProvider())
        return;
    menu->addSeparator();
    QAction *configure = menu->addAction(tr("Configure My Room"));
    configure->setShortcut(QKeySequence());
    // The lambda uses services alone, which is also its context object. The row therefore works
    // without this object and is disconnected when services is destroyed.
    CONNECT(configure, &QAction::triggered, services, [services] {
        emit services->preferencesRequested(ConfigureMyRoomPage, ConfigureMyRoomSection,
                                            ConfigureMyRoomItem);
    });
}

void ParticipantMenuActions::addSharePermission(Session *session, QMenu *menu)
{
    // The cast gives null both when there is no share handler and when it is of another kind; in
    // either case the row is left out.
    auto *share = qobject_cast<Kelvo::Controllers::BriskHandler *>(session->getShareHandler());
    if (!configured(ConfigItem::XmppEnabled) || !configured(ConfigItem::ParticipantSharing)
        || !share)
        return;
    addSeparatorOnce(menu);
    QAction *allow = menu->addAction(tr("Allow Participant to Share"));
    allow->setShortcut(QKeySequence());
    allow->setCheckable(true);
    // The mark is read once, when the menu is built. Choosing the row flips it, and triggered
    // passes the new state to setEnabled.
    allow->setChecked(share->isParticipantShareEnabled());
    CONNECT(allow, &QAction::triggered, share, &Kelvo::Controllers::BriskHandler::setEnabled);
}

// The user's own standing: the chat's; in a live meeting, or in a room
// session without a chat, the own participant's.
int ParticipantMenuActions::ownAffiliation(const Session *session) const
{
    const Kelvo::Controllers::ChatInterface *chat = session->getChatInterface();
    const Kelvo::Models::CommsSessionParticipants *participants = session->getParticipants();
    const Participant *own = participants ? participants->getOwnParticipant() : nullptr;
    // A live meeting whose own participant is not known yet falls through to the chat's value.
    if (own && (session->isLiveMeetingSession() || !chat))
        return own->getChatAffiliation();
    // With neither a chat nor an own participant the result is NoAffiliation, so callers get a
    // value they can compare.
    return chat ? chat->getOwnAffiliation() : Participant::NoAffiliation;
}

// Reads the configuration of m_Session, not of the session passed to the menu methods. Without a
// session or a configuration each flag counts as off and its rows are left out.
bool ParticipantMenuActions::configured(int item) const
{
    const Kelvo::Configuration::Config *config = m_Session ? m_Session->getConfig() : nullptr;
    return config && config->value(item).toBool();
}

// Accepts a null session and then answers false. My Room sessions are excluded because callers
// treat them as rooms in their own right.
bool ParticipantMenuActions::isUCaaSGroupCall(const Session *session)
{
    return Kelvo::Setting::Settings::isUCaaSVariant() && session && session->isGroup()
        && !session->isMyRoomSession() && session->callActive();
}

// Null entries are ignored, and an empty list gives false, so no mute rows appear for it.
bool ParticipantMenuActions::hasParticipantInCall(const QList<Participant *> &participants)
{
    return std::any_of(participants.cbegin(), participants.cend(),
                       [](const Participant *p) { return p && p->inCall(); });
}

// A room session's room is its chat; a chat-only group names its chat's room.
QString ParticipantMenuActions::roomJidOf(const Session *session)
{
    // The chat's id wins whenever there is a chat, even in a room session. An empty result means
    // there is no room, and callers then leave KRoomJid unset. session must not be null.
    if (const Kelvo::Controllers::ChatInterface *chat = session->getChatInterface())
        return chat->getChatId();
    return session->isMyRoomSession() || session->isLiveMeetingSession() ? session->getAddress()
                                                                         : QString();
}

} // namespace Actions
} // namespace Utils
