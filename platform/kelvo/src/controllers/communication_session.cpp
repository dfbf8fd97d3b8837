/*
 * Holds one communication with a peer or a group: its call, chat, web collaboration and
 * participants, with flags telling which parts are on. The flags change in setPart(), which also
 * sends the state signals. Much of the work is passed to helper objects made in the constructor,
 * while the setters for call, chat, share handler and web collaboration adopt the new object and
 * schedule the old one for deletion. A session ends in finish(), reached from close() once its
 * request is answered, or from a call that ends with neither chat nor sharing left.
 */
#include "kelvo/controllers/communication_session.h"

#include "controllers/call_recording.h"
#include "controllers/call_transfer.h"
#include "controllers/conference_merge.h"
#include "controllers/external_share_invitation.h"
#include "controllers/room_moderation.h"
#include "controllers/session_call_actions.h"
#include "controllers/session_conversation.h"
#include "controllers/session_file_sender.h"
#include "controllers/session_request.h"
#include "controllers/session_share_control.h"
#include "kelvo/actions/action_data.h"
#include "kelvo/contacts/i_contact.h"
#include "kelvo/controllers/chat_interface.h"
#include "kelvo/controllers/share_handler.h"
#include "kelvo/media_engine/call_base_ptr.h"
#include "kelvo/models/comms_session_participants.h"
#include "kelvo/webcollab/webcollab_external.h"
#include "kelvo/webcollab/webcollab_new.h"
#include "link/requests.h"
#include "link/server_link.h"

#include <quor/apache_logger.h>

namespace Kelvo {
namespace Controllers {

using MediaEngine::CallBasePtr;

// The helpers are handed the session itself and work through it. The conversation also gets a
// callback that switches the Chat part on, so it can open the chat on its own.
CommunicationSession::CommunicationSession(const Info &info, Contacts::IContact *contact,
                                           QObject *parent)
    : Actions::Source(parent)
    , m_Info(info)
    , m_Contact(contact)
    , m_Participants(new Models::CommsSessionParticipants(this))
    , m_Transfer(new CallTransfer(this))
    , m_Conference(new ConferenceMerge(this))
    , m_Recording(new CallRecording(this))
    , m_Moderation(new RoomModeration(this))
    , m_FileSender(new SessionFileSender(this))
    , m_Conversation(new SessionConversation(this, [this] { setPart(Chat, true); }))
    , m_ExternalShare(new ExternalShareInvitation(this))
    , m_CallActions(new SessionCallActions(this))
    , m_ShareControl(new SessionShareControl(this))
{ }

void CommunicationSession::setGroup(bool group)
{
    setPart(Group, group);
}

// The previous contact is merely let go, not deleted, unlike a previous call or chat.
void CommunicationSession::setContact(Contacts::IContact *contact)
{
    if (m_Contact == contact)
        return;
    m_Contact = contact;
    emit contactChanged();
}

void CommunicationSession::setCall(CallBasePtr *call)
{
    if (m_Call == call)
        return;
    // The old call is disconnected first, so nothing it still emits reaches the session. It is
    // deleted later and not at once because onCallClosed() comes through here while the call's own
    // closed signal is still being delivered.
    if (m_Call) {
        m_Call->disconnect(this);
        m_Call->deleteLater();
    }
    m_Call = call;
    if (call) {
        call->setParent(this);
        connectCall();
    }
    emit callChanged();
    emit actionsChanged();
    // The Call part changes last, so whoever reacts to the state signals already finds the new
    // call, or none.
    setPart(Call, call != nullptr);
}

// callStateChanged is connected twice. Qt calls slots in the order of connection, so with direct
// connections the session's listeners hear of the new state before onCallStateChanged() announces
// changed actions.
void CommunicationSession::connectCall()
{
    connect(m_Call, &CallBasePtr::callStateChanged, this, &CommunicationSession::callStateChanged);
    connect(m_Call, &CallBasePtr::videoStateChanged, this,
            &CommunicationSession::videoStateChanged);
    connect(m_Call, &CallBasePtr::callTypeChanged, this, &CommunicationSession::callTypeChanged);
    connect(m_Call, &CallBasePtr::callRecordingStateChanged, this,
            &CommunicationSession::callRecordingStateChanged);
    connect(m_Call, &CallBasePtr::closed, this, &CommunicationSession::onCallClosed);
    connect(m_Call, &CallBasePtr::callStateChanged, this,
            &CommunicationSession::onCallStateChanged);
    // A call may already be connected when it is handed over, and then no state change would
    // follow to report it as opened.
    noteCallOpened();
}

// A ringing call offers its answer, a connected one its end.
void CommunicationSession::onCallStateChanged()
{
    // Both the actions and the right to invite depend on the call state, so both are announced on
    // every change of it.
    emit actionsChanged();
    emit allowedToInviteChanged();
    if (m_Call && m_Call->getCallState() == CallBasePtr::Ringing)
        emit ringing(m_Call);
    noteCallOpened();
}

// Emits opened() once in the session's life, at the first call that is connected. Returning from
// hold, or a second call in the same session, does not emit it again.
void CommunicationSession::noteCallOpened()
{
    if (m_Opened || !m_Call || m_Call->getCallState() != CallBasePtr::InACall)
        return;
    m_Opened = true;
    emit opened();
}

// A call that ends leaves the session only when nothing else of it remains.
void CommunicationSession::onCallClosed()
{
    // The conference is left while m_Call is still set; the next line takes the call away.
    m_Conference->leave();
    setCall(nullptr);
    // A conversation only asked for (setChatActive) does not keep the session.
    if (!m_State.testFlag(Chat) && !m_State.testFlag(Webcollab))
        finish();
}

QList<Actions::ActionData> CommunicationSession::getActions() const
{
    return m_CallActions->list();
}

// The state must be exactly Call. A call with an open chat, or one in a group session, has a
// further flag set and gives false even if its type is Audio.
bool CommunicationSession::isOnlyAudioCall() const
{
    if (m_State != SessionSubStates(Call) || !m_Call)
        return false;
    const CallBasePtr::CallType type = m_Call->getCallType();
    return type == CallBasePtr::Audio || type == CallBasePtr::Jask;
}

void CommunicationSession::setActionsProvider(QObject *provider)
{
    if (m_ActionsProvider == provider)
        return;
    m_ActionsProvider = provider;
    emit actionsProviderChanged();
}

void CommunicationSession::setJid(const QString &jid)
{
    if (m_Jid == jid)
        return;
    m_Jid = jid;
    emit jidChanged();
}

void CommunicationSession::setChatActive(bool active)
{
    if (m_ChatActive == active)
        return;
    // The outcome of chatActive() is compared, not the stored flag, because setPart() can change
    // it through the Chat part as well. If the request makes no difference to it, no signal is
    // sent.
    const bool before = chatActive();
    m_ChatActive = active;
    if (before != chatActive())
        emit chatActiveChanged();
}

const Configuration::Config *CommunicationSession::getConfig() const
{
    return m_Config;
}

void CommunicationSession::setConfig(const Configuration::Config *config)
{
    m_Config = config;
}

int CommunicationSession::getSourceType() const
{
    return 7;
}

// Everything but NotInACall counts, so a ringing call or one on hold is active too.
bool CommunicationSession::callActive() const
{
    return m_Call && m_Call->getCallState() != CallBasePtr::NotInACall;
}

void CommunicationSession::setWebCollab(Webcollab::WebcollabNew *webcollab)
{
    if (m_Webcollab == webcollab)
        return;
    if (m_Webcollab)
        m_Webcollab->deleteLater();
    m_Webcollab = webcollab;
    if (webcollab) {
        webcollab->setParent(this);
        // The share part is on while the room is in use, not merely offered.
        connect(webcollab, &Webcollab::WebcollabNew::stateChanged, this,
                [this, webcollab] { setPart(Webcollab, webcollab->hasRoom()); });
    }
    emit webcollabChanged();
    // stateChanged reports only later changes, so the present state is read here. A collaboration
    // without a room leaves the part off, and null switches it off.
    setPart(Webcollab, webcollab && webcollab->hasRoom());
}

ChatInterface *CommunicationSession::getChat() const
{
    return m_Chat;
}

ShareHandler *CommunicationSession::getShareHandler() const
{
    return m_ShareHandler;
}

// The session becomes the parent of the chat. The Chat part is not touched here; startChat() or an
// accepted chat request turns it on.
void CommunicationSession::setChat(ChatInterface *chat)
{
    if (m_Chat == chat)
        return;
    if (m_Chat)
        m_Chat->deleteLater();
    m_Chat = chat;
    if (chat)
        chat->setParent(this);
    emit chatChanged();
}

void CommunicationSession::setShareHandler(ShareHandler *handler)
{
    if (m_ShareHandler == handler)
        return;
    if (m_ShareHandler)
        m_ShareHandler->deleteLater();
    m_ShareHandler = handler;
    if (handler)
        handler->setParent(this);
    emit shareHandlerChanged();
}

void CommunicationSession::setXmppConnected(bool connected)
{
    if (m_XmppConnected == connected)
        return;
    m_XmppConnected = connected;
    emit xmppConnectedChanged();
}

void CommunicationSession::setMeetMeConference(bool started, bool locked)
{
    // Both values are compared together, so starting and locking at the same time gives one
    // signal, and repeating the same pair gives none.
    if (m_MeetMeStarted == started && m_MeetMeLocked == locked)
        return;
    m_MeetMeStarted = started;
    m_MeetMeLocked = locked;
    emit conferenceStateChanged();
}

void CommunicationSession::setLiveMeetingConferenceStarted(bool started)
{
    if (m_LiveMeetingStarted == started)
        return;
    m_LiveMeetingStarted = started;
    emit conferenceStateChanged();
}

void CommunicationSession::moderateParticipants(const QString &op,
                                                const QStringList &participantJids,
                                                const QString &roomJid)
{
    m_Moderation->moderate(op, participantJids, roomJid);
}

QStringList CommunicationSession::getAttendeeNames(const QString &unknownName) const
{
    return m_Participants->attendeeNames(unknownName);
}

void CommunicationSession::handleAllPendingRequestsAccepted()
{
    moderateParticipants(QStringLiteral("acceptPending"), {});
}

void CommunicationSession::handleAllPendingRequestsRejected()
{
    moderateParticipants(QStringLiteral("declinePending"), {});
}

void CommunicationSession::handleNewGuestRequestAccepted(const QString &jid)
{
    m_Moderation->answerGuestRequest(jid, true);
}

void CommunicationSession::handleNewGuestRequestRejected(const QString &jid)
{
    m_Moderation->answerGuestRequest(jid, false);
}

void CommunicationSession::addParticipants(const QStringList &contactIds)
{
    m_Moderation->addParticipants(contactIds);
}

bool CommunicationSession::transferFile(const QString &path)
{
    return m_FileSender->send(path);
}

// Gives the contact's id only for a session with a single peer. Groups, My Rooms, live meetings, a
// missing contact and ids of 0 or below all give -1.
int CommunicationSession::peerContactId() const
{
    if (isGroup() || m_Info.myRoom || m_Info.liveMeeting || !m_Contact)
        return -1;
    return m_Contact->getId() > 0 ? m_Contact->getId() : -1;
}

// In a session with the contact 42 this is "42"; wherever peerContactId() gives -1, the session id
// takes its place.
QString CommunicationSession::getDragId() const
{
    const int contactId = peerContactId();
    return contactId > 0 ? QString::number(contactId) : m_Info.sessionId;
}

void CommunicationSession::guestWaiting(Contacts::IContact *contact, bool isGuest)
{
    m_Moderation->guestWaiting(contact, isGuest);
}

void CommunicationSession::startWebCollab()
{
    m_ShareControl->start();
}

void CommunicationSession::closeConference()
{
    sendSessionRequest(this, Link::Requests::CloseConference{}, [this](bool ok) {
        // If the server refuses, the conference and the session stay as they were. Only after its
        // consent is the conference marked as ended and the session closed, which sends a request
        // of its own.
        if (!ok)
            return;
        setLiveMeetingConferenceStarted(false);
        close();
    });
}

int CommunicationSession::getCallRecordMode() const
{
    return m_Recording->mode();
}

// Needs a call that is connected or on hold. In a My Room only the session's owner may invite;
// elsewhere ownership plays no part.
bool CommunicationSession::isAllowedToInvite() const
{
    const CallBasePtr *call = m_Call;
    return call
        && (call->getCallState() == CallBasePtr::InACall
            || call->getCallState() == CallBasePtr::OnHold)
        && (isSessionOwner() || !isMyRoomSession());
}

bool CommunicationSession::canTransferBySelf() const
{
    // isAllowedToInvite() must come first: it is false without a call, which keeps m_Call from
    // being dereferenced when null.
    return isAllowedToInvite() && !CallBasePtr::isServerControlled(m_Call->getCallType());
}

// Both sessions have to be able to transfer, and they must be two different ones; null gives
// false.
bool CommunicationSession::canTransferWith(const CommunicationSession *other) const
{
    return other && other != this && canTransferBySelf() && other->canTransferBySelf();
}

// The answer is 1 when two different sessions may both invite, otherwise 0.
int CommunicationSession::getConferencingOptions(const CommunicationSession *other,
                                                 const QString &) const
{
    return other && other != this && isAllowedToInvite() && other->isAllowedToInvite() ? 1 : 0;
}

bool CommunicationSession::hasApiDisabledAction(int) const
{
    return false;
}

void CommunicationSession::callRecordClicked()
{
    m_Recording->recordClicked();
}

void CommunicationSession::callRecordStopClicked()
{
    m_Recording->stopClicked();
}

// The user's wish for a chat is dropped at once, but an open Chat part goes off only when the
// server has confirmed the request of ignoreChat().
void CommunicationSession::closeChat()
{
    setChatActive(false);
    if (m_State.testFlag(Chat))
        ignoreChat();
}

void CommunicationSession::changeRoomApprovalState(int state, bool approved)
{
    sendSessionRequest(
        this, Link::Requests::ChangeRoomApprovalState{QString(), state, approved}, [this](bool ok) {
            if (!ok)
                LOG_WARNING << "Session " << m_Info.sessionId << ": room approval not changed";
        });
}

QObject *CommunicationSession::getExternalWebCollab() const
{
    return m_ExternalShare->share();
}

void CommunicationSession::receiveExternalShareInvitation(const QString &peer, const QString &url)
{
    m_ExternalShare->receive(peer, url);
}

void CommunicationSession::acceptExternalWebcollabInvitation()
{
    m_ExternalShare->accept();
}

void CommunicationSession::closeWebcollab()
{
    m_ShareControl->close();
}

void CommunicationSession::acceptChat()
{
    sendSessionRequest(this, Link::Requests::AcceptChat{}, [this](bool ok) {
        if (ok) {
            // The model is made before the part is switched on, so listeners of the state change
            // find it there. Unlike startChat(), this waits for the server, and a refusal leaves
            // the chat closed.
            m_Conversation->ensureModel();
            setPart(Chat, true);
        }
    });
}

void CommunicationSession::ignoreChat()
{
    sendSessionRequest(this, Link::Requests::IgnoreChat{}, [this](bool ok) {
        if (ok)
            setPart(Chat, false);
    });
}

void CommunicationSession::setSmileys(Models::Smileys *smileys)
{
    m_Conversation->setSmileys(smileys);
}

Models::ChatModel *CommunicationSession::getChatModel() const
{
    return m_Conversation->model();
}

// The conversation is open from the user's side at once; the server hears of
// it with the first message.
void CommunicationSession::startChat()
{
    m_Conversation->ensureModel();
    setPart(Chat, true);
}

bool CommunicationSession::sendChatMessage(const QString &text)
{
    return m_Conversation->send(text);
}

void CommunicationSession::receiveChatMessage(const QString &messageId, const QString &senderJid,
                                              const QString &text, const QDateTime &time)
{
    m_Conversation->receive(messageId, senderJid, text, time);
}

void CommunicationSession::receiveTyping(const QString &address, bool active)
{
    m_Conversation->receiveTyping(address, active);
}

// Ends the call and the sharing first, then tells the server. The callback ignores the result, so
// the session finishes even if the request fails.
void CommunicationSession::close()
{
    LOG_INFO << "Closing communication session " << m_Info.sessionId;
    if (m_Call)
        m_Call->close();
    setWebCollab(nullptr);
    sendSessionRequest(this, Link::Requests::CloseSession{}, [this](bool) {
        // Switching the chat off before finish() lets the chat's own closed signal go out ahead of
        // the session's.
        setPart(Chat, false);
        finish();
    });
}

void CommunicationSession::finish()
{
    // Both close() and the end of a call can lead here, so the flag makes sure that closed() is
    // emitted just once.
    if (m_Finished)
        return;
    m_Finished = true;
    LOG_INFO << "Communication session " << m_Info.sessionId << " ended";
    emit closed();
}

// Switches one part on or off and reports it; a part already in the wanted state sends nothing.
// When Chat is added to a group, sessionStateChanged carries Group as the old state and Group with
// Chat as the new one.
void CommunicationSession::setPart(SessionSubState part, bool on)
{
    if (m_State.testFlag(part) == on)
        return;
    const SessionSubStates old = m_State;
    // Read before the flag changes, since chatActive() may depend on it; afterwards the old answer
    // could not be recovered for the comparison below.
    const bool chatWasActive = chatActive();
    m_State.setFlag(part, on);
    emit stateChanged();
    if (part == Chat && !on && m_Chat)
        emit m_Chat->closed();
    if (part == Chat && chatWasActive != chatActive())
        emit chatActiveChanged();
    emit sessionStateChanged(this, static_cast<uint>(old), static_cast<uint>(m_State),
                             m_Info.incoming, false);
}

Contacts::IContact *CommunicationSession::getContact() const
{
    return m_Contact;
}

CallBasePtr *CommunicationSession::getCall() const
{
    return m_Call;
}

// Cuts off the resource, the part from the first slash on: "user@host/desk" becomes "user@host".
// An address without a slash comes back whole.
QString CommunicationSession::lookupSharerJid(const QString &sharerJid) const
{
    return sharerJid.section(QLatin1Char('/'), 0, 0);
}

Webcollab::WebcollabNew *CommunicationSession::getWebCollab() const
{
    return m_Webcollab;
}

// The conference helper is asked first whether it takes the addition on as a call. Only if it
// declines does the text go to the room moderation, as a list with one entry.
void CommunicationSession::addParticipants(const QString &contactIds, const QString &address)
{
    if (!m_Conference->callToAdd(contactIds, address))
        addParticipants(QStringList{contactIds});
}

bool CommunicationSession::isBeingAddedToConference() const
{
    return m_Conference->isBeingAdded();
}

CommunicationSession *CommunicationSession::getConferenceAssociatedSession() const
{
    return m_Conference->associatedSession();
}

void CommunicationSession::setConferenceAssociatedSession(CommunicationSession *session, bool added)
{
    m_Conference->setAssociatedSession(session, added);
}

void CommunicationSession::addToConference(CommunicationSession *session)
{
    m_Conference->addToConference(session);
}

void CommunicationSession::transferCall(const QString &number)
{
    m_Transfer->transferCall(number);
}

void CommunicationSession::parkCall(const QString &extension)
{
    m_Transfer->parkCall(extension);
}

void CommunicationSession::setAttendedCallNumber(const QString &number)
{
    m_Transfer->setAttendedNumber(number);
}

QString CommunicationSession::attendedCallNumber() const
{
    return m_Transfer->attendedNumber();
}

void CommunicationSession::createSecondCall(bool audio)
{
    // The helper's flag has the opposite sense, so an audio call is passed on as false.
    m_Transfer->createSecondCall(!audio);
}

bool CommunicationSession::hasAssociatedSecondCall() const
{
    return m_Transfer->hasAssociatedSecondCall();
}

CommunicationSession *CommunicationSession::getCallTransferAssociatedSession() const
{
    return m_Transfer->associatedSession();
}

bool CommunicationSession::getHasAssociatedFirstCall() const
{
    return m_Transfer->hasAssociatedFirstCall();
}

void CommunicationSession::transferCallToThis()
{
    m_Transfer->transferToThis();
}

void CommunicationSession::setCallTransferAssociatedSession(CommunicationSession *session,
                                                            bool transferee)
{
    m_Transfer->setAssociatedSession(session, transferee);
}

} // namespace Controllers
} // namespace Kelvo
