/*
 * Builds a popup menu for each kind of item or button and sends it out through openMenu. Menus
 * about contacts, groups or communications first pass through prepareProvider, which sets the
 * filter and the source of the one shared actions provider; ActionsHelper then makes the menu from
 * it, and the row collaborators add theirs. Other menus are put together from rows that emit the
 * handler's own signals and from application actions. aboutToOpenMenu goes out before a menu is
 * built, and emitMenu comes last because it gives the menu away.
 */
#include "menu_handler.h"

#include "Providers/factory.h"
#include "Providers/menu_action_id.h"
#include "Providers/menu_action_provider.h"
#include "Utils/Actions/communications_window_menu_actions.h"
#include "Utils/ContextMenus/actions_helper.h"
#include "Utils/ContextMenus/chat_room_actions.h"
#include "Utils/Core/checked_connect.h"
#include "Utils/Presence/presence_helper.h"
#include "Utils/TextEditing/textfield_actions_handler.h"
#include "Utils/Windows/communications_window_manager.h"

#include <kelvo/actions/action.h>
#include <kelvo/actions/action_data.h>
#include <kelvo/actions/active_comms_source_composite.h>
#include <kelvo/actions/contact_source_composite.h>
#include <kelvo/actions/mixed_source_composite.h>
#include <kelvo/actions/provider.h>
#include <kelvo/actions/source_composite.h>
#include <kelvo/configuration/config.h>
#include <kelvo/contacts/contacts.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/contacts/i_group.h>
#include <kelvo/controllers/comms_session_controller.h>
#include <kelvo/controllers/communication_session.h>
#include <kelvo/presence/presence_data.h>
#include <kelvo/sessions/session_manager_base.h>
#include <quor/apache_logger.h>

#include <QtCore/QMetaEnum>
#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>

using Kelvo::Configuration::ConfigItem;

namespace Utils {

namespace {

using Kelvo::Actions::Action;
using Providers::MenuActionId;

// Configuration items the handler reads.

// Action types of the communications window's actions that have buttons.
const int s_TransferCallNew = 5;
const int s_AddParticipantsNew = 7;
const int s_CallPark = 8;

// A missing composite counts as an empty one.
bool holdsSources(const Kelvo::Actions::SourceComposite *composite)
{
    return composite && !composite->getSources().isEmpty();
}

} // namespace

// Members are initialised in the order of their declaration in the class, not of this list. The
// row collaborators are declared last because they take m_ActionsProvider, m_ContactsManager and
// m_CommsController, which must be set by then. The session and the factory may be null; what
// derives from them is then null too.
MenuHandler::MenuHandler(Kelvo::Sessions::SessionManagerBase *session,
                         Providers::Factory *providersFactory,
                         Providers::MenuActionProvider *menuActionProvider,
                         const Kelvo::Configuration::Config *configuration,
                         Kelvo::Actions::SourceComposite *activeCommsSource,
                         Kelvo::Actions::SourceComposite *contactsSource,
                         ChatRoomActions *chatRoomActions,
                         CommunicationsWindowManager *commsWindowManager, QObject *parent)
    : QObject(parent)
    , m_Session(session)
    , m_ActionsProvider(
          providersFactory ? providersFactory->createActionsProvider(this, true, nullptr) : nullptr)
    , m_ContactsManager(session ? session->contactsManager() : nullptr)
    , m_ProvidersFactory(providersFactory)
    , m_CommsController(session ? session->commsSessionController() : nullptr)
    , m_Configuration(configuration)
    , m_ContactsSource(contactsSource)
    , m_ActiveCommsSource(activeCommsSource)
    , m_TextFieldActionsHandler(new TextFieldActionsHandler(this))
    , m_ChatRoomActions(chatRoomActions)
    , m_MenuActionProvider(menuActionProvider)
    , m_CommsWindowManager(commsWindowManager)
    , m_ActiveCommsRows(commsWindowManager, providersFactory, configuration)
    , m_RoomRows(session, m_ActionsProvider, m_CommsController, configuration)
    , m_ContactRows(*this, m_ContactsManager, providersFactory)
    , m_HistoryRows(*this)
{ }

// The member is a QPointer, so this returns null once the session is destroyed. The same holds for
// the other getters here that return a QPointer member.
Kelvo::Sessions::SessionManagerBase *MenuHandler::getSessionManager() const
{
    return m_Session;
}

Providers::Factory *MenuHandler::getProvidersFactory() const
{
    return m_ProvidersFactory;
}

Kelvo::Contacts::Contacts *MenuHandler::getContactsManager() const
{
    return m_ContactsManager;
}

Kelvo::Actions::SourceComposite *MenuHandler::getContactsSource() const
{
    return m_ContactsSource;
}

Kelvo::Actions::SourceComposite *MenuHandler::getActiveCommsSource() const
{
    return m_ActiveCommsSource;
}

Providers::MenuActionProvider *MenuHandler::getMenuActionProvider() const
{
    return m_MenuActionProvider;
}

// Created by the constructor as a child of this handler, which therefore owns it.
TextFieldActionsHandler *MenuHandler::getTextFieldActionsHandler() const
{
    return m_TextFieldActionsHandler;
}

// An id outside the application's commands names no action.
void MenuHandler::setActionChecked(int id, bool checked)
{
    // valueToKey gives null for a number that is not in the enum, so the cast below is made only
    // for a real id.
    const bool known = QMetaEnum::fromType<MenuActionId::Value>().valueToKey(id);
    QAction *action = known && m_MenuActionProvider
        ? m_MenuActionProvider->getAction(static_cast<MenuActionId::Value>(id))
        : nullptr;
    if (!action)
        return;
    // Comes first because a checked state has no effect on an action that is not checkable.
    action->setCheckable(true);
    action->setChecked(checked);
}

// The provider offers only these, in this order.
void MenuHandler::setAcceptedActions(bool activeComms)
{
    if (!m_ActionsProvider)
        return;
    // Fifteen ids are common to both kinds of menu. Active communications add Webcollab, which
    // makes 16; contacts add the 11 ids of the other branch, which makes 26.
    QList<Action::Id> ids{Action::Call,           Action::Chat,
                          Action::VideoCall,      Action::VCardContact,
                          Action::EditContact,    Action::AddContact,
                          Action::EndAllCalls,    Action::EndAllChats,
                          Action::JoinRoom,       Action::AddParticipantsTo,
                          Action::CallTransferTo, Action::ViewPlexa,
                          Action::HidePlexa,      Action::ShowContactUrl};
    ids.append(Action::InviteToMyRoom);
    if (activeComms)
        ids.append(Action::Webcollab);
    else
        ids << Action::JaskCall << Action::JoinHangout << Action::CopyPhoneNumber << Action::Email
            << Action::SetFavorite << Action::RemoveFavorite << Action::Subscribe
            << Action::Unsubscribe << Action::DeleteContact << Action::AnswerCall
            << Action::AnswerJaskCall;
    m_ActionsProvider->setAcceptedActions(ids, false);
    // This runs for nearly every menu. With a plain connection, each opening would add one more
    // commActionTriggered for a single choice.
    UNIQUE_CONNECT(m_ActionsProvider, &Kelvo::Actions::Provider::actionTriggered, this,
                   &MenuHandler::commActionTriggered);
}

// The provider is shared by the popups, so a menu made from it without this step would still act
// on the source of an earlier menu.
void MenuHandler::prepareProvider(Kelvo::Actions::Source *source, bool activeComms)
{
    emit aboutToOpenMenu();
    setAcceptedActions(activeComms);
    if (m_ActionsProvider)
        m_ActionsProvider->setActionSource(source);
}

bool MenuHandler::isMixedSelection() const
{
    return holdsSources(m_ContactsSource) && holdsSources(m_ActiveCommsSource);
}

// Contacts and active communications together: the menu acts on both, and
// its source lives as long as the menu.
void MenuHandler::showMixedMenu()
{
    auto *contacts
        = qobject_cast<Kelvo::Actions::ContactSourceComposite *>(m_ContactsSource.data());
    auto *activeComms
        = qobject_cast<Kelvo::Actions::ActiveCommsSourceComposite *>(m_ActiveCommsSource.data());
    // A composite that is gone or of another class ends here, before aboutToOpenMenu is emitted,
    // and no menu opens.
    if (!contacts || !activeComms)
        return;
    auto *mixed
        = new Kelvo::Actions::MixedSourceComposite(m_Configuration, contacts, activeComms, this);
    prepareProvider(mixed, true);
    ActionsHelper helper(m_ContactsManager, m_CommsController, m_ProvidersFactory);
    QMenu *menu = helper.getMixedMenu(m_ActionsProvider, ActionsHelper::EMixed);
    // Either composite can lose a source while the menu is open; closing the menu then keeps its
    // rows from acting on something that no longer exists.
    CONNECT(contacts, &Kelvo::Actions::SourceComposite::sourceDestroyed, menu, &QMenu::close);
    CONNECT(activeComms, &Kelvo::Actions::SourceComposite::sourceDestroyed, menu, &QMenu::close);
    CONNECT(menu, &QObject::destroyed, mixed, &QObject::deleteLater);
    emitMenu(menu);
}

// The true is deleteOnClose: the receiver takes over the menu, so callers do this as their last
// step and do not use the menu afterwards.
void MenuHandler::emitMenu(QMenu *menu, const QPoint &pos)
{
    emit openMenu(menu, pos, true, nullptr);
}

// Without a configuration every item counts as off, so the rows that depend on one are left out.
bool MenuHandler::configured(int item) const
{
    return m_Configuration && m_Configuration->value(item).toBool();
}

// The row is connected straight to the given signal of the handler, so choosing it emits that
// signal with no slot in between.
QAction *MenuHandler::addOwnRow(QMenu *menu, const QString &text, void (MenuHandler::*signal)())
{
    QAction *action = menu->addAction(text);
    action->setShortcut(QKeySequence());
    CONNECT(action, &QAction::triggered, this, signal);
    return action;
}

// The menu does not take ownership of an action added this way: the provider's actions outlive the
// menu and can appear in several. Ids without an action are skipped.
void MenuHandler::addApplicationActions(QMenu *menu, const QList<int> &ids) const
{
    for (int id : ids) {
        if (QAction *action = m_MenuActionProvider
                ? m_MenuActionProvider->getAction(static_cast<MenuActionId::Value>(id))
                : nullptr)
            menu->addAction(action);
    }
}

void MenuHandler::showPopupMenu(bool forHistoryEntry, bool newComms, const QPoint &pos)
{
    // A history entry gets its own menu even while contacts and communications are both selected.
    if (!forHistoryEntry && isMixedSelection()) {
        showMixedMenu();
        return;
    }
    prepareProvider(m_ContactsSource, false);
    ActionsHelper helper(m_ContactsManager, m_CommsController, m_ProvidersFactory);
    // Marks the place of the contact part; it leaves the menu with its deletion.
    auto *placeholder = new QAction(nullptr);
    const int mode = forHistoryEntry ? ActionsHelper::EHistoryEntry : ActionsHelper::EContact;
    QMenu *menu = helper.getMenu(m_ActionsProvider, placeholder, mode, nullptr);
    if (!forHistoryEntry)
        m_ContactRows.add(m_ActionsProvider, menu, placeholder, mode);
    const QList<QAction *> rows = menu->actions();
    // Taken after the contact rows are in, so the history rows land above everything else. The
    // first row may be the placeholder itself.
    QAction *anchor = rows.isEmpty() ? placeholder : rows.constFirst();
    m_HistoryRows.add(m_ActionsProvider, menu, newComms, anchor);
    // Has to wait until the history rows are in, since the anchor may be this action. Qt takes a
    // deleted action out of its menu.
    delete placeholder;
    emitMenu(menu, pos);
}

void MenuHandler::showActiveCommsPopupMenu(bool moreButtonClicked, const QPoint &pos)
{
    // The more button leads to the menu of the active communications even when contacts are
    // selected as well.
    if (!moreButtonClicked && isMixedSelection()) {
        showMixedMenu();
        return;
    }
    prepareProvider(m_ActiveCommsSource, true);
    ActionsHelper helper(m_ContactsManager, m_CommsController, m_ProvidersFactory);
    int firstContactIndex = -1;
    QMenu *menu = helper.getMenu(m_ActionsProvider, nullptr, ActionsHelper::EActiveComms,
                                 &firstContactIndex);
    const QList<QObject *> sources
        = m_ActiveCommsSource ? m_ActiveCommsSource->getSources() : QList<QObject *>();
    // Window rows need exactly one source that is a session. With two communications selected this
    // is null, so the menu keeps the helper's rows alone and closes when a source is destroyed.
    auto *session = sources.size() == 1
        ? qobject_cast<Kelvo::Controllers::CommunicationSession *>(sources.constFirst())
        : nullptr;
    if (session)
        m_ActiveCommsRows.add(menu, session, moreButtonClicked, firstContactIndex);
    else if (m_ActiveCommsSource)
        CONNECT(m_ActiveCommsSource.data(), &Kelvo::Actions::SourceComposite::sourceDestroyed, menu,
                &QMenu::close);
    emitMenu(menu, pos);
}

void MenuHandler::popupGroupMenu(const QVariant &v)
{
    auto *group = qobject_cast<Kelvo::Contacts::IGroup *>(v.value<QObject *>());
    // System groups get no menu, with Favorites as the one exception. A value that holds no group
    // is ignored in the same way, before any signal goes out.
    if (!group || (group->isSystem() && group->getId() != Kelvo::Contacts::IGroup::Favorites))
        return;
    prepareProvider(group, false);
    ActionsHelper helper(m_ContactsManager, m_ProvidersFactory);
    emitMenu(helper.getGroupMenu(m_ActionsProvider));
}

void MenuHandler::openSearchFieldMenu()
{
    prepareProvider(m_ContactsSource, false);
    ActionsHelper helper(m_ContactsManager, m_ProvidersFactory);
    QMenu *menu
        = helper.getMenu(m_ActionsProvider, nullptr, ActionsHelper::ECommunicationOnly, nullptr);
    // The communication actions of the selected contacts come first, then the text field's own
    // actions below the separator.
    menu->addSeparator();
    menu->addActions(m_TextFieldActionsHandler->getActions(menu, false));
    emitMenu(menu);
}

void MenuHandler::showContactsMenu()
{
    emit aboutToOpenMenu();
    setAcceptedActions(false);
    // Without the provider an empty menu is still sent, so that openMenu follows aboutToOpenMenu.
    QMenu *menu = m_MenuActionProvider ? m_MenuActionProvider->getSortContactsMenu(nullptr, nullptr)
                                       : new QMenu;
    emitMenu(menu);
}

// "Mark All as Viewed" heads the menu only when it has more than one row to
// mark.
void MenuHandler::showCallHistoryMenu()
{
    emit aboutToOpenMenu();
    setAcceptedActions(false);
    auto *menu = new QMenu;
    addOwnRow(menu, tr("Mark Calls as Viewed"), &MenuHandler::clearMissedCalls);
    if (configured(ConfigItem::VisualVoiceMail))
        addOwnRow(menu, tr("Mark Voicemails as Viewed"), &MenuHandler::clearUnreadVoiceMails);
    if (menu->actions().size() > 1) {
        QAction *first = menu->actions().constFirst();
        QAction *all = addOwnRow(menu, tr("Mark All as Viewed"),
                                 &MenuHandler::clearMissedCallsAndVoiceMails);
        // The row was appended last, and inserting an action that the menu already holds moves it.
        // With voicemail configured, Calls, Voicemails, All becomes All, separator, Calls,
        // Voicemails. Without it there is one row and this step is skipped.
        menu->insertAction(first, all);
        menu->insertSeparator(first);
    }
    emitMenu(menu);
}

void MenuHandler::showChatHistoryMenu()
{
    emit aboutToOpenMenu();
    setAcceptedActions(false);
    auto *menu = new QMenu;
    // With chat switched off the menu goes out empty.
    if (configured(ConfigItem::Chat))
        addOwnRow(menu, tr("Mark All as Read"), &MenuHandler::clearMissedChats);
    emitMenu(menu);
}

void MenuHandler::showOwnContactMenu(bool showAvailabilityMenu)
{
    emit aboutToOpenMenu();
    setAcceptedActions(false);
    auto *menu = new QMenu;
    PresenceHelper *presenceHelper
        = m_ProvidersFactory ? m_ProvidersFactory->getPresenceHelper() : nullptr;
    if (showAvailabilityMenu && presenceHelper && presenceHelper->getAvailabilityMenu()) {
        // Adding a submenu does not transfer its ownership, so the availability menu survives the
        // deletion of this one.
        menu->addMenu(presenceHelper->getAvailabilityMenu());
        menu->addSeparator();
    }
    QAction *change
        = addOwnRow(menu, tr("Change Profile Photo"), &MenuHandler::changeAvatarTriggered);
    QAction *clear = addOwnRow(menu, tr("Clear Profile Photo"), &MenuHandler::clearAvatarTriggered);
    const Kelvo::Contacts::IContact *own
        = m_ContactsManager ? m_ContactsManager->getContact(0) : nullptr;
    const Kelvo::Presence::PresenceData *presence = own ? own->getPresence() : nullptr;
    // Only a known presence that is not online counts as offline. Without an own contact or its
    // presence, both photo rows stay enabled.
    const bool offline = presence && !presence->online();
    change->setEnabled(!offline);
    clear->setEnabled(!offline);
    emitMenu(menu);
}

// The contact's actions come from a source of that one contact, which lives
// as long as the menu.
void MenuHandler::showBlfContactMenu(QObject *contact)
{
    auto *blfContact = qobject_cast<Kelvo::Contacts::IContact *>(contact);
    // An object that is no contact gives a source with an empty list, not a null source, so the
    // steps below need no special case.
    auto *source = new Kelvo::Actions::ContactSourceComposite(
        blfContact ? QList<QObject *>{blfContact} : QList<QObject *>(), this);
    prepareProvider(source, false);
    // A choice in this menu goes out as menuActionTriggered, which also carries the source, in
    // addition to the commActionTriggered that prepareProvider connected.
    if (m_ActionsProvider)
        UNIQUE_CONNECT(m_ActionsProvider, &Kelvo::Actions::Provider::actionTriggered, this,
                       &MenuHandler::menuActionTriggered);
    ActionsHelper helper(m_ContactsManager, m_CommsController, m_ProvidersFactory);
    QMenu *menu = helper.getMenu(m_ActionsProvider, nullptr, ActionsHelper::EBlfContact, nullptr);
    CONNECT(menu, &QObject::destroyed, source, &QObject::deleteLater);
    emitMenu(menu);
}

void MenuHandler::showNewTabButtonMenu()
{
    emit aboutToOpenMenu();
    auto *menu = new QMenu;
    // A new chat needs both settings; the contact and group rows below do not depend on the
    // configuration.
    if (configured(ConfigItem::Chat) && configured(ConfigItem::GroupMessaging))
        addOwnRow(menu, tr("New Chat"), &MenuHandler::newChatTriggered);
    CONNECT(menu->addAction(tr("New Contact")), &QAction::triggered, this,
            &MenuHandler::newContactTriggered);
    CONNECT(menu->addAction(tr("New Group")), &QAction::triggered, this,
            &MenuHandler::addGroupTriggered);
    QAction *invitation = m_MenuActionProvider
        ? m_MenuActionProvider->getAction(MenuActionId::ActionNewMyRoomInvitation)
        : nullptr;
    if (invitation && invitation->isVisible()) {
        // A row of its own stands in for the application action, so it can have another text and
        // no shortcut. Choosing it triggers the real action, which keeps the behaviour in one
        // place.
        QAction *row = menu->addAction(tr("New My Room Invitation"));
        row->setShortcut(QKeySequence());
        CONNECT(row, &QAction::triggered, invitation, &QAction::trigger);
    }
    emitMenu(menu);
}

// The simulated session is never a cross-launch meeting, so the first row
// always joins the user's own room.
void MenuHandler::showMyRoomMenu(bool forLeftPaneIcon)
{
    emit aboutToOpenMenu();
    setAcceptedActions(false);
    auto *menu = new QMenu;
    // Either setting is enough for the room rows. With both off the menu can still hold the row
    // for adding a room, which is decided separately below.
    if (configured(ConfigItem::MyRoom) || configured(ConfigItem::CrossLaunchRoom)) {
        addOwnRow(menu, tr("Join My Room"), &MenuHandler::startMyRoom);
        addApplicationActions(menu, {MenuActionId::ActionNewMyRoomInvitation});
        menu->addSeparator();
        addApplicationActions(
            menu,
            {MenuActionId::ActionEmailGuestInvitation, MenuActionId::ActionCopyGuestInvitation,
             MenuActionId::ActionCopyMeetingLink, MenuActionId::ActionEmailMeetingLink});
        menu->addSeparator();
        // The reset row needs a live session with a guest handler.
        if (m_Session && m_Session->guestHandler())
            addApplicationActions(menu, {MenuActionId::ActionResetGuestLink});
    }
    if (QAction *addRoom = forLeftPaneIcon ? m_RoomRows.createAddRoomAction(menu, this) : nullptr) {
        menu->addSeparator();
        menu->addAction(addRoom);
    }
    emitMenu(menu);
}

// For example, 5 gives the value of TransferButton, while 6 matches no case and gives false.
bool MenuHandler::getButtonEnabled(int actionId) const
{
    switch (actionId) {
    case s_TransferCallNew:
        return configured(ConfigItem::TransferButton);
    case s_AddParticipantsNew:
        return configured(ConfigItem::ConferenceButton);
    case s_CallPark:
        return configured(ConfigItem::CallParkButton);
    default:
        return false;
    }
}

// Null when the session has no window actions.
QObject *MenuHandler::getCommsWindowAction(Kelvo::Controllers::CommunicationSession *session,
                                           int actionId) const
{
    // The manager looks the actions up by session. The number is then cast to ActionType without a
    // check, so the caller must pass one of its values.
    const Actions::CommunicationsWindowMenuActions *actions
        = m_CommsWindowManager ? m_CommsWindowManager->getCommsWindowMenuActions(session) : nullptr;
    return actions
        ? actions->getAction(Actions::CommunicationsWindowMenuActions::ActionType(actionId))
        : nullptr;
}

// Without chat-room actions (no XMPP chat controller) no menu opens.
void MenuHandler::showChatRoomMenu(const QString &roomJid, const QString &roomName)
{
    emit aboutToOpenMenu();
    setAcceptedActions(false);
    // aboutToOpenMenu has gone out by now, so its receivers cannot count on an openMenu after it.
    if (!m_ChatRoomActions) {
        LOG_WARNING << "No menu for room " << roomJid << ": the session has no chat rooms";
        return;
    }
    emitMenu(m_ChatRoomActions->createMenu(roomJid, roomName));
}

// Static, so other menus can be filled without a handler; the work is done by ContactPopupRows.
void MenuHandler::populateAddRemoveGroupMenus(Kelvo::Contacts::Contacts *contactsManager,
                                              Providers::Factory *providersFactory,
                                              const QList<Kelvo::Contacts::IContact *> &contacts,
                                              QMenu *addMenu, QMenu *removeMenu)
{
    ContactPopupRows::populateAddRemoveGroupMenus(contactsManager, providersFactory, contacts,
                                                  addMenu, removeMenu);
}

void MenuHandler::addContactsToGroupTriggered()
{
    // The group is read from the sender, so this slot has to be run by a row's signal and not
    // called directly.
    emitSenderGroup(&MenuHandler::addContactsToGroup);
}

void MenuHandler::removeContactsFromGroupTriggered()
{
    emitSenderGroup(&MenuHandler::removeContactsFromGroup);
}

// The group of the row that was chosen, which carries it as its data.
void MenuHandler::emitSenderGroup(void (MenuHandler::*signal)(int))
{
    const QVariant data = Providers::Factory::getDataFrom(sender());
    // An invalid value would turn into 0 in toInt and go out as if it were a group id.
    if (!data.isValid()) {
        LOG_ERROR << "data.isValid()"
                  << " failed. Returning from failed assertion";
        return;
    }
    // The pointer selects which of the two group signals is emitted, so adding and removing share
    // the lookup above.
    emit(this->*signal)(data.toInt());
}

// Nothing without the session's window actions.
void MenuHandler::showExecutiveCallTransferMenu(Kelvo::Controllers::CommunicationSession *session)
{
    Actions::CommunicationsWindowMenuActions *actions
        = m_CommsWindowManager ? m_CommsWindowManager->getCommsWindowMenuActions(session) : nullptr;
    // Checked before aboutToOpenMenu, so that signal is emitted here only when a menu follows. The
    // shared provider is left alone, because the rows come from the window's actions.
    if (!actions)
        return;
    emit aboutToOpenMenu();
    auto *menu = new QMenu;
    menu->addActions(actions->populateMenu(
        menu, session, Actions::CommunicationsWindowMenuActions::ActionTransferCall, false));
    emitMenu(menu);
}

} // namespace Utils
