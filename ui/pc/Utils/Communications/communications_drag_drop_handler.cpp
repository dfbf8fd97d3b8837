/*
 * Decides whether contacts or communications may be dropped on a communication, and carries the
 * drop out. Ids travel as comma-joined decimal text and are resolved through the contacts manager
 * and the session controller, both taken from the signed-in session at construction. While
 * dragging, checkDropAllowed answers from the state of the target and the dragged items; on
 * release, handleDropOnCommunication resolves the ids again and either adds the participants at
 * once or asks the user to choose. The transfer and chat buttons and the joining of pending
 * conferences carry ids and look the objects up when clicked, whereas other additions go through a
 * helper object bound to the dialog.
 */
#include "communications_drag_drop_handler.h"

#include "Dialogs/message_window.h"
#include "Utils/Communications/communication_session_ui_helper.h"
#include "Utils/Communications/delayed_add_participant.h"
#include "Utils/Communications/drop_question_text.h"
#include "Utils/Core/checked_connect.h"

#include <kelvo/configuration/config.h>
#include <kelvo/configuration/config_item.h>
#include <kelvo/contacts/contacts.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/controllers/comms_session_controller.h>
#include <kelvo/controllers/communication_session.h>
#include <kelvo/media_engine/call_base_ptr.h>
#include <kelvo/presence/presence_data.h>
#include <kelvo/presence/presence_state.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/setting/settings.h>
#include <quor/apache_logger.h>

#include <QtCore/QRegularExpression>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <algorithm>

namespace Utils {

namespace {

using Kelvo::Contacts::IContact;
using Kelvo::Controllers::CommunicationSession;
using Kelvo::MediaEngine::CallBasePtr;

enum DropKind { OneSession = 1, OneContact = 2, SeveralSessions = 3, SeveralContacts = 4 };

// Expects at least one id, since an empty list would count as a single item; callers leave before
// that. For example "12,15" with containsContacts set gives SeveralContacts.
DropKind dropKind(const QStringList &ids, bool containsContacts)
{
    if (ids.size() > 1)
        return containsContacts ? SeveralContacts : SeveralSessions;
    return containsContacts ? OneContact : OneSession;
}

// Nine digits at most keep the later toInt() in range: 999999999 is below the int limit of
// 2147483647. Signs, blanks and empty text do not match, so such parts are never converted.
bool isDecimal(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    return digits.match(text).hasMatch();
}

// Calls set up through the server's call control (types 2 and 5) join only
// each other.
bool isControlledCall(const CallBasePtr *call)
{
    return call->getCallType() == CallBasePtr::Jask
        || call->getCallType() == CallBasePtr::JaskConference;
}

// Besides ringing calls this covers short phases such as being put on hold or updating video.
// Without a call the answer is false, so a pure chat does not count as being in transition.
bool inTransition(const CallBasePtr *call)
{
    return call && call->getCallState() != CallBasePtr::InACall
        && call->getCallState() != CallBasePtr::OnHold;
}

// Two active chats can be joined whatever their calls are. Otherwise both sides need a call, and
// both or neither must be server-controlled; a chat on one side and a call on the other do not
// fit.
bool compatible(const CommunicationSession *first, const CommunicationSession *second)
{
    if (first->chatActive() && second->chatActive())
        return true;
    const CallBasePtr *one = first->getCall();
    const CallBasePtr *other = second->getCall();
    return one && other && isControlledCall(one) == isControlledCall(other);
}

// Only positive ids are returned. The own contact, id 0, and contacts with a negative id give an
// empty text, which callers treat as nothing to add.
QString contactIdOf(const CommunicationSession *session)
{
    const IContact *contact = session->getContact();
    return contact && contact->getId() > 0 ? QString::number(contact->getId()) : QString();
}

} // namespace

// The controller and the contacts manager are read from the session once. Without a session both
// stay null, and the lookups then find nothing, so drops are refused.
CommunicationsDragDropHandler::CommunicationsDragDropHandler(
    Kelvo::Sessions::SessionManagerBase *session, bool transferOffered,
    CommunicationSessionUiHelper *uiHelper, QObject *parent)
    : QObject(parent)
    , m_CommsSessionController(session ? session->commsSessionController() : nullptr)
    , m_ContactsManager(session ? session->contactsManager() : nullptr)
    , m_UiHelper(uiHelper)
    , m_Session(session)
    , m_TransferOffered(transferOffered)
{ }

// An empty side is skipped to avoid a stray comma, which would later split into an empty part and
// make the whole drop invalid. "3" and "7,9" give "3,7,9".
QString CommunicationsDragDropHandler::mergeSelections(const QString &actives,
                                                       const QString &contacts) const
{
    if (contacts.isEmpty())
        return actives;
    if (actives.isEmpty())
        return contacts;
    return actives + QLatin1Char(',') + contacts;
}

// One bad part fails the whole text: "5,0" is false even if contact 5 exists. Empty text is false
// as well.
bool CommunicationsDragDropHandler::areKnownContactIds(const QString &ids) const
{
    if (!m_ContactsManager || ids.isEmpty())
        return false;
    const QStringList parts = ids.split(QLatin1Char(','));
    for (const QString &part : parts) {
        // Id 0 is the own contact, never a participant to add.
        if (!isDecimal(part) || part.toInt() == 0 || !m_ContactsManager->getContact(part.toInt()))
            return false;
    }
    return true;
}

// All or nothing: "4,x" gives an empty list even if 4 is known, and callers read an empty list as
// a refusal. An id passes if it names a contact, a session or both; which of them the drop is
// about is decided later.
QStringList CommunicationsDragDropHandler::knownIds(const QString &ids) const
{
    const QStringList parts = ids.split(QLatin1Char(','));
    for (const QString &part : parts) {
        if (!isDecimal(part) || (!contactOf(part) && !sessionOf(part))) {
            LOG_WARNING << "Refused a drop: not ids of known contacts or communications";
            return QStringList();
        }
    }
    return parts;
}

// Null for text that is not a plain number, for a number without a session and when there is no
// controller, so callers need just one test.
CommunicationSession *CommunicationsDragDropHandler::sessionOf(const QString &id) const
{
    return m_CommsSessionController && isDecimal(id)
        ? m_CommsSessionController->getSession(id.toInt())
        : nullptr;
}

IContact *CommunicationsDragDropHandler::contactOf(const QString &id) const
{
    return m_ContactsManager && isDecimal(id) ? m_ContactsManager->getContact(id.toInt()) : nullptr;
}

// Contacts that are unknown or have no presence do not count as offline; one contact that is known
// to be offline is enough for true.
bool CommunicationsDragDropHandler::isAnyContactOffline(const QString &ids) const
{
    for (const QString &id : ids.split(QLatin1Char(','))) {
        const IContact *contact = contactOf(id);
        const Kelvo::Presence::PresenceData *presence = contact ? contact->getPresence() : nullptr;
        if (presence && presence->internalPresence() == Kelvo::Presence::PresenceState::Offline)
            return true;
    }
    return false;
}

// Has no side effect on the sessions, so it can be asked repeatedly during a drag.
bool CommunicationsDragDropHandler::checkDropAllowed(QObject *session, const QString &ids,
                                                     bool containsContacts) const
{
    const auto *target = qobject_cast<CommunicationSession *>(session);
    if (!target || ids.isEmpty())
        return false;
    const QStringList known = knownIds(ids);
    if (known.isEmpty())
        return false;
    switch (dropKind(known, containsContacts)) {
    case OneSession:
        return oneSessionAllowed(target, known.first());
    case SeveralSessions:
        // Several communications can be gathered only in a target without an active call; the
        // invitation rules for contacts then apply to their ids.
        return !target->callActive() && contactsAllowed(target, known);
    case OneContact:
    case SeveralContacts:
        // For a my-room target the offline test replaces the invitation and address rules below.
        if (target->isMyRoomSession())
            return !isAnyContactOffline(ids);
        // A running call takes contacts one at a time; a chat without a call takes several.
        if (known.size() > 1 && target->callActive())
            return false;
        return contactsAllowed(target, known);
    }
    return false;
}

// A communication cannot be dropped on itself, and rooms are excluded on both sides. The dragged
// call has to be settled, that is active or on hold.
bool CommunicationsDragDropHandler::oneSessionAllowed(const CommunicationSession *target,
                                                      const QString &id) const
{
    const CommunicationSession *dragged = sessionOf(id);
    if (!dragged || dragged == target || dragged->isMyRoomSession() || target->isMyRoomSession())
        return false;
    if (!compatible(dragged, target) || inTransition(dragged->getCall()))
        return false;
    // Without the right to invite, a drop is still accepted when the target's call is settled or
    // absent, since a transfer may remain possible; singleDrop works out what can really be
    // offered.
    return target->isAllowedToInvite() || !inTransition(target->getCall());
}

bool CommunicationsDragDropHandler::contactsAllowed(const CommunicationSession *target,
                                                    const QStringList &ids) const
{
    if (!target->isAllowedToInvite())
        return false;
    // One contact that can join is enough to accept the drop; the others are not filtered out
    // here.
    return std::any_of(ids.cbegin(), ids.cend(), [this, target](const QString &id) {
        return canJoin(target, contactOf(id));
    });
}

// The state is a set of flags, so a session can be call and chat at once and either way in
// suffices. A contact with just a mobile number can join a call but not a pure chat, which needs a
// jid.
bool CommunicationsDragDropHandler::canJoin(const CommunicationSession *target,
                                            const IContact *contact) const
{
    if (!contact)
        return false;
    const bool callAddress = !contact->jid().isEmpty() || !contact->workPhone().isEmpty()
        || !contact->extensionNumber().isEmpty() || !contact->mobilePhone().isEmpty();
    const auto state = target->getState();
    return (state.testFlag(CommunicationSession::Call) && callAddress)
        || (state.testFlag(CommunicationSession::Chat) && !contact->jid().isEmpty());
}

void CommunicationsDragDropHandler::handleDropOnCommunication(QObject *session, const QString &ids,
                                                              bool containsContacts)
{
    auto *target = qobject_cast<CommunicationSession *>(session);
    if (!target)
        return;
    // Resolved again because contacts and sessions may have gone since the drag was checked.
    const QStringList known = knownIds(ids);
    if (known.isEmpty())
        return;
    const DropKind kind = dropKind(known, containsContacts);
    // A single item leads to a question, as transfer and conference may both be possible. Several
    // items, or one contact dropped on a my-room session, are added without asking.
    if (kind == OneSession || (kind == OneContact && !target->isMyRoomSession()))
        singleDrop(target, known.first());
    else
        addParticipants(target, known, containsContacts);
}

// Sessions dragged together leave their chats: their parties now talk in the target.
void CommunicationsDragDropHandler::addParticipants(CommunicationSession *target,
                                                    const QStringList &ids,
                                                    bool containsContacts) const
{
    // The chats are closed before the target is extended. A session that has vanished is skipped
    // here, but its id still goes to the target.
    if (!containsContacts) {
        for (const QString &id : ids) {
            CommunicationSession *dragged = sessionOf(id);
            if (dragged && dragged->chatActive())
                dragged->closeChat();
        }
    }
    // The ids are handed over joined again, for example 4 and 7 as "4,7".
    target->addParticipants({ids.join(QLatin1Char(','))});
}

QString CommunicationsDragDropHandler::titleOf(CommunicationSession *session) const
{
    return m_UiHelper ? m_UiHelper->getFormCommunicationTitle(session) : QString();
}

// Works out which of transfer and conference can be offered, and under which names, before a
// dialog is opened.
void CommunicationsDragDropHandler::singleDrop(CommunicationSession *target,
                                               const QString &draggedId)
{
    QStringList ids;
    const QString targetContactId = contactIdOf(target);
    // The order matters: transferButtonClicked reads position 0 as the target and position 1 as
    // the dragged item. A target with contact 4 and dragged id 9 give "4,9".
    if (!targetContactId.isEmpty())
        ids << targetContactId;
    ids << draggedId;
    bool conference = target->isAllowedToInvite();
    bool transfer = m_TransferOffered && target->getCall();
    const IContact *draggedContact = contactOf(draggedId);
    if (!draggedContact)
        return;
    CommunicationSession *dragged = sessionOf(draggedId);
    // A transfer connects two calls, so it needs one on the dragged side as well as on the
    // target's, which was tested above.
    if (!dragged || !dragged->getCall())
        transfer = false;
    QString draggedTitle = draggedContact->getDisplayName();
    // A dragged room is titled by the helper, as in the lists, and cannot be taken into a
    // conference.
    if (dragged && dragged->isMyRoomSession()) {
        draggedTitle = titleOf(dragged);
        conference = false;
    }
    QString targetTitle;
    // A my-room target never offers a conference. If the user owns the target, transfer survives
    // only for a my-room session: an owned ordinary group loses it, a group owned by somebody else
    // keeps it.
    if (target->isMyRoomSession() || target->isGroup()) {
        targetTitle = titleOf(target);
        conference = conference && !target->isMyRoomSession();
        if (target->isSessionOwner())
            transfer = transfer && target->isMyRoomSession();
    } else if (const IContact *contact = target->getContact()) {
        targetTitle = contact->getDisplayName();
    }
    // With neither choice left the drop ends without a dialog.
    if (conference || transfer)
        askTransferOrConference(target, dragged, ids, transfer, conference, draggedTitle,
                                targetTitle);
}

// True when a contact without a session of its own is dropped on a one-to-one session that has
// both a call and an active chat. The intention is then unclear, so the dialog offers two separate
// buttons. A missing configuration counts as chat being disabled.
bool CommunicationsDragDropHandler::isCallOrChatCase(const CommunicationSession *target,
                                                     const CommunicationSession *dragged) const
{
    const Kelvo::Configuration::Config *config = m_Session ? m_Session->getConfig() : nullptr;
    const bool groupChat
        = config && config->value(Kelvo::Configuration::ConfigItem::XmppEnabled).toBool();
    return !dragged && !target->isGroup() && target->getCall() && target->chatActive() && groupChat
        && Kelvo::Setting::Settings::isUCaaSVariant();
}

void CommunicationsDragDropHandler::askTransferOrConference(
    CommunicationSession *target, CommunicationSession *dragged, const QStringList &ids,
    bool transfer, bool conference, const QString &draggedTitle, const QString &targetTitle)
{
    if (!target) {
        LOG_ERROR << "targetSession"
                  << " failed. Returning from failed assertion";
        return;
    }
    DropQuestionText::Case dropCase;
    dropCase.transfer = transfer;
    dropCase.conference = conference;
    // Without an active call on either side the wording and the button speak of a chat instead of
    // a conference; a null dragged session counts as having no call.
    dropCase.chatOnly = !target->callActive() && !(dragged && dragged->callActive());
    dropCase.groupTarget = target->isGroup();
    dropCase.callOrChat = conference && isCallOrChatCase(target, dragged);
    const DropQuestionText question(dropCase, draggedTitle, targetTitle);
    // The call returns before the user has answered, so the buttons are added and connected
    // afterwards and the sessions may change while the dialog is open.
    Dialogs::MessageWindow *dialog = Dialogs::MessageWindow::asynch_question(
        question.title(), question.text(), false, QDialogButtonBox::Cancel);
    // The names come from the server: never rich text.
    dialog->getTextLabel()->setTextFormat(Qt::PlainText);
    // The offer depends on these calls, so the dialog closes as soon as one of them ends. Either
    // pointer may be null, for instance when a contact without a session was dragged.
    for (CallBasePtr *call : {target->getCall(), dragged ? dragged->getCall() : nullptr}) {
        if (call)
            CONNECT(call, &CallBasePtr::closed, dialog, &QWidget::close);
    }
    const QString mapping = ids.join(QLatin1Char(','));
    if (transfer) {
        QPushButton *button
            = dialog->addButton(tr("Transfer"), QDialogButtonBox::AcceptRole, false);
        // The lambda captures the ids and not the sessions, because a session may be gone by the
        // time of the click.
        CONNECT(button, &QPushButton::clicked, this,
                [this, mapping] { transferButtonClicked(mapping); });
    }
    if (conference)
        addConferenceButtons(dialog, target, dragged, ids, dropCase.callOrChat, dropCase.chatOnly);
    // Set after the other buttons exist; a key pressed by chance then meets Cancel rather than a
    // transfer or conference.
    dialog->setFocusOnButton(QDialogButtonBox::Cancel);
}

void CommunicationsDragDropHandler::addConferenceButtons(Dialogs::MessageWindow *dialog,
                                                         CommunicationSession *target,
                                                         CommunicationSession *dragged,
                                                         const QStringList &ids, bool callOrChat,
                                                         bool chatOnly)
{
    const QString mapping = ids.join(QLatin1Char(','));
    if (callOrChat) {
        QPushButton *call = dialog->addButton(tr("Call"), QDialogButtonBox::AcceptRole, false);
        addDelayedParticipants(target, mapping, call, dialog);
        QStringList chatIds = ids;
        const QString targetContactId = contactIdOf(target);
        // The chat needs the target's contact among its members, and the test for an existing
        // entry avoids naming it twice: ids "4,9" with target contact 4 stay "4,9".
        if (!targetContactId.isEmpty() && !chatIds.contains(targetContactId))
            chatIds.prepend(targetContactId);
        QPushButton *chat = dialog->addButton(tr("Chat"), QDialogButtonBox::AcceptRole, false);
        const QString chatMapping = chatIds.join(QLatin1Char(','));
        CONNECT(chat, &QPushButton::clicked, this,
                [this, chatMapping] { chatButtonClicked(chatMapping); });
        return;
    }
    QPushButton *button = dialog->addButton(chatOnly ? tr("Chat") : tr("Conference"),
                                            QDialogButtonBox::AcceptRole, false);
    // True if both sessions are already on their way into a conference: one says so itself and the
    // controller confirms it for the other, in either direction. They are then joined directly
    // instead of being invited as new participants.
    const bool beingAdded = m_CommsSessionController && dragged
        && ((target->isBeingAddedToConference()
             && m_CommsSessionController->isSessionBeingAddedToConference(dragged))
            || (dragged->isBeingAddedToConference()
                && m_CommsSessionController->isSessionBeingAddedToConference(target)));
    if (beingAdded)
        CONNECT(button, &QPushButton::clicked, this,
                [this, mapping] { addSessionToConference(mapping); });
    else
        addDelayedParticipants(target, mapping, button, dialog);
}

void CommunicationsDragDropHandler::addDelayedParticipants(CommunicationSession *session,
                                                           const QString &ids, QPushButton *button,
                                                           Dialogs::MessageWindow *dialog)
{
    // The handler is the parent, so the object does not die with the dialog and is deleted with
    // the handler at the latest.
    auto *delayed = new DelayedAddParticipant(this);
    delayed->setSession(session);
    delayed->setParticipantsText(ids);
    CONNECT(button, &QPushButton::clicked, delayed, &DelayedAddParticipant::addParticipants);
    // The dialog is also destroyed after a click, so abort() can reach an object whose
    // addParticipants() has already run.
    CONNECT(dialog, &QObject::destroyed, delayed, &DelayedAddParticipant::abort);
    // deleteLater waits for the event loop, because the object is still inside its own signal at
    // this point.
    CONNECT(delayed, &DelayedAddParticipant::aborted, delayed, &QObject::deleteLater);
}

// Both ids are looked up as sessions, the target under the id of its contact. Fewer than two parts
// means that one side is missing, and nothing is done.
void CommunicationsDragDropHandler::transferButtonClicked(const QString &ids)
{
    const QStringList parts = ids.split(QLatin1Char(','));
    if (parts.size() < 2)
        return;
    CommunicationSession *target = sessionOf(parts.at(0));
    CommunicationSession *dragged = sessionOf(parts.at(1));
    if (!target || !dragged) {
        LOG_WARNING << "Transfer not made: a call is gone";
        return;
    }
    // The two sessions are linked to each other, with opposite flags, before the transfer starts
    // on the dragged one.
    target->setCallTransferAssociatedSession(dragged, false);
    dragged->setCallTransferAssociatedSession(target, true);
    dragged->transferCall(QString());
}

void CommunicationsDragDropHandler::addSessionToConference(const QString &ids)
{
    for (const QString &id : ids.split(QLatin1Char(','))) {
        CommunicationSession *session = sessionOf(id);
        // The state is tested again at the click, so a session that has vanished or is no longer
        // being added is passed over.
        if (session && session->isBeingAddedToConference())
            session->addToConference(session);
    }
}

// A chat with several contacts comes with the creation of group chats.
void CommunicationsDragDropHandler::chatButtonClicked(const QString &ids)
{
    QStringList names;
    for (const QString &id : ids.split(QLatin1Char(','))) {
        if (const IContact *contact = contactOf(id))
            names << contact->getDisplayName();
    }
    LOG_WARNING << "A chat with " << names.size() << " contact(s) cannot be started from a drop";
}

} // namespace Utils
