/*
 * Keeps the list of open communication sessions and turns server events and user requests into
 * calls, chats, group rooms and My Room sessions. New sessions come from addSession, which builds
 * and wires one; the caller then attaches a call or chat and ends with announce, so listeners meet
 * a session that is already filled. Outgoing calls share dial and get a new session only once the
 * server accepts, while chats get theirs at once. A session leaves the list when it signals
 * closed, and the lookups scan the list as it stands.
 */
#include "kelvo/controllers/comms_session_controller.h"

#include "kelvo/actions/action.h"
#include "kelvo/configuration/config.h"
#include "kelvo/contacts/contacts.h"
#include "kelvo/contacts/i_contact.h"
#include "kelvo/contacts/properties.h"
#include "kelvo/controllers/brisk_handler.h"
#include "kelvo/controllers/chat_types.h"
#include "kelvo/controllers/communication_action.h"
#include "kelvo/controllers/communication_session.h"
#include "kelvo/controllers/group_participant_events.h"
#include "kelvo/controllers/session_call_events.h"
#include "kelvo/controllers/session_peers.h"
#include "kelvo/controllers/xmpp_chat.h"
#include "kelvo/controllers/xmpp_chat_controller.h"
#include "kelvo/data/comms_session_participant.h"
#include "kelvo/media_engine/call_base_ptr.h"
#include "kelvo/models/chat_rooms_filter.h"
#include "kelvo/models/comms_session_participants.h"
#include "kelvo/my_room/controller.h"
#include "kelvo/sessions/session_manager_base.h"
#include "kelvo/sessions/sub_session.h"
#include "kelvo/sessions/xmpp_session.h"
#include "kelvo/webcollab/webcollab_controller_new.h"
#include "kelvo/webcollab/webcollab_new.h"
#include "link/requests.h"
#include "link/server_link.h"

#include <quor/apache_logger.h>

#include <QtCore/QJsonArray>

#include <algorithm>

namespace Kelvo {
namespace Controllers {

using MediaEngine::CallBasePtr;

// C++ initialises members in the order of their declaration, so the header has to keep m_Link and
// m_Peers ahead of the helpers that receive them here.
CommsSessionController::CommsSessionController(Sessions::SessionManagerBase *session)
    : QObject(session)
    , m_Session(session)
    , m_Link(session->link())
    , m_Peers(new SessionPeers(session, this))
    , m_GroupEvents(new GroupParticipantEvents(session, this, m_Peers, this))
    , m_CallEvents(new SessionCallEvents(session, this, m_Link))
{
    // Without a server link the controller still keeps sessions, but hears no events and learns no
    // limit. The methods that send requests test the link again themselves.
    Link::ServerLink *server = m_Link;
    if (!server)
        return;
    fetchSessionsLimit(*server);
    connect(server, &Link::ServerLink::incomingCall, this, &CommsSessionController::onIncomingCall);
    connect(server, &Link::ServerLink::activeCall, this, &CommsSessionController::onActiveCall);
    connect(server, &Link::ServerLink::chatMessage, this, &CommsSessionController::onChatMessage);
    connect(server, &Link::ServerLink::roomMessage, this, &CommsSessionController::onRoomMessage);
    connect(server, &Link::ServerLink::typing, this, &CommsSessionController::onTyping);
    connect(server, &Link::ServerLink::participantEvent, m_GroupEvents,
            &GroupParticipantEvents::onParticipantEvent);
    connect(server, &Link::ServerLink::groupCommunicationError, this,
            &CommsSessionController::groupCommunicationError);
}

// The list holds weak pointers, so a session deleted elsewhere leaves a null entry, which is
// skipped here. Callers get a copy, which lets them close sessions while looping although closing
// removes entries from the list.
QVector<CommunicationSession *> CommsSessionController::sessions() const
{
    QVector<CommunicationSession *> result;
    for (const QPointer<CommunicationSession> &session : m_Sessions) {
        if (session)
            result.append(session);
    }
    return result;
}

// Looks for a session's own id first and only then for the id of a peer contact, so the two number
// ranges may overlap. With session 3 open and session 1 talking to contact 3, the argument 3 gives
// session 3; once that has closed, it gives session 1.
CommunicationSession *CommsSessionController::getSession(int sessionId) const
{
    const QString id = QString::number(sessionId);
    const QVector<CommunicationSession *> all = sessions();
    for (CommunicationSession *session : all) {
        if (session->getSessionId() == id)
            return session;
    }
    for (CommunicationSession *session : all) {
        // Ids of zero or less are not taken as contact ids, so they can't match a session by its
        // peer.
        if (sessionId > 0 && session->peerContactId() == sessionId)
            return session;
    }
    return nullptr;
}

CommunicationSession *CommsSessionController::activeCallSession() const
{
    for (CommunicationSession *session : sessions()) {
        if (session->callActive())
            return session;
    }
    return nullptr;
}

// Builds, wires and lists a session but tells nobody: the caller has to attach its call or chat
// and then call announce. The peer name matters only when no contact is found for the address.
CommunicationSession *CommsSessionController::addSession(const QString &address,
                                                         const QString &peerName, bool incoming,
                                                         bool liveMeeting, bool myRoom)
{
    CommunicationSession::Info info;
    info.sessionId = QString::number(m_NextId++);
    info.address = address;
    info.incoming = incoming;
    info.liveMeeting = liveMeeting;
    info.myRoom = myRoom;
    // A My Room session is the user's own when its address is the chat address of the user's room.
    // Without a My Room controller it counts as someone else's.
    info.ownMyRoom = myRoom && m_Session->myroomController()
        && address == m_Session->myroomController()->ownRoomChat();
    Contacts::IContact *contact = m_Session->contactsManager()->findContactByAddress(address);
    auto *session = new CommunicationSession(info, contact, this);
    // An address with an "@" is taken for a chat address, one without it for a phone number. An
    // unknown number gets a peer contact made for it even without a name; an unknown chat address
    // gets one only when a name came along.
    const bool jid = address.contains(QLatin1Char('@'));
    if (!contact && (!jid || !peerName.isEmpty()))
        session->setContact(m_Peers->peerContact(address, peerName, session));
    // A known contact's chat address wins over the address given, so a call to a contact's number
    // still yields a session with a chat address. An unknown number leaves it empty.
    session->setJid(contact ? contact->jid() : jid ? address : QString());
    // The session uses a contact that the contact manager may remove, so the peers helper is told
    // of removals. With the session as context, the connection ends when the session does.
    if (contact)
        connect(m_Session->contactsManager(), &Contacts::Contacts::contactRemoved, session,
                [this, session](int id) { m_Peers->keepRemovedPeer(session, id); });
    session->setConfig(m_Session->getConfig());
    if (Controllers::XmppChatController *chats = m_Session->xmppChatController())
        session->setSmileys(chats->getSmileys());
    addShareParts(session);
    m_Sessions.append(session);
    followChatConnection(session);
    // The user interface lets go of the session before it goes.
    connect(session, &CommunicationSession::closed, this, [this, session] {
        // Taken off the list first, so that a listener asking for the sessions during these
        // signals no longer finds it. The deletion is deferred because this runs inside a signal
        // of the session itself.
        m_Sessions.removeAll(session);
        emit sessionRemoved(session);
        emit session->aboutToBeDestroyed();
        session->deleteLater();
    });
    connect(session, &CommunicationSession::callChanged, this,
            [this, session] { emit sessionModified(session); });
    // Sessions that were not incoming ask for no user interface when they open.
    if (incoming)
        connect(session, &CommunicationSession::opened, this,
                [this, session] { emit showUiForSession(session, false); });
    connect(session, &CommunicationSession::opened, this,
            [this, session] { reportCallStarting(session); });
    // The first signal reports every such change, the second, from updateAddingToConference, only
    // a change of the overall answer.
    connect(session, &CommunicationSession::addingToConferenceChanged, this, [this] {
        emit sessionBeingAddedToConferenceChanged();
        updateAddingToConference();
    });
    return session;
}

void CommsSessionController::reportCallStarting(const CommunicationSession *session)
{
    // A session opened for a chat has no call and gets -1, so opening it reports no starting call.
    const int callId = session->getCall() ? session->getCall()->getCallNumber() : -1;
    if (callId < 0)
        return;
    emit callStarting(callId);
    emit m_Session->callStarting(callId, session->isIncoming());
}

// Folds the state of all sessions into one flag and signals only when that flag turns. If two
// sessions are being added and one finishes, the flag stays true and nothing is sent; the signal
// comes when the second finishes too.
void CommsSessionController::updateAddingToConference()
{
    const QVector<CommunicationSession *> all = sessions();
    const bool adding = std::any_of(all.cbegin(), all.cend(), [](const CommunicationSession *s) {
        return s->isBeingAddedToConference();
    });
    if (adding == m_AddingToConference)
        return;
    m_AddingToConference = adding;
    emit addingSessionsToConferenceChanged();
}

// With the telephony and chat services on, a communication can share screens:
// it gets a share room (idle) and the share handler of the screen-share service.
void CommsSessionController::addShareParts(CommunicationSession *session) const
{
    // A missing configuration counts as both services off, and the session then gets neither a
    // share room nor a share handler.
    const Configuration::Config *config = m_Session->getConfig();
    if (!config || !config->value(Configuration::ConfigItem::Jask).toBool()
        || !config->value(Configuration::ConfigItem::XmppEnabled).toBool())
        return;
    // The own contact may not be known, in which case the share room gets an empty user address.
    const Contacts::IContact *own = m_Session->contactsManager()->ownContact();
    auto *webcollab = new Webcollab::WebcollabNew(
        session->getSessionId(), own ? own->jid() : QString(), session->isSessionOwner());
    session->setWebCollab(webcollab);
    session->setShareHandler(
        new BriskHandler(session, session->isSessionOwner(), session->isOwnMyRoomSession()));
    m_Session->webcollabController()->addWebcollab(webcollab);
}

// Kept apart from addSession so that the call, chat or links are in place when listeners hear of
// the session. The limit is checked afterwards, with the new session already counted.
void CommsSessionController::announce(CommunicationSession *session)
{
    emit sessionCreated(session, session->isIncoming(), Utils::ContactCardModes::None);
    checkSessionsLimit();
}

// Asked once, when the session starts: the announcement of a session asks nothing.
void CommsSessionController::fetchSessionsLimit(Link::ServerLink &server)
{
    server.send(this, Link::Requests::FetchMaxCommunications{},
                [this](const Link::Requests::FetchMaxCommunications::Reply &reply) {
                    if (!reply.ok()) {
                        LOG_WARNING << "Communication limit not fetched: " << reply.errorText();
                        return;
                    }
                    // Sessions may have been opened before this reply came, so the limit is
                    // applied to them now. After a refusal the limit keeps its earlier value.
                    m_SessionsLimit = reply.max();
                    checkSessionsLimit();
                });
}

void CommsSessionController::checkSessionsLimit()
{
    // A limit of zero or less means no limit. The comparison is strict: with a limit of 6, the
    // sixth session passes and the seventh raises the signal. Nothing is closed or refused here,
    // so the session over the limit stays open unless a listener acts, for instance through
    // closeLastSessionWithChatOnly.
    const int limit = m_SessionsLimit;
    if (limit > 0 && sessions().size() > limit) {
        LOG_INFO << sessions().size() << " communication sessions open, " << limit << " allowed";
        emit commsSessionsLimitExceeded();
    }
}

void CommsSessionController::updateSession(CommunicationSession *session)
{
    // A null session, or one that has already left the list, is ignored, so a late update raises
    // no signals for it.
    if (session && m_Sessions.contains(session)) {
        emit sessionUpdated(session);
        emit sessionModified(session);
    }
}

bool CommsSessionController::isSessionBeingAddedToConference(
    const CommunicationSession *session) const
{
    // The cast is needed only because the list holds non-const sessions; the lookup changes
    // nothing.
    return session && m_Sessions.contains(const_cast<CommunicationSession *>(session))
        && session->isBeingAddedToConference();
}

void CommsSessionController::handleCommsCustomActions()
{
    // Qt's sender() is set only while a slot runs for a signal, so a direct call of this method
    // ends in the warning.
    const auto *action = qobject_cast<const CommunicationAction *>(sender());
    if (!action) {
        LOG_WARNING << "Communication action not run: no action sent it";
        return;
    }
    handleActionWithId(action->getActionId(), action->getSession(), action->getOtherSession());
}

// The peers are joined by the server; the user's two calls end with its
// events. Both conference actions ask the server to add the other call to
// the session's, which it refuses while it serves no conferences.
bool CommsSessionController::handleActionWithId(int id, CommunicationSession *session,
                                                CommunicationSession *other)
{
    // Both sessions need a call, whichever action is asked for. A true result means that the
    // action was passed on, not that the server accepted it: a refusal comes later and is logged.
    const CallBasePtr *call = session ? session->getCall() : nullptr;
    const CallBasePtr *otherCall = other ? other->getCall() : nullptr;
    Link::ServerLink *server = m_Link;
    if (!call || !otherCall || !server) {
        LOG_WARNING << "Communication action " << id << " not run: a call or the server is missing";
        return false;
    }
    const QString callId = call->getCallId();
    switch (id) {
    case Actions::Action::CallTransferTo:
        // This transfer has no number, as its target is the other session's call. It differs from
        // CallTransfer in that a refusal raises no signal on the session.
        server->send(this,
                     Link::Requests::TransferCall{callId, std::nullopt, otherCall->getCallId()},
                     [](const Link::Requests::TransferCall::Reply &reply) {
                         if (!reply.ok())
                             LOG_WARNING << Link::Requests::TransferCall::wireName << " refused ("
                                         << reply.code() << " " << reply.errorText() << ")";
                     });
        return true;
    case Actions::Action::AddToConference:
        // Two calls of a merge under way: the call placed to add joins the
        // call it was placed for, whichever of them the user acted on.
        if (session->isBeingAddedToConference()
            && session->getConferenceAssociatedSession() == other) {
            session->addToConference(session);
            return true;
        }
        // Two calls that were not placed for each other go on to the request below the switch, as
        // AddParticipantsTo does.
        break;
    case Actions::Action::AddParticipantsTo:
        break;
    default:
        LOG_WARNING << "Communication action " << id << " is not one on two sessions";
        return false;
    }
    server->send(this, Link::Requests::AddToConference{callId, otherCall->getCallId()},
                 [this, callId](const Link::Requests::AddToConference::Reply &reply) {
                     if (!reply.ok()) {
                         LOG_WARNING << Link::Requests::AddToConference::wireName << " refused ("
                                     << reply.code() << " " << reply.errorText() << ")";
                         return;
                     }
                     // The session is looked up again by its call id because it may have closed
                     // while the request was under way. If it is gone, the reply changes nothing.
                     if (CommunicationSession *joined = m_CallEvents->findCallSession(callId))
                         m_GroupEvents->onJoinedToConference(joined, reply.peer(), reply.name());
                 });
    return true;
}

void CommsSessionController::droppedOnCommunication()
{
    LOG_INFO << "Contacts dropped on a communication are not added as participants here";
}

// Searches from the newest session backwards and closes at most one. The result tells the caller
// whether room was made.
bool CommsSessionController::closeLastSessionWithChatOnly()
{
    const QVector<CommunicationSession *> all = sessions();
    for (auto it = all.crbegin(); it != all.crend(); ++it) {
        // The whole state has to equal Chat, not just contain it, so a session that also has a
        // call is passed over.
        if ((*it)->getState()
            == CommunicationSession::SessionSubStates(CommunicationSession::Chat)) {
            LOG_INFO << "Closing chat session " << (*it)->getSessionId() << " to make room";
            (*it)->close();
            return true;
        }
    }
    LOG_INFO << "No chat-only session to close";
    return false;
}

// A session knows whether the chat connection of the signed-in session is up.
void CommsSessionController::followChatConnection(CommunicationSession *session) const
{
    Sessions::SubSession *xmpp = m_Session->getSubSession(Sessions::SubSession::XMPP);
    if (!xmpp)
        return;
    // The signal reports later changes only, so the present state has to be copied once by hand.
    // Without a chat sub-session the early return leaves the session's own default.
    session->setXmppConnected(xmpp->getState() == Sessions::SubSession::Connected);
    connect(xmpp, &Sessions::SubSession::stateChanged, session,
            [session](const Sessions::SubSession *, Sessions::SubSession::State state) {
                session->setXmppConnected(state == Sessions::SubSession::Connected);
            });
}

// Matches by address alone, without regard to case, so a session opened for a call with this
// address is found too and a chat message joins it. Groups are left out to keep direct messages
// from landing in them.
CommunicationSession *CommsSessionController::findChatSession(const QString &address) const
{
    for (CommunicationSession *session : sessions()) {
        if (session->getAddress().compare(address, Qt::CaseInsensitive) == 0 && !session->isGroup())
            return session;
    }
    return nullptr;
}

// A true result only means that the request was sent. Refusals arrive later through callFailed, or
// through emergencyCallNotification for an unsupported emergency number.
bool CommsSessionController::createCall(const QString &address, bool video, int action)
{
    return dial(address, video, action, DialPurpose::Call, QString(), nullptr);
}

// The session takes the new call only if it still exists and has no call when the server accepts.
// Otherwise the call gets a session of its own.
bool CommsSessionController::addCallToSession(CommunicationSession *session, const QString &address,
                                              bool video, int action)
{
    return dial(address, video, action, DialPurpose::Call, QString(), nullptr, session);
}

bool CommsSessionController::createAttendedCall(CommunicationSession *first, const QString &number,
                                                bool video, int action)
{
    const CallBasePtr *call = first ? first->getCall() : nullptr;
    if (!call) {
        LOG_WARNING << "Second call not started: no call to transfer";
        return false;
    }
    // The first session may close before the server accepts the second call. The second call then
    // goes ahead as an ordinary one, with no link.
    QPointer<CommunicationSession> guard(first);
    return dial(number, video, action, DialPurpose::AttendedTransfer, call->getCallId(),
                [guard](CommunicationSession *second) {
                    if (!guard)
                        return;
                    // The flag says whether the linked session is the second call. The new session
                    // therefore gets false and the first gets true, and it is the first one's call
                    // that is transferred later.
                    second->setCallTransferAssociatedSession(guard, false);
                    guard->setCallTransferAssociatedSession(second, true);
                });
}

bool CommsSessionController::createConferenceCall(CommunicationSession *first,
                                                  const QString &address)
{
    const CallBasePtr *call = first ? first->getCall() : nullptr;
    if (!call) {
        LOG_WARNING << "Call to add not started: no call to add to";
        return false;
    }
    QPointer<CommunicationSession> guard(first);
    return dial(address, false, 0, DialPurpose::Conference, call->getCallId(),
                [guard](CommunicationSession *added) {
                    if (!guard)
                        return;
                    // Both sessions learn of each other with opposite flags. Here the new session
                    // gets true, the reverse of the attended transfer above.
                    added->setConferenceAssociatedSession(guard, true);
                    guard->setConferenceAssociatedSession(added, false);
                });
}

// Shared path of plain, attended and conference calls. The purpose decides which field of the
// request carries forCallId. The created callback runs once the session has its call but before it
// is announced, so links between sessions are in place when listeners hear of it; after a refusal
// it doesn't run.
bool CommsSessionController::dial(const QString &address, bool video, int action,
                                  DialPurpose purpose, const QString &forCallId,
                                  std::function<void(CommunicationSession *)> created,
                                  QPointer<CommunicationSession> into)
{
    Link::ServerLink *server = m_Link;
    if (address.trimmed().isEmpty() || !server) {
        LOG_WARNING << "Call not started: no address or no server";
        return false;
    }
    // Stored before the server answers, so a refused number is remembered as well.
    m_LastDialedNumber = address;
    // The last three fields start out unset and are filled only where they apply. A plain call
    // with action 0 sends none of them.
    Link::Requests::Dial request{address, address, video, {}, {}, {}};
    if (action != 0)
        request.action = action;
    if (purpose == DialPurpose::AttendedTransfer)
        request.attendedFor = forCallId;
    else if (purpose == DialPurpose::Conference)
        request.conferenceFor = forCallId;
    // Only this one action makes the call a Jask call. The pull code is read now and travels with
    // the reply handler, so a change in between doesn't affect this call.
    const bool fromPhone = action == Actions::Action::JaskCall;
    const QString pullCode = fromPhone ? m_Session->getPullCallCode() : QString();
    server->send(this, request,
                 [this, address, video, created, fromPhone, pullCode,
                  into](const Link::Requests::Dial::Reply &reply) {
                     // Tested before the general failure, because this refusal has its own signal
                     // and must not raise callFailed as well.
                     if (reply.code() == Link::ServerLink::EmergencyNotSupported) {
                         emit emergencyCallNotification();
                         return;
                     }
                     if (!reply.ok()) {
                         // No session exists at this point. The address as it was dialled is what
                         // ties the failure to the attempt.
                         emit callFailed(address, reply.code(), reply.errorText());
                         return;
                     }
                     CallBasePtr::Info info;
                     info.callId = reply.callId();
                     info.phoneNumber = reply.number();
                     info.callerName = reply.callerName();
                     // The remote identity of an outgoing call is the called party's.
                     info.fromUri = reply.remoteUri();
                     // Video comes first: a video call made with the Jask action is typed Video,
                     // not Jask. The pull code is stored either way.
                     info.type = video ? CallBasePtr::Video
                         : fromPhone   ? CallBasePtr::Jask
                                       : CallBasePtr::Audio;
                     info.pullCallCode = pullCode;
                     auto *call = new CallBasePtr(info);
                     call->setCallState(CallBasePtr::Ringing);
                     // Checked now rather than when dialling, since the session may have closed or
                     // gained a call meanwhile. A call it already has is thus not replaced.
                     const bool joined = into && !into->getCall();
                     CommunicationSession *session
                         = joined ? into.data() : addSession(address, info.callerName, false);
                     session->setCall(call);
                     if (created)
                         created(session);
                     // A session that took in the call was created earlier, so it raises no second
                     // sessionCreated and doesn't trigger the limit check.
                     if (!joined)
                         announce(session);
                 });
    return true;
}

// An existing session is returned as it is, without starting its chat or announcing it again.
CommunicationSession *CommsSessionController::createChat(const QString &address)
{
    if (CommunicationSession *existing = findChatSession(address))
        return existing;
    CommunicationSession *session = addSession(address, QString(), false);
    session->startChat();
    announce(session);
    return session;
}

// The chat sub-session has to be both started and connected. A missing one counts as not
// connected.
bool CommsSessionController::chatConnected() const
{
    const Sessions::SubSession *xmpp = m_Session->getSubSession(Sessions::SubSession::XMPP);
    return xmpp && xmpp->isStarted() && xmpp->getState() == Sessions::SubSession::Connected;
}

// Builds one address out of the members, so that the same people give the same group whatever
// order they were picked in. Members "c" and "a" with the own address "b" give "a,b,c". The own
// address is added only if it is known and not yet in the list.
QString CommsSessionController::groupChatAddress(QStringList jids, const QString &ownJid)
{
    if (!ownJid.isEmpty() && !jids.contains(ownJid))
        jids.append(ownJid);
    jids.sort(Qt::CaseSensitive);
    return jids.join(QLatin1Char(','));
}

CommunicationSession *
CommsSessionController::createChatSession(const QList<Contacts::IContact *> &contacts,
                                          bool announceSession)
{
    const bool addressed
        = std::all_of(contacts.cbegin(), contacts.cend(), [](const Contacts::IContact *contact) {
              return contact && !contact->jid().isEmpty();
          });
    // std::all_of is true for an empty list, so emptiness needs its own test, which also protects
    // the call of first() below.
    if (contacts.isEmpty() || !addressed) {
        LOG_WARNING << "Chat not created: no contacts, or one without a chat address";
        return nullptr;
    }
    if (!chatConnected()) {
        LOG_WARNING << "Chat not created: the chat connection is down";
        return nullptr;
    }
    // One contact means a direct chat, reused if there is one; several go to an ad-hoc group. A
    // reused session is returned without an announcement, even if one was asked for.
    if (contacts.size() == 1) {
        if (CommunicationSession *existing = findChatSession(contacts.first()->jid()))
            return existing;
        CommunicationSession *session = addSession(contacts.first()->jid(), QString(), false);
        session->startChat();
        if (announceSession)
            announce(session);
        return session;
    }
    return createAdHocGroupChat(contacts, announceSession);
}

// The session exists at once, so that the first message can follow; the
// server hears of the group before it.
CommunicationSession *
CommsSessionController::createAdHocGroupChat(const QList<Contacts::IContact *> &contacts,
                                             bool announceSession)
{
    Link::ServerLink *server = m_Link;
    if (!server) {
        LOG_WARNING << "Group chat not created: no server";
        return nullptr;
    }
    QStringList jids;
    QJsonArray ids;
    for (const Contacts::IContact *contact : contacts) {
        jids.append(contact->jid());
        const QString uid = contact->getPropertyValue(Contacts::Properties::QuillonUid).toString();
        // The server gets the directory id where a contact has one and the chat address otherwise.
        // The session's address is built from chat addresses alone.
        ids.append(uid.isEmpty() ? contact->jid() : uid);
    }
    const auto *xmpp = qobject_cast<const Sessions::XmppSession *>(
        m_Session->getSubSession(Sessions::SubSession::XMPP));
    const QString address = groupChatAddress(jids, xmpp ? xmpp->getOwnJid() : QString());
    // An exact comparison is enough because groupChatAddress sorts the members. It comes before
    // the request, so picking the same people again doesn't ask the server for a second group.
    for (CommunicationSession *session : sessions()) {
        if (session->isGroup() && session->getAddress() == address)
            return session;
    }
    // A refusal is only logged: the session made below stays open.
    server->send(this, Link::Requests::CreateGroupChat{ids},
                 [](const Link::Requests::CreateGroupChat::Reply &reply) {
                     if (!reply.ok())
                         LOG_WARNING << "Group chat refused: " << reply.code() << " "
                                     << reply.errorText();
                 });
    CommunicationSession *session = addSession(address, QString(), false);
    // From here on findChatSession skips this session, so direct messages from a member open or
    // use a separate chat.
    session->setGroup(true);
    session->startChat();
    // The participants are the chosen contacts only; the user is part of the address but isn't
    // added here.
    for (Contacts::IContact *contact : contacts)
        session->getParticipants()->addParticipant(
            new Data::CommsSessionParticipant(contact->getId(), contact, false));
    if (announceSession)
        announce(session);
    return session;
}

// Contacts that are null or have no directory id are left out without a message. Of three
// contacts, one without an id, two are invited and the result is true. It is false only when no id
// remains or there is no server.
bool CommsSessionController::inviteToMyRoom(const QList<Contacts::IContact *> &contacts)
{
    Link::ServerLink *server = m_Link;
    QJsonArray ids;
    for (const Contacts::IContact *contact : contacts) {
        const QString uid = contact
            ? contact->getPropertyValue(Contacts::Properties::QuillonUid).toString()
            : QString();
        if (!uid.isEmpty())
            ids.append(uid);
    }
    if (ids.isEmpty() || !server) {
        LOG_WARNING << "Nobody invited to My Room: no directory users chosen, or no server";
        return false;
    }
    server->send(this, Link::Requests::InviteToMyRoom{ids},
                 [](const Link::Requests::InviteToMyRoom::Reply &reply) {
                     if (!reply.ok())
                         LOG_WARNING << "My Room invitation refused: " << reply.code() << " "
                                     << reply.errorText();
                 });
    return true;
}

void CommsSessionController::createMyRoomSession(const QString &call, const QString &chat,
                                                 const QString &webcollab)
{
    Link::ServerLink *server = m_Link;
    if (!server) {
        LOG_ERROR << "My Room session not created: no server";
        return;
    }
    server->send(this, Link::Requests::CreateMyRoomSession{call, chat, webcollab},
                 [this, chat](const Link::Requests::CreateMyRoomSession::Reply &reply) {
                     if (!reply.ok()) {
                         LOG_ERROR << "My Room session refused: " << reply.errorText();
                         return;
                     }
                     // The session is made only after the server agreed, and the chat address
                     // becomes its address. That address also decides whether the room is the
                     // user's own.
                     CommunicationSession *session
                         = addSession(chat, QString(), false, false, true);
                     // The own room is set up before the announcement, so listeners see it
                     // complete.
                     if (session->isOwnMyRoomSession())
                         m_GroupEvents->setUpOwnMyRoom(session);
                     announce(session);
                 });
}

void CommsSessionController::showContactCard(Contacts::IContact *contact)
{
    Link::ServerLink *server = m_Link;
    if (!contact || !server) {
        LOG_WARNING << "Contact card not shown: no contact or no server";
        return;
    }
    // The contact's numeric id stands in when there is no chat address, so the request has a key
    // for either kind of contact.
    const QString key
        = contact->jid().isEmpty() ? QString::number(contact->getId()) : contact->jid();
    server->send(this, Link::Requests::ShowContactCard{key},
                 [key](const Link::Requests::ShowContactCard::Reply &reply) {
                     if (!reply.ok())
                         LOG_WARNING << "Contact card of " << key
                                     << " refused: " << reply.errorText();
                     else
                         LOG_INFO << "Contact card of " << key
                                  << " comes with the contact-card window, not opened here";
                 });
}

void CommsSessionController::pushCallToExecutive(CommunicationSession *session)
{
    Link::ServerLink *server = m_Link;
    if (!session || !session->getCall() || !server) {
        LOG_ERROR << "No call pushed to the executive: no session, call or server";
        return;
    }
    const Link::Requests::PushCallToExecutive request{
        session->getSessionId(), session->getCall()->getCallId(), QStringLiteral("controller")};
    server->send(this, request, [](const Link::Requests::PushCallToExecutive::Reply &reply) {
        if (!reply.ok())
            LOG_WARNING << "Call not pushed to the executive: " << reply.errorText();
    });
}

void CommsSessionController::closeAllSessions()
{
    // Closing makes sessions leave m_Sessions, so the loop runs over the copy that sessions()
    // returns.
    for (CommunicationSession *session : sessions())
        session->close();
}

// Turns the server's event into a ringing session. The details object is optional in its parts: a
// missing text reads as empty, and the flags have the defaults given with each read.
void CommsSessionController::onIncomingCall(const QString &callId, const QString &from,
                                            const QString &callerName, const QString &number,
                                            const QString &alertInfo, bool video,
                                            const QJsonObject &details)
{
    // An event that still arrives after the user's session was disconnected opens nothing.
    if (m_Session->getState() == Sessions::SessionManagerBase::Disconnected)
        return;
    CallBasePtr::Info info;
    info.callId = callId;
    info.phoneNumber = number;
    info.callerName = callerName;
    info.incoming = true;
    info.type = video ? CallBasePtr::Video : CallBasePtr::Audio;
    info.alertInfo = alertInfo;
    const auto text
        = [&details](const char *key) { return details.value(QLatin1String(key)).toString(); };
    info.fromUri = text("fromUri");
    info.transferUri = text("transferUri");
    info.conferenceUri = text("conferenceUri");
    info.executiveName = text("executiveName");
    // There is no separate flag for this in the details: a call counts as an executive's as soon
    // as a name is given.
    info.executive = !info.executiveName.isEmpty();
    info.diversionUri = text("diversion");
    info.infoUrl = text("infoUrl");
    info.anonymous = details.value(QLatin1String("anonymous")).toBool();
    // The default is true here, unlike the other flags, so a call rings unless the server says
    // otherwise. The delay below defaults to -1, which keeps "not given" apart from an answer
    // after 0 ms.
    info.rings = details.value(QLatin1String("rings")).toBool(true);
    info.secure = details.value(QLatin1String("secure")).toBool();
    info.autoAnswerAfterMs = details.value(QLatin1String("autoAnswerAfterMs")).toInt(-1);
    // The type is settled in steps, each overriding the one before. A video call with a conference
    // address goes from Video to VideoConference, and with serverSide set it ends as
    // JaskConference.
    if (!info.conferenceUri.isEmpty())
        info.type = video ? CallBasePtr::VideoConference : CallBasePtr::AudioConference;
    // A call of the server's call control rings on the user's phone too.
    if (details.value(QLatin1String("serverSide")).toBool())
        info.type = info.conferenceUri.isEmpty() ? CallBasePtr::Jask : CallBasePtr::JaskConference;
    auto *call = new CallBasePtr(info);
    // Depends on the event's flag and not on the final type, so a server-side call keeps its
    // incoming video although its type no longer shows it.
    if (video)
        call->setVideoState(CallBasePtr::VideoIncoming);
    CommunicationSession *session = addSession(from, callerName, true);
    session->setApiDisabledControlPanel(
        details.value(QLatin1String("controlPanelDisabled")).toBool());
    session->setCall(call);
    LOG_INFO << "Incoming call " << callId << " from " << callerName;
    announce(session);
}

// A call the server already connected, such as one picked up on another device.
void CommsSessionController::onActiveCall(const QString &callId, const QString &with,
                                          const QString &name, const QString &number, bool meeting,
                                          bool secure, bool controlPanelDisabled)
{
    if (m_Session->getState() == Sessions::SessionManagerBase::Disconnected)
        return;
    CallBasePtr::Info info;
    info.callId = callId;
    info.phoneNumber = number;
    info.callerName = name;
    // The event carries no video flag, so such a call is entered as audio.
    info.type = CallBasePtr::Audio;
    info.secure = secure;
    auto *call = new CallBasePtr(info);
    // The call goes straight to its connected state. Its session is created as not incoming, so it
    // raises no request for the user interface on opening.
    call->setCallState(CallBasePtr::InACall);
    CommunicationSession *session = addSession(with, name, false, meeting);
    session->setApiDisabledControlPanel(controlPanelDisabled);
    session->setCall(call);
    LOG_INFO << "Call " << callId << " with " << name << " in progress";
    announce(session);
}

void CommsSessionController::onChatMessage(const QString &fromJid, const QString &fromName,
                                           const QString &messageId, const QString &text,
                                           const QDateTime &time)
{
    if (m_Session->getState() == Sessions::SessionManagerBase::Disconnected)
        return;
    CommunicationSession *session = findChatSession(fromJid);
    // Remembered now, because the pointer is filled in next and no longer tells whether the
    // session is new.
    const bool created = !session;
    if (created)
        session = addSession(fromJid, fromName, true);
    LOG_INFO << "Chat message from " << fromName;
    // The message is delivered before the announcement, so a new session already contains it when
    // listeners first see it.
    session->receiveChatMessage(messageId, fromJid, text, time);
    if (created)
        announce(session);
}

// Typing reaches only a chat that exists: it opens none.
void CommsSessionController::onTyping(const QString &fromJid, bool active)
{
    if (CommunicationSession *session = findChatSession(fromJid))
        session->receiveTyping(fromJid, active);
}

void CommsSessionController::createChat(const QList<Contacts::IContact *> &contacts, bool isRoom)
{
    // A list with contacts takes precedence over isRoom, and only its first entry is used. If that
    // entry is null, nothing happens; the room branch is reached with an empty list only.
    if (!contacts.isEmpty()) {
        if (contacts.first())
            createChat(contacts.first()->jid());
        return;
    }
    XmppChatController *rooms = m_Session->xmppChatController();
    if (!isRoom || !rooms) {
        LOG_WARNING << "No chat created: no contact, or no chat-room service";
        return;
    }
    rooms->createRoom();
}

// Joining a room opens its group session at once; the room's chat reports
// a refusal. Once the server let the user in, the room's other members
// become participants and the session's conversation is shown.
void CommsSessionController::createGroupChat(const QString &roomJid, int type)
{
    XmppChatController *rooms = m_Session->xmppChatController();
    if (roomJid.isEmpty() || type != ChatType::GroupChat || !rooms) {
        LOG_WARNING << "No group chat for \"" << roomJid << "\" (type " << type
                    << "): no room or no chat-room service";
        return;
    }
    // A room that already has a session is just shown: it isn't joined or announced again.
    if (CommunicationSession *existing = m_GroupEvents->roomSession(roomJid)) {
        emit showUiForSession(existing, false);
        return;
    }
    CommunicationSession *session
        = addSession(roomJid, rooms->getChatRoomsFilter()->nameOf(roomJid), false);
    // Marks the session as a group before anything else is attached, which keeps it out of the
    // lookup for direct chats.
    session->setGroup(true);
    ChatInterface::Info info;
    info.chatId = roomJid;
    info.groupChat = true;
    info.chatType = ChatType::GroupChat;
    // The chat hands its outgoing text to the session, so messages typed in the room take the same
    // way as those of other chats.
    auto *chat = new XmppChat(
        info, roomJid, [session](const QString &text) { return session->sendChatMessage(text); });
    // Done before the session receives the chat, so the chat arrives with the listed name as its
    // subject.
    followRoomName(chat, rooms->getChatRoomsFilter());
    session->setChat(chat);
    session->startChat();
    connect(chat, &XmppChat::closeRequested, session, &CommunicationSession::close);
    // The service signals every joined room to all connected sessions, so each handler has to pick
    // out its own chat. An empty name in the answer leaves the subject taken from the room list.
    connect(rooms, &XmppChatController::roomJoined, session,
            [this, session, chat](XmppChat *joined, const QString &name, const QJsonArray &others) {
                if (joined != chat)
                    return;
                if (!name.isEmpty())
                    chat->setSubject(name);
                m_GroupEvents->addRoomParticipants(session, others);
                // Entered: the room's conversation shows.
                emit showUiForSession(session, true);
            });
    announce(session);
    // Comes last: the handler for the join is connected and the session announced, so the server's
    // answer finds both in place.
    rooms->joinRoom(chat);
}

// The room's chat goes by the room's listed name, also after a rename.
void CommsSessionController::followRoomName(XmppChat *chat, Models::ChatRoomsFilter *rooms)
{
    const auto update = [chat, rooms] {
        const QString name = rooms->nameOf(chat->getChatId());
        // When the name is just the room's id, the subject stays as it is, so a name set earlier
        // is not replaced by the id.
        if (name != chat->getChatId())
            chat->setSubject(name);
    };
    // Run once by hand because the signals below cover later changes only. They have the chat as
    // context, so the updates stop when the chat is destroyed.
    update();
    connect(rooms, &QAbstractItemModel::modelReset, chat, update);
    connect(rooms, &QAbstractItemModel::dataChanged, chat, update);
}

void CommsSessionController::onRoomMessage(const QString &roomJid, const QString &fromJid,
                                           const QString &fromName, const QString &messageId,
                                           const QString &text, const QDateTime &time)
{
    CommunicationSession *session = m_GroupEvents->roomSession(roomJid);
    // Unlike a direct message, a room message opens no session: only rooms the user has a session
    // for receive any.
    if (!session) {
        LOG_INFO << "Message of " << fromName << " in room " << roomJid
                 << " dropped: the user is not in the room";
        return;
    }
    session->receiveChatMessage(messageId, fromJid, text, time);
}

} // namespace Controllers
} // namespace Kelvo
