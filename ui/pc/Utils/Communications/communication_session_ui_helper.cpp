/*
 * Builds display texts for communications, contacts and call states, and passes video renderers to
 * calls. A title request first proves that the object is a communication session, then goes to the
 * one-to-one, my-room or group branch; the group branch collects participant names and shortens
 * them with the same list code that serves plain address lists. Lookups by address go through the
 * contacts manager of the signed-in session, which is fetched anew for each request because the
 * session may have ended. Addresses without a contact get a temporary one, kept in a hash as the
 * object's only growing state. Missing objects mostly lead to an empty text rather than an error.
 */
#include "communication_session_ui_helper.h"

#include "libqml/items/video_item.h"

#include <kelvo/actions/call_services_enabler.h>
#include <kelvo/contacts/contacts.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/controllers/chat_interface.h>
#include <kelvo/controllers/chat_types.h>
#include <kelvo/controllers/communication_session.h>
#include <kelvo/controllers/executive_handler.h>
#include <kelvo/data/comms_session_participant.h>
#include <kelvo/media_engine/call_base_ptr.h>
#include <kelvo/media_engine/i_video_renderer.h>
#include <kelvo/models/comms_session_participants.h>
#include <kelvo/presence/presence_data.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/setting/settings.h>
#include <quor/apache_logger.h>

#include <QtCore/QCoreApplication>

#include <algorithm>

namespace Utils {

using Kelvo::Contacts::IContact;
using Kelvo::Controllers::CommunicationSession;
using Kelvo::MediaEngine::CallBasePtr;

namespace {

// More names than this are cut to the first ones and "+ n more".
constexpr int s_MaxNames = 3;

} // namespace

// Neither pointer is owned. Both are kept as QPointer, which turns null when the object is
// destroyed, so later calls have to test them.
CommunicationSessionUiHelper::CommunicationSessionUiHelper(
    Kelvo::Sessions::SessionManagerBase *session, Kelvo::Actions::CallServicesEnabler *enabler,
    QObject *parent)
    : QObject(parent)
    , m_Session(session)
    , m_CallServicesEnabler(enabler)
{ }

// Null once the session is gone; callers test the result before they use it.
Kelvo::Contacts::Contacts *CommunicationSessionUiHelper::contacts() const
{
    return m_Session ? m_Session->contactsManager() : nullptr;
}

// The order of the tests decides the title. A broadcast chat counts as a group title even when the
// session is not a group, and the my-room test is reached only by groups and broadcasts.
QString CommunicationSessionUiHelper::getFormCommunicationTitle(QObject *commsSession) const
{
    const auto *session = qobject_cast<const CommunicationSession *>(commsSession);
    if (!session || !contacts())
        return QString();
    const Kelvo::Controllers::ChatInterface *chat = session->getChat();
    if (!session->isGroup() && (!chat || !chat->isBroadcast()))
        return oneToOneTitle(session);
    if (session->isMyRoomSession())
        return myRoomTitle(session);
    return groupTitle(session);
}

// Picks a base title, adds the transfer prefix, then replaces a title that is really a service
// code by a readable text.
QString CommunicationSessionUiHelper::oneToOneTitle(const CommunicationSession *session) const
{
    const CallBasePtr *call = session->getCall();
    const IContact *contact = session->getContact();
    QString title;
    // For an incoming executive call the caller comes from the call itself, by name or else by
    // remote address, and the session's contact is not consulted.
    if (call && call->isExecutiveCall() && call->isIncoming()) {
        title = executiveForm(session,
                              call->getCallerName().isEmpty() ? call->getRemoteAddress()
                                                              : call->getCallerName());
    } else {
        title = contact ? contact->getCallDisplayName() : QString();
        if (call && call->isExecutiveCall())
            title = executiveForm(session, title);
    }
    // The two-argument arg() fills both places in one pass, so a "%1" inside a contact's name is
    // not taken for a placeholder.
    if (session->getHasAssociatedFirstCall())
        title = tr("%1: %2").arg(tr("Transfer Call"), title);
    // An empty title leaves here, before the comparisons, because it would otherwise match a code
    // that is empty too.
    if (title.isEmpty() || !m_CallServicesEnabler)
        return title;
    // Dialling a service code makes the code itself the title; the user sees what the code does
    // instead.
    if (title == m_CallServicesEnabler->getRetrieveCallParkCode())
        return tr("Retrieve Parked Call");
    if (title == m_CallServicesEnabler->getCallPullCode())
        return tr("Pull Call");
    return title;
}

// Outgoing calls on an executive's behalf name the executive.
QString CommunicationSessionUiHelper::executiveForm(const CommunicationSession *session,
                                                    const QString &title) const
{
    const Kelvo::Controllers::ExecutiveHandler *handler
        = m_Session ? m_Session->getExecutiveHandler() : nullptr;
    const CallBasePtr *call = session->getCall();
    // Incoming calls keep their title unchanged, so both branches of oneToOneTitle can pass
    // through here.
    if (!handler || !call || call->isIncoming())
        return title;
    const IContact *executive = handler->getExecutiveCallContact();
    return executive ? tr("%1 on behalf of %2").arg(title, executive->getDisplayName()) : title;
}

// Tries the contact first and the chat id second; with neither the title is empty.
QString CommunicationSessionUiHelper::myRoomTitle(const CommunicationSession *session) const
{
    const IContact *contact = session->getContact();
    // Id 0 is the own contact, so this is the user's own room.
    if (contact && contact->getId() == 0)
        return tr("My Room") + QLatin1Char(' ') + tr("(Owner)");
    if (contact)
        return Kelvo::Setting::Settings::isLiveMeetingVariant()
            ? contact->getDisplayName()
            : tr("Room - %1").arg(contact->getDisplayName());
    const Kelvo::Controllers::ChatInterface *chat = session->getChat();
    if (chat && !chat->getChatId().isEmpty())
        return tr("Room - %1").arg(chat->getChatId());
    return QString();
}

// Chooses a title by chat type and falls back to "Group" when there is no chat or the chosen text
// is empty, for example a room without a subject.
QString CommunicationSessionUiHelper::groupTitle(const CommunicationSession *session) const
{
    namespace ChatType = Kelvo::Controllers::ChatType;
    const Kelvo::Controllers::ChatInterface *chat = session->getChat();
    QString title;
    if (chat) {
        switch (chat->getChatType()) {
        case ChatType::Broadcast: {
            const IContact *contact = session->getContact();
            title = contact ? tr("Broadcast (%1)").arg(contact->getDisplayName()) : tr("Broadcast");
            break;
        }
        case ChatType::BroadcastList:
        case ChatType::AdHocGroupChat: {
            // Both types are named after their participants and differ only in the leading word:
            // Ann and Bob give "Broadcast (Ann, Bob)" or "Chat (Ann, Bob)". Without names the word
            // stands alone.
            const QString names = participantNames(session);
            const bool broadcast = chat->getChatType() == ChatType::BroadcastList;
            if (names.isEmpty())
                title = broadcast ? tr("Broadcast") : tr("Chat");
            else
                title = broadcast ? tr("Broadcast (%1)").arg(names) : tr("Chat (%1)").arg(names);
            break;
        }
        default:
            // A room goes by its name.
            title = chat->getSubject();
        }
    }
    if (title.isEmpty())
        title = tr("Group");
    // The mark needs both the session's owner flag and a positive affiliation in the chat, so a
    // group without a chat never gets it.
    if (session->isSessionOwner() && chat && chat->getOwnAffiliation() > 0)
        title += QLatin1Char(' ') + tr("(Owner)");
    return title;
}

// The own participant is recognised by pointer and left out, as are participants without a
// contact. An empty result makes groupTitle use its plain wording.
QString CommunicationSessionUiHelper::participantNames(const CommunicationSession *session) const
{
    const Kelvo::Models::CommsSessionParticipants *participants = session->getParticipants();
    if (!participants)
        return QString();
    const Kelvo::Data::CommsSessionParticipant *own = participants->getOwnParticipant();
    QStringList names;
    for (const Kelvo::Data::CommsSessionParticipant *participant : participants->participants()) {
        if (participant != own && participant->getContact())
            names.append(nameOf(participant->getContact()));
    }
    return nameList(names);
}

// Takes an int so that QML can pass the state. Several states share a text, for example a call
// being put on hold already reads "On Hold"; a value not listed reads "Disconnected".
QString CommunicationSessionUiHelper::getCallStateText(int callState) const
{
    switch (callState) {
    case CallBasePtr::WaitingForThem:
    case CallBasePtr::Ringing:
        return tr("Calling");
    case CallBasePtr::Incoming:
    case CallBasePtr::WaitingForUs:
        return tr("Incoming Call");
    case CallBasePtr::InACall:
    case CallBasePtr::UpdatingVideo:
        return tr("Call Active");
    case CallBasePtr::OnHold:
    case CallBasePtr::OnHoldByPeer:
    case CallBasePtr::PuttingOnHold:
    case CallBasePtr::ReleasingHold:
        return tr("On Hold");
    default:
        return tr("Disconnected");
    }
}

QString CommunicationSessionUiHelper::getDisplayNameFromJid(const QString &jid) const
{
    const Kelvo::Contacts::Contacts *all = contacts();
    const IContact *contact = all ? all->findContactByAddress(jid) : nullptr;
    return contact ? nameOf(contact) : QString();
}

// The lookup may find a contact by another of its addresses, so the result counts only if the
// contact's AlternativeKey equals the uid exactly, including case.
QString CommunicationSessionUiHelper::getContactNameFromUid(const QString &uid) const
{
    const Kelvo::Contacts::Contacts *all = contacts();
    const IContact *contact = all && !uid.isEmpty() ? all->findContactByAddress(uid) : nullptr;
    const bool matches = contact
        && contact->getPropertyValue(Kelvo::Contacts::Properties::AlternativeKey).toString() == uid;
    return matches ? contact->getDisplayName() : QString();
}

QString CommunicationSessionUiHelper::getAvatarIdFromJid(const QString &jid) const
{
    const Kelvo::Contacts::Contacts *all = contacts();
    const IContact *contact = all ? all->findContactByAddress(jid) : nullptr;
    const Kelvo::Presence::PresenceData *presence = contact ? contact->getPresence() : nullptr;
    return presence ? presence->getAvatarId() : QString();
}

// Not const, because an unknown address may create a temporary contact. The own contact, id 0, is
// left out of the list.
QString CommunicationSessionUiHelper::formParticipantList(const QStringList &participantJids)
{
    QStringList names;
    for (const QString &address : participantJids) {
        const IContact *contact = contactForAddress(address);
        if (contact && contact->getId() != 0)
            names.append(nameOf(contact));
    }
    return nameList(names);
}

IContact *CommunicationSessionUiHelper::contactForAddress(const QString &address)
{
    Kelvo::Contacts::Contacts *all = contacts();
    if (!all)
        return nullptr;
    // Asked before the hash, so a contact that becomes known later takes precedence over the
    // temporary one made for its address.
    if (IContact *known = all->findContactByAddress(address))
        return known;
    // The key is in lower case, so "Ann@x" and "ann@x" share one contact, which keeps the spelling
    // seen first. operator[] inserts a null entry for a new key, and the reference lets the code
    // below fill it in place; it must not be used after another insertion into the hash.
    IContact *&temporary = m_TemporaryContacts[address.toLower()];
    if (!temporary) {
        temporary = all->createContact(-1);
        // The helper becomes the parent and so deletes the contact with itself. Entries are not
        // removed earlier, which keeps the stored pointers usable.
        temporary->setParent(this);
        temporary->setKinds(IContact::Temporary);
        temporary->setPropertyValue(Kelvo::Contacts::Properties::Jid, address);
    }
    return temporary;
}

// The display name, else the first name, else the name (the address).
QString CommunicationSessionUiHelper::nameOf(const IContact *contact)
{
    const QString display
        = contact->getPropertyValue(Kelvo::Contacts::Properties::DisplayName).toString();
    if (!display.isEmpty())
        return display;
    const QString first
        = contact->getPropertyValue(Kelvo::Contacts::Properties::FirstName).toString();
    return first.isEmpty() ? contact->getDisplayName() : first;
}

// Takes the list by value, so sorting and cutting leave the caller's list alone. Five names Eve,
// Bob, Ann, Dan, Cid are sorted, dropped becomes 5 - 3 = 2, and the result is "Ann, Bob, Cid, + 2
// more". Exactly three names stay uncut.
QString CommunicationSessionUiHelper::nameList(QStringList names)
{
    if (names.isEmpty())
        return QString();
    // Sorting comes before the cut, so the same people give the same text whatever order they
    // arrive in. The comparison is by character code, not by the rules of the user's language.
    std::sort(names.begin(), names.end());
    if (names.size() > s_MaxNames) {
        const int dropped = names.size() - s_MaxNames;
        names = names.mid(0, s_MaxNames);
        names.append(tr("+ %1 more").arg(dropped));
    }
    return names.join(tr(", "));
}

void CommunicationSessionUiHelper::setVideoRenderer(bool local, QObject *item, QObject *call) const
{
    auto *target = qobject_cast<CallBasePtr *>(call);
    if (!target)
        return;
    LOG_DEBUG << (local ? "local" : "remote") << " renderer of call " << target->getCallId()
              << (item ? " bound" : " detached");
    // A null item, or one that is not a VideoItem, leaves the variant invalid, and that is what
    // detaches the renderer. A renderer is stored as a plain QObject pointer, the type under which
    // the receiver finds it in the variant.
    const auto *video = qobject_cast<QML::VideoItem *>(item);
    const QVariant renderer
        = video ? QVariant::fromValue<QObject *>(video->getRenderer()) : QVariant();
    if (local)
        target->setLocalRenderer(renderer);
    else
        target->setRemoteRenderer(renderer);
}

} // namespace Utils
