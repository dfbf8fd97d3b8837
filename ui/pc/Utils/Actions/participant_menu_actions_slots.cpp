// What the participant rows do: the slots read the participants, the room
// and the share from the row that sent them and ask the room's server.
#include "Dialogs/message_window.h"
#include "Utils/Communications/myroom_helper.h"
#include "Utils/Core/checked_connect.h"
#include "libqml/window/window.h"
#include "participant_menu_actions.h"

#include <kelvo/contacts/i_contact.h>
#include <kelvo/controllers/comms_session_controller.h>
#include <kelvo/controllers/communication_session.h>
#include <kelvo/data/comms_session_participant.h>
#include <kelvo/models/comms_session_participants.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/webcollab/webcollab_new.h>
#include <quor/checks.h>

#include <QtGui/QGuiApplication>
#include <QtWidgets/QAction>
#include <QtWidgets/QPushButton>

namespace Utils {
namespace Actions {

// Turns the ids stored on the sending row into the participants the session holds now. An id the
// lookup no longer finds is left out, so the result can be shorter than the selection, or empty:
// with "3" and "7" on the row and 7 gone, only 3 comes back. It depends on sender(), so it yields
// something only while a slot runs because of a signal.
QList<Kelvo::Data::CommsSessionParticipant *> ParticipantMenuActions::getSenderParticipants() const
{
    QList<Participant *> named;
    const Kelvo::Models::CommsSessionParticipants *participants
        = m_Session ? m_Session->getParticipants() : nullptr;
    if (!participants || !sender())
        return named;
    for (const QString &id : sender()->property(KParticipantIds).toStringList())
        if (Participant *participant = participants->getParticipant(id.toInt()))
            named.append(participant);
    return named;
}

// Takes the session's current list, not what a row stored when its menu was built. Owners and
// pending guests are still in the result; dismissParticipants() filters them out.
QList<Kelvo::Data::CommsSessionParticipant *> ParticipantMenuActions::othersThanSelf() const
{
    QList<Participant *> others;
    if (!m_Session || !m_Session->getParticipants())
        return others;
    for (Participant *participant : m_Session->getParticipants()->participants())
        if (!participant->isOwnParticipant())
            others.append(participant);
    return others;
}

void ParticipantMenuActions::dismissAllTriggered(const QString &roomJid, QObject *)
{
    dismissParticipants(othersThanSelf(), roomJid);
}

// A share named by the row that went meanwhile makes the row do nothing.
void ParticipantMenuActions::dismissTriggered()
{
    const QVariant share = sender() ? sender()->property(KWebcollab) : QVariant();
    // A row that carries no share gives an invalid QVariant and passes. A row that does carry one
    // holds a QPointer, which turns null once the share is destroyed, and only then does the slot
    // stop here.
    if (share.isValid() && !share.value<QPointer<QObject>>()) {
        LOG_ERROR << "webcollab"
                  << " "
                  << "failed. Returning from failed assertion";
        return;
    }
    // The "dismissAll" flag wins over any ids on the row. Without a sender both the list and the
    // room stay empty, so no request goes out.
    const bool all = sender() && sender()->property(KDismissAll).toBool();
    dismissParticipants(all ? othersThanSelf() : getSenderParticipants(),
                        sender() ? sender()->property(KRoomJid).toString() : QString());
}

// The owner and people still waiting to be let in are never dismissed.
void ParticipantMenuActions::dismissParticipants(const QList<Participant *> &participants,
                                                 const QString &roomJid)
{
    CHECK_RETURN(m_Session);
    QStringList jids;
    for (Participant *participant : participants) {
        if (!participant || !participant->getContact()) {
            LOG_WARNING << "Participant or participant contact is null";
            continue;
        }
        // Both ways of dismissing, chosen people and everybody, come through this test. It has to
        // precede the leave reason below, or people who stay would be marked as dismissed.
        if (Participant::isPendingOrGuestPending(participant->getChatAffiliation())
            || participant->getChatAffiliation() == Participant::Owner)
            continue;
        // Set locally before the request is sent, without waiting for the server's answer.
        participant->setParticipantLeaveReason(Participant::Dismissed);
        jids.append(participant->getContact()->jid());
    }
    // One request covers all who remain: an owner, a pending guest and a member chosen together
    // give a single "kick" with one jid. If nobody remains, nothing is sent.
    if (!jids.isEmpty())
        m_Session->moderateParticipants(QStringLiteral("kick"), jids, roomJid);
}

void ParticipantMenuActions::promoteTriggered()
{
    handlePromoteAndDemote(true);
}

void ParticipantMenuActions::demoteTriggered()
{
    handlePromoteAndDemote(false);
}

// Changes only the first of the sender's participants, even if the row names more. The room must
// be on the row as "roomJid", since this request names its room explicitly.
void ParticipantMenuActions::handlePromoteAndDemote(bool promote)
{
    const QString roomJid = sender() ? sender()->property(KRoomJid).toString() : QString();
    CHECK_RETURN(m_Session && !roomJid.isEmpty());
    const QList<Participant *> named = getSenderParticipants();
    const QString jid = !named.isEmpty() && named.first()->getContact()
        ? named.first()->getContact()->jid()
        : QString();
    m_Session->moderateParticipants(promote ? QStringLiteral("promote") : QStringLiteral("demote"),
                                    {jid}, roomJid);
}

void ParticipantMenuActions::muteTriggered()
{
    muteParticipants(getSenderParticipants(), true);
}

void ParticipantMenuActions::unmuteTriggered()
{
    muteParticipants(getSenderParticipants(), false);
}

void ParticipantMenuActions::onParticipantMuteToggled()
{
    const QList<Participant *> named = getSenderParticipants();
    // Exactly one participant is needed because the new state is the opposite of the current one,
    // and a mixed group has no single state to invert. The count is 0 when the participant left
    // while the menu was open.
    CHECK_RETURN(named.size() == 1);
    muteParticipants(named, !named.first()->muted());
}

void ParticipantMenuActions::toggleParticipantMute(const QVariant &participant)
{
    // The cast gives null for an empty variant or another kind of object, and the call is then
    // ignored. The participant comes as an argument, so no sender is needed here.
    if (auto *named = qobject_cast<Participant *>(participant.value<QObject *>()))
        muteParticipants({named}, !named->muted());
}

// The user's own microphone is the user's own call; the others are muted by the room.
void ParticipantMenuActions::muteParticipants(const QList<Participant *> &participants, bool mute)
{
    // Own entry and others are sorted in one pass. Muting the user together with A and B sends one
    // "mute" request with two jids and then emits toggleMuteSelf once.
    bool self = false;
    QStringList jids;
    for (const Participant *participant : participants) {
        if (!participant)
            continue;
        if (participant->isOwnParticipant())
            self = true;
        else if (participant->getContact())
            jids.append(participant->getContact()->jid());
    }
    if (!jids.isEmpty() && m_Session)
        m_Session->moderateParticipants(mute ? QStringLiteral("mute") : QStringLiteral("unmute"),
                                        jids);
    if (self)
        emit toggleMuteSelf();
}

void ParticipantMenuActions::participantProfileTriggered()
{
    CHECK_RETURN(sender());
    const QList<Participant *> named = getSenderParticipants();
    // Guards first() below, as the list is empty if the participant has left since the menu
    // opened.
    CHECK_RETURN(named.count() == 1);
    emit showParticipantProfile(named.first()->getContact(),
                                sender()->property(KContactCardMode).toInt());
}

void ParticipantMenuActions::privateGroupChatTriggered()
{
    QStringList addresses;
    for (const Participant *participant : getSenderParticipants())
        if (participant->getContact())
            addresses.append(participant->getContact()->jid());
    CHECK_RETURN(!addresses.isEmpty());
    Kelvo::Controllers::CommsSessionController *controller
        = m_SessionManager ? m_SessionManager->commsSessionController() : nullptr;
    CHECK_RETURN(controller);
    // The count is taken after participants without a contact were skipped, so two chosen people
    // of whom one has no contact still open a one-to-one chat.
    if (addresses.size() == 1) {
        controller->createChat(addresses.first());
        return;
    }
    LOG_WARNING << "No private group chat with " << addresses.size()
                << " participants: group chats are not served";
}

void ParticipantMenuActions::copyAttendeesTriggered()
{
    // Created on first use and kept for later calls. The member is a QPointer, so if the helper is
    // destroyed the next call makes a new one.
    if (!m_MyRoomHelper)
        m_MyRoomHelper = new MyRoomHelper(m_SessionManager, this);
    m_MyRoomHelper->copyAttendeeNamesToClipboard();
}

void ParticipantMenuActions::copyMyRoomInfoTriggered()
{
    CHECK_RETURN(sender());
    // The row carries the finished HTML. An empty text leaves the clipboard as it is.
    const QString info = sender()->property("myroominfo").toString();
    if (!info.isEmpty())
        MyRoomHelper::copyHtmlToClipboard(info, QString());
}

// For operations on the whole room: the jid list is empty and the operation's name alone sets the
// scope.
void ParticipantMenuActions::moderateRoom(const QString &op)
{
    CHECK_RETURN(m_Session);
    m_Session->moderateParticipants(op, {});
}

void ParticipantMenuActions::lockConferenceTriggered()
{
    moderateRoom(QStringLiteral("lock"));
}

void ParticipantMenuActions::unlockConferenceTriggered()
{
    moderateRoom(QStringLiteral("unlock"));
}

// The user is never muted by "Mute All".
void ParticipantMenuActions::muteAllTriggered()
{
    moderateRoom(QStringLiteral("muteAll"));
}

// "Unmute All" unmutes the user too.
void ParticipantMenuActions::unmuteAllTriggered()
{
    moderateRoom(QStringLiteral("unmuteAll"));
    const Kelvo::Models::CommsSessionParticipants *participants
        = m_Session ? m_Session->getParticipants() : nullptr;
    const Participant *own = participants ? participants->getOwnParticipant() : nullptr;
    // toggleMuteSelf flips the microphone and carries no target state, so it may only be emitted
    // when the user is muted; otherwise "Unmute All" would mute them.
    if (own && own->muted())
        emit toggleMuteSelf();
}

void ParticipantMenuActions::acceptAllPendingParticipantsTriggered()
{
    // The signal is passed as a member pointer and emitted later, if the user confirms; this slot
    // returns before the answer is known.
    confirmPending(tr("Accept All Join Requests"),
                   tr("Are you sure you want to accept all incoming requests to join?"),
                   &ParticipantMenuActions::acceptAllPendingParticipants);
}

void ParticipantMenuActions::dismissAllPendingParticipantsTriggered()
{
    confirmPending(tr("Decline All Join Requests"),
                   tr("Are you sure you want to decline all incoming requests to join?"),
                   &ParticipantMenuActions::dismissAllPendingParticipants);
}

// "Cancel" is the default; only "Confirm" emits the signal.
void ParticipantMenuActions::confirmPending(const QString &title, const QString &text,
                                            void (ParticipantMenuActions::*signal)())
{
    // Null when no window has the focus or it is of another class; the question is then not kept
    // on top. Otherwise it follows the focused window, so that an always-on-top window does not
    // cover it.
    const auto *focused = qobject_cast<QML::Window *>(QGuiApplication::focusWindow());
    Dialogs::MessageWindow *question = Dialogs::MessageWindow::asynch_question(
        title, text, focused && focused->isAlwaysOnTop(), QDialogButtonBox::NoButton);
    CHECK_RETURN(question);
    question->addButton(tr("Cancel"), QDialogButtonBox::NoRole, true)->setFocus();
    question->addButton(tr("Confirm"), QDialogButtonBox::YesRole, false);
    // The lambda copies the member pointer because this function has returned by the time the user
    // answers.
    CONNECT(question, &Dialogs::MessageWindow::messageAccepted, this,
            [this, signal] { emit(this->*signal)(); });
}

} // namespace Actions
} // namespace Utils
