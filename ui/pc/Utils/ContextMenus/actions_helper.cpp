/*
 * Builds popup menus and their widget actions from the core actions of a provider. getMenu,
 * getGroupMenu and getMixedMenu walk the provider's rows and use createAction, which checks
 * isOffered, takes the text from getActionText, adds a sub-menu of numbers and links the widget
 * action to the core action. The provider's source (a contact, a group, a session or a composite)
 * decides the rules, and a composite of exactly one member gets checks that larger ones do not.
 * The display mode is tested as bits in isOffered but as a whole value elsewhere, so EMixed passes
 * only the bit tests.
 */
#include "actions_helper.h"

#include "Providers/factory.h"
#include "Utils/Core/checked_connect.h"
#include "Utils/Core/string_helper.h"

#include <kelvo/actions/action.h>
#include <kelvo/actions/action_data.h>
#include <kelvo/actions/mixed_source_composite.h>
#include <kelvo/actions/provider.h>
#include <kelvo/actions/source_composite.h>
#include <kelvo/contacts/contacts.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/contacts/i_group.h>
#include <kelvo/controllers/comms_session_controller.h>
#include <kelvo/controllers/communication_session.h>
#include <kelvo/media_engine/call_base_ptr.h>
#include <kelvo/models/timeline_entry.h>
#include <kelvo/webcollab/webcollab_new.h>

#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>

namespace Utils {

namespace {

using Kelvo::Actions::Action;
using Kelvo::Actions::ActionData;
using Kelvo::Actions::Provider;
using Kelvo::Actions::Source;
using Kelvo::Actions::SourceComposite;
using Kelvo::Contacts::IContact;
using Kelvo::Contacts::IGroup;
using Kelvo::Controllers::CommunicationSession;
using Kelvo::MediaEngine::CallBasePtr;
using Kelvo::Models::TimelineEntry;

const int s_ContactsSourceType = 6;
const int s_SessionsSourceType = 7;
const int s_MyContactsGroupId = 0xFFFFF3;
const int s_FavoritesGroupId = 0xFFFFF4;
const char s_SubMenuActionProperty[] = "SUBMENU_ACTION";

Source *sourceOf(const Provider *provider)
{
    return provider ? provider->getActionSource() : nullptr;
}

// The one source of a composite of that type; null for any other source.
QObject *singleSourceOf(const Provider *provider, int sourceType)
{
    auto *composite = qobject_cast<SourceComposite *>(sourceOf(provider));
    // Two or more sources give null as well, so the callers fall back to their answer for no known
    // contact or session.
    if (!composite || composite->getSourceType() != sourceType)
        return nullptr;
    const QList<QObject *> sources = composite->getSources();
    return sources.size() == 1 ? sources.first() : nullptr;
}

CommunicationSession *sessionOf(const Provider *provider)
{
    // The session may be the source itself or the only member of a sessions composite. With two
    // sessions the result is null, and getActionText then uses the texts for an inactive state.
    if (auto *session = qobject_cast<CommunicationSession *>(sourceOf(provider)))
        return session;
    return qobject_cast<CommunicationSession *>(singleSourceOf(provider, s_SessionsSourceType));
}

bool isActiveOn(int actionId, const CommunicationSession *session)
{
    if (!session)
        return false;
    // Call is active during any call of the session, so in a server-controlled call both Call and
    // JaskCall are active. The call object is checked before its video state or type is read.
    const CallBasePtr *call = session->getCall();
    switch (actionId) {
    case Action::Chat:
        return session->chatActive();
    case Action::Call:
        return session->callActive();
    case Action::VideoCall:
        return session->callActive() && call && call->getVideoState() == CallBasePtr::VideoActive;
    case Action::JaskCall:
        return session->callActive() && call
            && CallBasePtr::isServerControlled(call->getCallType());
    case Action::Webcollab:
        return session->getState().testFlag(CommunicationSession::Webcollab);
    default:
        return false;
    }
}

bool isLiveMeetingMyRoom(const CommunicationSession *session)
{
    return session && session->isMyRoomSession() && session->isLiveMeetingSession();
}

bool isCallAction(int actionId)
{
    return actionId == Action::Call || actionId == Action::VideoCall
        || actionId == Action::JaskCall;
}

// The contact the per-number sub-menu is made for.
IContact *subActionContactOf(const Provider *provider)
{
    // Tried from the most direct source to the least: the contact itself, the one contact of a
    // mixed composite, the only member of a contacts composite (a contact or a history entry), and
    // last the contact of the only session. Null means that createSubActions adds no sub-menu.
    if (auto *contact = qobject_cast<IContact *>(sourceOf(provider)))
        return contact;
    if (auto *mixed = qobject_cast<Kelvo::Actions::MixedSourceComposite *>(sourceOf(provider)))
        return mixed->singleContact();
    if (QObject *single = singleSourceOf(provider, s_ContactsSourceType)) {
        if (auto *contact = qobject_cast<IContact *>(single))
            return contact;
        auto *entry = qobject_cast<TimelineEntry *>(single);
        return entry ? entry->getContact() : nullptr;
    }
    auto *session
        = qobject_cast<CommunicationSession *>(singleSourceOf(provider, s_SessionsSourceType));
    return session ? session->getContact() : nullptr;
}

ActionData actionDataOf(const Provider *provider, int actionId)
{
    if (const Source *source = sourceOf(provider)) {
        for (const ActionData &data : source->getActions()) {
            if (data.getId() == actionId)
                return data;
        }
    }
    return ActionData();
}

// A name inside a menu text keeps its ampersands and gives no mnemonic.
QString menuName(const QString &name)
{
    // R&D becomes R&&D, which Qt shows as R&D; a single ampersand would mark the D as a mnemonic.
    QString escaped = name;
    return escaped.replace(QLatin1Char('&'), QLatin1String("&&"));
}

bool offers(const Provider *provider, Action::Id id)
{
    return provider && provider->getActionById(id);
}

} // namespace

ActionsHelper::ActionsHelper(Kelvo::Contacts::Contacts *contactsManager,
                             Kelvo::Controllers::CommsSessionController *commsController,
                             Providers::Factory *providersFactory)
    : m_ContactsManager(contactsManager)
    , m_CommsController(commsController)
    , m_ProvidersFactory(providersFactory)
{ }

ActionsHelper::ActionsHelper(Kelvo::Contacts::Contacts *contactsManager,
                             Providers::Factory *providersFactory)
    : ActionsHelper(contactsManager, nullptr, providersFactory)
{ }

QAction *ActionsHelper::createAction(Action *action, Provider *provider, QObject *parent,
                                     int displayMode)
{
    // Disabled actions yield null here, and so does a null row, which is why menu loops can pass
    // getActionAt() straight in.
    if (!action || !action->isEnabled())
        return nullptr;
    if (!isOffered(action, provider, displayMode)) {
        LOG_INFO << "not ok";
        return nullptr;
    }
    // Only the exact mode EActiveComms asks for the "Add ..." texts; EMixed is 16 | 2 = 18 and
    // does not.
    auto *qAction = new QAction(
        getActionText(action->getId(), provider, displayMode == EActiveComms), parent);
    // When the contact or a session of the source already has an active call, a call action gets
    // no choice of numbers; Chat and other actions are not affected.
    if (!isInActiveCall(action->getId(), sourceOf(provider)))
        createSubActions(qAction, action, provider);
    action->linkQAction(qAction);
    return qAction;
}

// The rules for a composite of exactly one source.
bool ActionsHelper::isOffered(Action *action, Provider *provider, int displayMode) const
{
    const int id = action->getId();
    if (QObject *single = singleSourceOf(provider, s_ContactsSourceType)) {
        IContact *contact = nullptr;
        // The mode tells what the single source is: bit 4 a history entry, bit 2 a contact, which
        // EMixed (18) has too. In other modes, such as EBlfContact (8), contact stays null and the
        // action is offered without further checks.
        if (displayMode & EHistoryEntry) {
            auto *entry = qobject_cast<TimelineEntry *>(single);
            contact = entry ? entry->getContact() : nullptr;
        } else if (displayMode & EContact) {
            contact = qobject_cast<IContact *>(single);
        }
        if (id == Action::AddContact && contact)
            return !(m_ContactsManager && m_ContactsManager->getStoredContact(contact, true));
        // A contact in a one-to-one call loses the three call actions but keeps others, such as
        // Chat.
        return !isInActiveCall(id, contact);
    }
    auto *session
        = qobject_cast<CommunicationSession *>(singleSourceOf(provider, s_SessionsSourceType));
    if (session && (displayMode & EActiveComms)) {
        // A chat or call that runs already is not offered for adding, while VideoCall stays, since
        // its text then becomes Remove Video.
        if ((id == Action::Chat || id == Action::Call) && isActiveOn(id, session))
            return false;
        // Sharing is withheld while the other side shares; with no web collaboration object the
        // action stays offered.
        if (id == Action::Webcollab && session->getWebCollab())
            return !session->getWebCollab()->isOtherShareOngoing();
    }
    return true;
}

// Only calls count, and only with a session controller.
bool ActionsHelper::isInActiveCall(int actionId, QObject *source) const
{
    if (!isCallAction(actionId) || !m_CommsController || !source)
        return false;
    // In a composite one session with an active call is enough. Members that are not sessions are
    // passed over, so a composite of contacts gives false.
    if (auto *composite = qobject_cast<SourceComposite *>(source)) {
        for (QObject *member : composite->getSources()) {
            auto *session = qobject_cast<CommunicationSession *>(member);
            if (session && session->callActive())
                return true;
        }
        return false;
    }
    auto *contact = qobject_cast<IContact *>(source);
    if (!contact)
        return false;
    // For a contact the controller's sessions are searched. Group sessions are left out, so a
    // contact whose only call is in a group session does not count as being in a call.
    for (const CommunicationSession *session : m_CommsController->sessions()) {
        if (session->callActive() && !session->isGroup() && session->getContact() == contact)
            return true;
    }
    return false;
}

void ActionsHelper::createSubActions(QAction *qAction, Action *action, Provider *provider)
{
    if (!qAction || !action)
        return;
    const IContact *contact = subActionContactOf(provider);
    if (!contact)
        return;
    const QList<ActionData> subActions = actionDataOf(provider, action->getId()).getSubActions();
    if (subActions.isEmpty())
        return;
    // QAction::setMenu() takes no ownership and a QMenu cannot have an action as its parent, so
    // the sub-menu is tied to the action's destruction by hand. Its rows are its children and go
    // with it.
    auto *subMenu = new QMenu;
    CONNECT(qAction, &QObject::destroyed, subMenu, &QObject::deleteLater);
    for (int index = 0; index < subActions.size(); ++index) {
        auto *subAction
            = new QAction(getContactSubActionText(subActions.at(index), contact, false), subMenu);
        // All rows are linked to the same core action; the index tells them apart and must match
        // the order of getSubActions().
        subAction->setProperty(s_SubMenuActionProperty, index);
        subMenu->addAction(subAction);
        action->linkQAction(subAction);
    }
    qAction->setMenu(subMenu);
}

QList<QAction *> ActionsHelper::createGroupActions(IGroup *group, QObject *parent, bool withNames)
{
    // The favorites group gets no editing actions at all, and the my-contacts group further down
    // gets no move actions.
    if (!group || group->getId() == s_FavoritesGroupId)
        return {};
    const int id = group->getId();
    const QString name = menuName(group->getName());
    auto *edit = new QAction(withNames ? tr("Edit %1").arg(name) : tr("Edit"), parent);
    // The triggered signal does not carry the group, so the id in the action's data says which one
    // is meant.
    edit->setData(id);
    CONNECT(edit, &QAction::triggered, m_ProvidersFactory.data(),
            &Providers::Factory::editGroupTriggered);
    auto *remove = new QAction(withNames ? tr("Remove %1").arg(name) : tr("Remove"), parent);
    remove->setData(id);
    CONNECT(remove, &QAction::triggered, m_ProvidersFactory.data(),
            &Providers::Factory::removeGroupTriggered);
    auto *separator = new QAction(parent);
    separator->setSeparator(true);
    QList<QAction *> actions{edit, remove, separator};
    if (id == s_MyContactsGroupId)
        return actions;
    const int position = group->getPosition();
    const auto addMove = [&](const QString &text, void (IGroup::*move)()) {
        auto *action = new QAction(text, parent);
        CONNECT(action, &QAction::triggered, group, move);
        actions.append(action);
    };
    // A group does not move past the ends: the first of three gets only Move Down and Move Last,
    // the middle one all four, a sole group none. Without a contacts manager all four are offered.
    if (!(m_ContactsManager && m_ContactsManager->isFirstGroup(position))) {
        addMove(tr("Move First"), &IGroup::moveFirst);
        addMove(tr("Move Up"), &IGroup::moveUp);
    }
    if (!(m_ContactsManager && m_ContactsManager->isLastGroup(position))) {
        addMove(tr("Move Down"), &IGroup::moveDown);
        addMove(tr("Move Last"), &IGroup::moveLast);
    }
    return actions;
}

bool ActionsHelper::isSkipped(const Action *action, int displayMode) const
{
    const int id = action->getId();
    const bool communication = action->isCommunicationAction();
    if (displayMode == ECommunicationOnly && !communication)
        return true;
    if (id == Action::HidePlexa)
        return true;
    if (displayMode != EBlfContact && (id == Action::AnswerCall || id == Action::AnswerJaskCall))
        return true;
    static const QList<int> s_EntryActions{
        Action::CopyPhoneNumber, Action::ViewPlexa,  Action::VCardContact,  Action::EditContact,
        Action::AddContact,      Action::AnswerCall, Action::AnswerJaskCall};
    // Communication actions pass regardless of the list. CopyPhoneNumber is in the list for both
    // modes, but the last line takes it out again for EBlfContact.
    if ((displayMode == EHistoryEntry || displayMode == EBlfContact) && !communication
        && !s_EntryActions.contains(id))
        return true;
    return id == Action::CopyPhoneNumber && displayMode != EHistoryEntry;
}

QMenu *ActionsHelper::getMenu(Provider *provider, QAction *extraAction, int displayMode,
                              int *firstContactIndex)
{
    auto *menu = new QMenu;
    if (!provider)
        return menu;
    // The room actions are framed by separators as one block: JoinRoom, when offered, opens it and
    // InviteToMyRoom closes it; if only one is offered it does both. This relies on the provider
    // listing JoinRoom before InviteToMyRoom.
    const Action::Id firstRoomAction
        = offers(provider, Action::JoinRoom) ? Action::JoinRoom : Action::InviteToMyRoom;
    const Action::Id lastRoomAction
        = offers(provider, Action::InviteToMyRoom) ? Action::InviteToMyRoom : Action::JoinRoom;
    bool contactPartOpened = false;
    for (int row = 0; row < provider->rowCount(); ++row) {
        Action *action = provider->getActionAt(row);
        if (!action || isSkipped(action, displayMode))
            continue;
        QAction *qAction = createAction(action, provider, menu, displayMode);
        if (!qAction)
            continue;
        const int id = action->getId();
        const bool opensContactPart = id == Action::CopyPhoneNumber || id == Action::SetFavorite
            || id == Action::RemoveFavorite || id == Action::VCardContact
            || (displayMode == EActiveComms && id == firstRoomAction);
        if (opensContactPart) {
            // Taken before the separator is added, so with three rows in the menu the index is 3
            // and points at that separator. Rows inserted there land above the contact part. Only
            // -1 is overwritten, which keeps the first position.
            if (firstContactIndex && *firstContactIndex == -1)
                *firstContactIndex = menu->actions().size();
            if (!contactPartOpened)
                menu->addSeparator();
            contactPartOpened = true;
            // The extra action sits right above View Profile; the menu does not own it, as
            // addAction() takes no ownership.
            if (extraAction && id == Action::VCardContact)
                menu->addAction(extraAction);
        } else if (id == Action::ViewPlexa) {
            menu->addSeparator();
        }
        menu->addAction(qAction);
        if (displayMode == EBlfContact) {
            // The answer block ends with a separator after its last row: with AnswerCall,
            // AnswerJaskCall, Call it follows the second row, with AnswerCall, Call the first.
            const Action *next = provider->getActionAt(row + 1);
            if (id == Action::AnswerJaskCall
                || (id == Action::AnswerCall && next && next->getId() != Action::AnswerJaskCall))
                menu->addSeparator();
        } else if (displayMode == EActiveComms && id == lastRoomAction) {
            menu->addSeparator();
        }
    }
    const Source *source = sourceOf(provider);
    // The place for the extra action when no profile row was made, but only for a contacts source;
    // for other sources it is then left out.
    if (source && source->getSourceType() == s_ContactsSourceType && extraAction
        && !menu->actions().contains(extraAction)) {
        menu->addSeparator();
        menu->addAction(extraAction);
    }
    return menu;
}

QMenu *ActionsHelper::getGroupMenu(Provider *provider)
{
    auto *menu = new QMenu;
    if (!provider)
        return menu;
    for (int row = 0; row < provider->rowCount(); ++row) {
        if (QAction *qAction = createAction(provider->getActionAt(row), provider, menu, EContact))
            menu->addAction(qAction);
    }
    auto *group = qobject_cast<IGroup *>(sourceOf(provider));
    // Read-only contacts keep the core actions but get none for editing the group.
    if (!group || (m_ContactsManager && m_ContactsManager->isReadOnly()))
        return menu;
    const QList<QAction *> groupActions = createGroupActions(group, menu, true);
    if (!groupActions.isEmpty())
        menu->addSeparator();
    menu->addActions(groupActions);
    return menu;
}

QMenu *ActionsHelper::getMixedMenu(Provider *provider, int displayMode)
{
    auto *menu = new QMenu;
    for (int row = 0; provider && row < provider->rowCount(); ++row) {
        if (QAction *qAction
            = createAction(provider->getActionAt(row), provider, menu, displayMode))
            menu->addAction(qAction);
    }
    return menu;
}

QString ActionsHelper::getActionText(int actionId, Provider *provider, bool addMode)
{
    const CommunicationSession *session = sessionOf(provider);
    // The active state is tested before addMode below. With an audio call running, Call reads Hang
    // Up and VideoCall reads Add Video; once video runs it reads Remove Video.
    const bool active = isActiveOn(actionId, session);
    switch (actionId) {
    case Action::AnswerCall:
        return tr("Answer Call");
    case Action::AnswerJaskCall:
        return tr("Answer Call from Phone");
    case Action::Chat:
        return addMode ? tr("Add Chat") : tr("Chat");
    case Action::Call:
        if (active)
            return tr("Hang Up");
        if (addMode)
            return tr("Add Call");
        return isLiveMeetingMyRoom(session) ? tr("Connect with Audio") : tr("Call");
    case Action::VideoCall:
        if (active)
            return tr("Remove Video");
        if (addMode || isActiveOn(Action::Call, session))
            return tr("Add Video");
        return isLiveMeetingMyRoom(session) ? tr("Connect with Video") : tr("Video Call");
    case Action::JaskCall:
        if (active)
            return tr("Hang Up");
        return addMode ? tr("Add Call from Phone") : tr("Call from Phone");
    case Action::Webcollab:
        return active ? tr("End Sharing") : tr("Start Sharing");
    case Action::JoinRoom:
        return tr("Join Room");
    case Action::InviteToMyRoom:
        return tr("Invite to My Room");
    case Action::JoinHangout:
        return tr("Join Hangout");
    case Action::Email:
        return tr("Email");
    case Action::ViewPlexa:
        return tr("View %1").arg(StringHelper::plexaName(true));
    case Action::CopyPhoneNumber:
        return tr("Copy Phone Number");
    case Action::SetFavorite:
        return tr("Set as Favorite");
    case Action::RemoveFavorite:
        return tr("Remove from Favorites");
    case Action::VCardContact:
        return tr("View Profile");
    case Action::EditContact:
        return tr("Edit Profile");
    case Action::AddContact:
        return tr("Add to Contacts");
    case Action::Subscribe:
        return tr("Subscribe");
    case Action::Unsubscribe:
        return tr("Unsubscribe");
    case Action::ShowContactUrl:
        return tr("Open Web Address");
    case Action::DeleteContact:
        return tr("Delete Contact");
    case Action::EndAllCalls:
        return tr("End All Calls");
    case Action::EndAllChats:
        return tr("End All Chats");
    case Action::AddParticipantsTo:
        return tr("Conference");
    case Action::CallTransferTo:
        return tr("Transfer");
    default:
        return QString();
    }
}

QString ActionsHelper::getContactSubActionText(const ActionData &subAction, const IContact *contact,
                                               bool withHotKey)
{
    // The marker lands before the hotkey letter: with it WorkPhone and the value 555 give "&Work:
    // 555", without it "Work: 555". Pager uses its g, since P goes to Personal.
    const QString hotKey = withHotKey ? QStringLiteral("&") : QString();
    const int key = subAction.getContactPropertyType();
    QString label;
    switch (key) {
    case Kelvo::Contacts::Properties::WorkPhone:
        label = tr("%1Work", "%1 is the hotkey location").arg(hotKey);
        break;
    case Kelvo::Contacts::Properties::MobilePhone:
        label = tr("%1Mobile", "%1 is the hotkey location").arg(hotKey);
        break;
    case Kelvo::Contacts::Properties::HomePhone:
        label = tr("%1Personal", "%1 is the hotkey location").arg(hotKey);
        break;
    case Kelvo::Contacts::Properties::ExtensionNumber:
        label = tr("%1Extension", "%1 is the hotkey location").arg(hotKey);
        break;
    case Kelvo::Contacts::Properties::Pager:
        label = tr("Pa%1ger", "%1 is the hotkey location").arg(hotKey);
        break;
    case Kelvo::Contacts::Properties::ConferenceNumber:
        label = tr("%1Conference", "%1 is the hotkey location").arg(hotKey);
        break;
    default:
        break;
    }
    // An unlisted type has an empty label and a missing contact an empty value; the colon stays in
    // both cases.
    const QString value = contact
        ? contact->getPropertyValue(static_cast<Kelvo::Contacts::Properties::Key>(key)).toString()
        : QString();
    return label + QStringLiteral(": ") + value;
}

void ActionsHelper::setCheckedExclusive(const QList<QAction *> &actions, const QAction *checked)
{
    for (QAction *action : actions) {
        // The checked action is only compared: null or an action outside the list unchecks all the
        // listed ones.
        if (action)
            action->setChecked(action == checked);
    }
}

} // namespace Utils
