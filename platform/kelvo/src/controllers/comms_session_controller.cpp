#include "kelvo/controllers/comms_session_controller.h"

#include "kelvo/actions/action.h"
#include "kelvo/configuration/config.h"
#include "kelvo/contacts/contacts.h"
#include "kelvo/contacts/i_contact.h"
#include "kelvo/contacts/properties.h"
#include "kelvo/controllers/brisk_handler.h"
#include "kelvo/controllers/communication_action.h"
#include "kelvo/controllers/communication_session.h"
#include "kelvo/controllers/xmpp_chat_controller.h"
#include "kelvo/data/comms_session_participant.h"
#include "kelvo/media_engine/call_base_ptr.h"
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

CommsSessionController::CommsSessionController(Sessions::SessionManagerBase *session)
    : QObject(session)
    , m_Session(session)
    , m_Link(session->link())
{
    Link::ServerLink *server = m_Link;
    if (!server)
        return;
    fetchSessionsLimit(*server);
    connect(server, &Link::ServerLink::incomingCall, this, &CommsSessionController::onIncomingCall);
    connect(server, &Link::ServerLink::callAnswered, this, &CommsSessionController::onCallAnswered);
    connect(server, &Link::ServerLink::mediaTrouble, this, &CommsSessionController::onMediaTrouble);
    connect(server, &Link::ServerLink::shareEvent, this, &CommsSessionController::onShareEvent);
    connect(server, &Link::ServerLink::activeCall, this, &CommsSessionController::onActiveCall);
    connect(server, &Link::ServerLink::callEnded, this, &CommsSessionController::onCallEnded);
    connect(server, &Link::ServerLink::chatMessage, this, &CommsSessionController::onChatMessage);
    connect(server, &Link::ServerLink::roomMessage, this, &CommsSessionController::onRoomMessage);
    connect(server, &Link::ServerLink::typing, this, &CommsSessionController::onTyping);
    connect(server, &Link::ServerLink::participantEvent, this,
            &CommsSessionController::onParticipantEvent);
    connect(server, &Link::ServerLink::groupCommunicationError, this,
            &CommsSessionController::groupCommunicationError);
    connect(server, &Link::ServerLink::callRecordingChanged, this,
            &CommsSessionController::onCallRecordingChanged);
    connect(server, &Link::ServerLink::plexaVisibilityChanged, this,
            &CommsSessionController::onPlexaVisibilityChanged);
    connect(server, &Link::ServerLink::callTransferred, this,
            &CommsSessionController::onCallTransferred);
    connect(server, &Link::ServerLink::addVideoRequested, this,
            &CommsSessionController::onAddVideoRequested);
    connect(server, &Link::ServerLink::earlyMediaReceived, this,
            &CommsSessionController::onEarlyMediaReceived);
}

QVector<CommunicationSession *> CommsSessionController::sessions() const
{
    QVector<CommunicationSession *> result;
    for (const QPointer<CommunicationSession> &session : m_Sessions) {
        if (session)
            result.append(session);
    }
    return result;
}

CommunicationSession *CommsSessionController::getSession(int sessionId) const
{
    const QString id = QString::number(sessionId);
    const QVector<CommunicationSession *> all = sessions();
    for (CommunicationSession *session : all) {
        if (session->getSessionId() == id)
            return session;
    }
    for (CommunicationSession *session : all) {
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
    info.ownMyRoom = myRoom && m_Session->myroomController()
        && address == m_Session->myroomController()->ownRoomChat();
    Contacts::IContact *contact = m_Session->contactsManager()->findContactByAddress(address);
    auto *session = new CommunicationSession(info, contact, this);
    const bool jid = address.contains(QLatin1Char('@'));
    if (!contact && (!jid || !peerName.isEmpty()))
        session->setContact(peerContact(address, peerName, session));
    session->setJid(contact ? contact->jid() : jid ? address : QString());
    if (contact)
        connect(m_Session->contactsManager(), &Contacts::Contacts::contactRemoved, session,
                [this, session](int id) { keepRemovedPeer(session, id); });
    session->setConfig(m_Session->getConfig());
    if (Controllers::XmppChatController *chats = m_Session->xmppChatController())
        session->setSmileys(chats->getSmileys());
    addShareParts(session);
    m_Sessions.append(session);
    followChatConnection(session);
    // The user interface lets go of the session before it goes.
    connect(session, &CommunicationSession::closed, this, [this, session] {
        m_Sessions.removeAll(session);
        emit sessionRemoved(session);
        emit session->aboutToBeDestroyed();
        session->deleteLater();
    });
    connect(session, &CommunicationSession::callChanged, this,
            [this, session] { emit sessionModified(session); });
    if (incoming)
        connect(session, &CommunicationSession::opened, this,
                [this, session] { emit showUiForSession(session, false); });
    connect(session, &CommunicationSession::opened, this,
            [this, session] { reportCallStarting(session); });
    connect(session, &CommunicationSession::addingToConferenceChanged, this, [this] {
        emit sessionBeingAddedToConferenceChanged();
        updateAddingToConference();
    });
    return session;
}

void CommsSessionController::reportCallStarting(const CommunicationSession *session)
{
    const int callId = session->getCall() ? session->getCall()->getCallNumber() : -1;
    if (callId < 0)
        return;
    emit callStarting(callId);
    emit m_Session->callStarting(callId, session->isIncoming());
}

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
    const Configuration::Config *config = m_Session->getConfig();
    if (!config || !config->value(Configuration::ConfigItem::Jask).toBool()
        || !config->value(Configuration::ConfigItem::XmppEnabled).toBool())
        return;
    const Contacts::IContact *own = m_Session->contactsManager()->ownContact();
    auto *webcollab = new Webcollab::WebcollabNew(
        session->getSessionId(), own ? own->jid() : QString(), session->isSessionOwner());
    session->setWebCollab(webcollab);
    session->setShareHandler(
        new BriskHandler(session, session->isSessionOwner(), session->isOwnMyRoomSession()));
    m_Session->webcollabController()->addWebcollab(webcollab);
}

// A peer outside the contacts gets a contact of the session's own: a number
// one named by the number, for calls only; a chat address one named as the
// server names the peer.
// A peer the user removed from the contacts stays in the session as a peer
// outside them, with the name and address the session knew.
void CommsSessionController::keepRemovedPeer(CommunicationSession *session, int contactId) const
{
    Contacts::IContact *kept = nullptr;
    const Contacts::IContact *removed = session->getContact();
    if (removed && removed->getId() == contactId && !removed->isAdHoc()) {
        LOG_INFO << "Session " << session->getSessionId() << " keeps its removed contact "
                 << contactId << " as a peer";
        kept = peerContact(session->getAddress(), removed->getDisplayName(), session);
        session->setContact(kept);
    }
    // Its participant (a chat's peer, a member of a group) keeps the name too.
    Models::CommsSessionParticipants *participants = session->getParticipants();
    if (!participants)
        return;
    for (Data::CommsSessionParticipant *participant : participants->participants()) {
        const Contacts::IContact *contact = participant->getContact();
        if (!contact || contact->getId() != contactId || contact->isAdHoc()
            || participant->isOwnParticipant())
            continue;
        const bool samePeer = kept && contact == removed;
        participant->setContact(
            samePeer
                ? kept
                : peerContact(contact->jid().isEmpty() ? session->getAddress() : contact->jid(),
                              contact->getDisplayName(), session));
    }
}

Contacts::IContact *CommsSessionController::peerContact(const QString &address, const QString &name,
                                                        CommunicationSession *session) const
{
    Contacts::IContact *contact = m_Session->contactsManager()->createContact(-1);
    contact->setParent(session);
    contact->setAdHoc(true);
    if (address.contains(QLatin1Char('@'))) {
        contact->setPropertyValue(Contacts::Properties::Jid, address);
        contact->setPropertyValue(Contacts::Properties::DisplayName, name);
    } else {
        contact->setCallOnly(true);
        contact->setPropertyValue(Contacts::Properties::WorkPhone, address);
    }
    return contact;
}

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
                    m_SessionsLimit = reply.max();
                    checkSessionsLimit();
                });
}

void CommsSessionController::checkSessionsLimit()
{
    const int limit = m_SessionsLimit;
    if (limit > 0 && sessions().size() > limit) {
        LOG_INFO << sessions().size() << " communication sessions open, " << limit << " allowed";
        emit commsSessionsLimitExceeded();
    }
}

void CommsSessionController::updateSession(CommunicationSession *session)
{
    if (session && m_Sessions.contains(session)) {
        emit sessionUpdated(session);
        emit sessionModified(session);
    }
}

bool CommsSessionController::isSessionBeingAddedToConference(
    const CommunicationSession *session) const
{
    return session && m_Sessions.contains(const_cast<CommunicationSession *>(session))
        && session->isBeingAddedToConference();
}

void CommsSessionController::handleCommsCustomActions()
{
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
                     onJoinedToConference(callId, reply.peer(), reply.name());
                 });
    return true;
}

// The other call's peer takes part in the call, which goes on as a group
// call of the user, its first peer and the joined one.
void CommsSessionController::onJoinedToConference(const QString &callId, const QString &jid,
                                                  const QString &name)
{
    CommunicationSession *session = findCallSession(callId);
    if (!session)
        return;
    session->getCall()->setCallState(CallBasePtr::InACall);
    Models::CommsSessionParticipants *participants = session->getParticipants();
    if (!session->isGroup()) {
        auto *own = new Data::CommsSessionParticipant(
            participants->nextId(), m_Session->contactsManager()->ownContact(), true);
        own->setChatAffiliation(Data::CommsSessionParticipant::Owner);
        own->setState(Data::CommsSessionParticipant::Call);
        participants->addParticipant(own);
        if (session->getContact())
            addConferenceParticipant(session, session->getContact());
        session->setGroup(true);
    }
    if (participants->findByJid(jid))
        return;
    Contacts::IContact *contact = m_Session->contactsManager()->findContactByAddress(jid);
    addConferenceParticipant(session, contact ? contact : peerContact(jid, name, session));
    LOG_INFO << "Call " << callId << " is a conference of " << participants->count()
             << " participant(s)";
}

void CommsSessionController::addConferenceParticipant(CommunicationSession *session,
                                                      Contacts::IContact *contact)
{
    Models::CommsSessionParticipants *participants = session->getParticipants();
    auto *participant = new Data::CommsSessionParticipant(participants->nextId(), contact, false);
    participant->setChatAffiliation(Data::CommsSessionParticipant::Member);
    participant->setState(Data::CommsSessionParticipant::Call);
    participants->addParticipant(participant);
}

void CommsSessionController::droppedOnCommunication()
{
    LOG_INFO << "Contacts dropped on a communication are not added as participants here";
}

bool CommsSessionController::closeLastSessionWithChatOnly()
{
    const QVector<CommunicationSession *> all = sessions();
    for (auto it = all.crbegin(); it != all.crend(); ++it) {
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
    session->setXmppConnected(xmpp->getState() == Sessions::SubSession::Connected);
    connect(xmpp, &Sessions::SubSession::stateChanged, session,
            [session](const Sessions::SubSession *, Sessions::SubSession::State state) {
                session->setXmppConnected(state == Sessions::SubSession::Connected);
            });
}

CommunicationSession *CommsSessionController::findChatSession(const QString &address) const
{
    for (CommunicationSession *session : sessions()) {
        if (session->getAddress().compare(address, Qt::CaseInsensitive) == 0 && !session->isGroup())
            return session;
    }
    return nullptr;
}

CallBasePtr *CommsSessionController::findCall(const QString &callId) const
{
    for (CommunicationSession *session : sessions()) {
        if (session->getCall() && session->getCall()->getCallId() == callId)
            return session->getCall();
    }
    return nullptr;
}

bool CommsSessionController::createCall(const QString &address, bool video, int action)
{
    return dial(address, video, action, DialPurpose::Call, QString(), nullptr);
}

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
    QPointer<CommunicationSession> guard(first);
    return dial(number, video, action, DialPurpose::AttendedTransfer, call->getCallId(),
                [guard](CommunicationSession *second) {
                    if (!guard)
                        return;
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
                    added->setConferenceAssociatedSession(guard, true);
                    guard->setConferenceAssociatedSession(added, false);
                });
}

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
    m_LastDialedNumber = address;
    Link::Requests::Dial request{address, address, video, {}, {}, {}};
    if (action != 0)
        request.action = action;
    if (purpose == DialPurpose::AttendedTransfer)
        request.attendedFor = forCallId;
    else if (purpose == DialPurpose::Conference)
        request.conferenceFor = forCallId;
    const bool fromPhone = action == Actions::Action::JaskCall;
    const QString pullCode = fromPhone ? m_Session->getPullCallCode() : QString();
    server->send(this, request,
                 [this, address, video, created, fromPhone, pullCode,
                  into](const Link::Requests::Dial::Reply &reply) {
                     if (reply.code() == Link::ServerLink::EmergencyNotSupported) {
                         emit emergencyCallNotification();
                         return;
                     }
                     if (!reply.ok()) {
                         emit callFailed(address, reply.code(), reply.errorText());
                         return;
                     }
                     CallBasePtr::Info info;
                     info.callId = reply.callId();
                     info.phoneNumber = reply.number();
                     info.callerName = reply.callerName();
                     // The remote identity of an outgoing call is the called party's.
                     info.fromUri = reply.remoteUri();
                     info.type = video ? CallBasePtr::Video
                         : fromPhone   ? CallBasePtr::Jask
                                       : CallBasePtr::Audio;
                     info.pullCallCode = pullCode;
                     auto *call = new CallBasePtr(info);
                     call->setCallState(CallBasePtr::Ringing);
                     const bool joined = into && !into->getCall();
                     CommunicationSession *session
                         = joined ? into.data() : addSession(address, info.callerName, false);
                     session->setCall(call);
                     if (created)
                         created(session);
                     if (!joined)
                         announce(session);
                 });
    return true;
}

CommunicationSession *CommsSessionController::createChat(const QString &address)
{
    if (CommunicationSession *existing = findChatSession(address))
        return existing;
    CommunicationSession *session = addSession(address, QString(), false);
    session->startChat();
    announce(session);
    return session;
}

bool CommsSessionController::chatConnected() const
{
    const Sessions::SubSession *xmpp = m_Session->getSubSession(Sessions::SubSession::XMPP);
    return xmpp && xmpp->isStarted() && xmpp->getState() == Sessions::SubSession::Connected;
}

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
    if (contacts.isEmpty() || !addressed) {
        LOG_WARNING << "Chat not created: no contacts, or one without a chat address";
        return nullptr;
    }
    if (!chatConnected()) {
        LOG_WARNING << "Chat not created: the chat connection is down";
        return nullptr;
    }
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
        ids.append(uid.isEmpty() ? contact->jid() : uid);
    }
    const auto *xmpp = qobject_cast<const Sessions::XmppSession *>(
        m_Session->getSubSession(Sessions::SubSession::XMPP));
    const QString address = groupChatAddress(jids, xmpp ? xmpp->getOwnJid() : QString());
    for (CommunicationSession *session : sessions()) {
        if (session->isGroup() && session->getAddress() == address)
            return session;
    }
    server->send(this, Link::Requests::CreateGroupChat{ids},
                 [](const Link::Requests::CreateGroupChat::Reply &reply) {
                     if (!reply.ok())
                         LOG_WARNING << "Group chat refused: " << reply.code() << " "
                                     << reply.errorText();
                 });
    CommunicationSession *session = addSession(address, QString(), false);
    session->setGroup(true);
    session->startChat();
    for (Contacts::IContact *contact : contacts)
        session->getParticipants()->addParticipant(
            new Data::CommsSessionParticipant(contact->getId(), contact, false));
    if (announceSession)
        announce(session);
    return session;
}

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
                     CommunicationSession *session
                         = addSession(chat, QString(), false, false, true);
                     if (session->isOwnMyRoomSession())
                         setUpOwnMyRoom(session);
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
    for (CommunicationSession *session : sessions())
        session->close();
}

void CommsSessionController::onIncomingCall(const QString &callId, const QString &from,
                                            const QString &callerName, const QString &number,
                                            const QString &alertInfo, bool video,
                                            const QJsonObject &details)
{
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
    info.executive = !info.executiveName.isEmpty();
    info.diversionUri = text("diversion");
    info.infoUrl = text("infoUrl");
    info.anonymous = details.value(QLatin1String("anonymous")).toBool();
    info.rings = details.value(QLatin1String("rings")).toBool(true);
    info.secure = details.value(QLatin1String("secure")).toBool();
    info.autoAnswerAfterMs = details.value(QLatin1String("autoAnswerAfterMs")).toInt(-1);
    if (!info.conferenceUri.isEmpty())
        info.type = video ? CallBasePtr::VideoConference : CallBasePtr::AudioConference;
    // A call of the server's call control rings on the user's phone too.
    if (details.value(QLatin1String("serverSide")).toBool())
        info.type = info.conferenceUri.isEmpty() ? CallBasePtr::Jask : CallBasePtr::JaskConference;
    auto *call = new CallBasePtr(info);
    if (video)
        call->setVideoState(CallBasePtr::VideoIncoming);
    CommunicationSession *session = addSession(from, callerName, true);
    session->setApiDisabledControlPanel(
        details.value(QLatin1String("controlPanelDisabled")).toBool());
    session->setCall(call);
    LOG_INFO << "Incoming call " << callId << " from " << callerName;
    announce(session);
}

void CommsSessionController::onCallAnswered(const QString &callId)
{
    CallBasePtr *call = findCall(callId);
    if (call
        && (call->getCallState() == CallBasePtr::Ringing
            || call->getCallState() == CallBasePtr::WaitingForThem))
        call->setCallState(CallBasePtr::InACall);
}

// The troubles of rooms and transfers that reach the sessions.
// The one-to-one communication with the peer; without a peer, the latest
// communication that has a share room.
CommunicationSession *CommsSessionController::shareEventSession(const QString &peerJid) const
{
    const QVector<CommunicationSession *> all = sessions();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        CommunicationSession *session = *it;
        if (peerJid.isEmpty() ? session->getWebCollab() != nullptr
                              : !session->isGroup() && session->jid() == peerJid)
            return session;
    }
    return nullptr;
}

void CommsSessionController::onShareEvent(const QString &kind, const QJsonObject &args)
{
    const QString from = args.value(QLatin1String("from")).toString();
    const QString sessionId = args.value(QLatin1String("sessionId")).toString();
    CommunicationSession *session
        = sessionId.isEmpty() ? shareEventSession(from) : getSession(sessionId.toInt());
    Webcollab::WebcollabNew *webcollab = session ? session->getWebCollab() : nullptr;
    const bool needsRoom = kind != QLatin1String("dismissed")
        && kind != QLatin1String("roomApproval") && kind != QLatin1String("externalShare");
    if (!session || (needsRoom && !webcollab)) {
        LOG_WARNING << "Share event " << kind << " dropped: no communication "
                    << (from.isEmpty() ? QStringLiteral("with a share room") : from);
        return;
    }
    const auto number = [&args](const char *key) { return args.value(QLatin1String(key)).toInt(); };
    const QString fromName = args.value(QLatin1String("fromName")).toString();
    if (kind == QLatin1String("peerShare")) {
        const bool active = args.value(QLatin1String("active")).toBool();
        webcollab->setViewedShare(active ? from : QString(), fromName);
    } else if (kind == QLatin1String("shareError")) {
        emit webcollab->briskError(uint(number("code")), number("type"));
    } else if (kind == QLatin1String("shareClosing")) {
        emit webcollab->roomIsClosing(uint(number("seconds")));
    } else if (kind == QLatin1String("shareHandlerError")) {
        if (ShareHandler *handler = session->getShareHandler())
            emit handler->stoppedOnError(number("error"));
        else
            LOG_WARNING << "Share event " << kind << " dropped: no share handler";
    } else if (kind == QLatin1String("dismissed")) {
        emit session->dismissed(number("where"), fromName);
    } else if (kind == QLatin1String("externalShare")) {
        session->receiveExternalShareInvitation(from, args.value(QLatin1String("url")).toString());
    } else if (kind == QLatin1String("roomApproval")) {
        emit session->roomApprovalStateChange(session->jid(), number("state"));
    } else {
        LOG_WARNING << "Share event " << kind << " not served by this client library";
    }
}

void CommsSessionController::onMediaTrouble(const QString &kind, const QJsonObject &args)
{
    if (kind == QLatin1String("roomJoinFailed")) {
        const QString owner = args.value(QLatin1String("owner")).toString();
        if (const Contacts::IContact *contact
            = m_Session->contactsManager()->findContactByAddress(owner))
            emit errorJoiningRoom(contact);
        else
            LOG_WARNING << "Room of " << owner << " not joined; the owner is no contact";
        return;
    }
    if (kind != QLatin1String("transferFailed"))
        return;
    const QString callId = args.value(QLatin1String("call")).toString();
    for (CommunicationSession *session : sessions()) {
        if (session->getCall() && session->getCall()->getCallId() == callId)
            emit session->transferFailed(session->getCall(),
                                         args.value(QLatin1String("code")).toInt());
    }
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
    info.type = CallBasePtr::Audio;
    info.secure = secure;
    auto *call = new CallBasePtr(info);
    call->setCallState(CallBasePtr::InACall);
    CommunicationSession *session = addSession(with, name, false, meeting);
    session->setApiDisabledControlPanel(controlPanelDisabled);
    session->setCall(call);
    LOG_INFO << "Call " << callId << " with " << name << " in progress";
    announce(session);
}

void CommsSessionController::onCallEnded(const QString &callId)
{
    if (CallBasePtr *call = findCall(callId))
        call->setCallState(CallBasePtr::NotInACall);
}

void CommsSessionController::onChatMessage(const QString &fromJid, const QString &fromName,
                                           const QString &messageId, const QString &text,
                                           const QDateTime &time)
{
    if (m_Session->getState() == Sessions::SessionManagerBase::Disconnected)
        return;
    CommunicationSession *session = findChatSession(fromJid);
    const bool created = !session;
    if (created)
        session = addSession(fromJid, fromName, true);
    LOG_INFO << "Chat message from " << fromName;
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

CommunicationSession *CommsSessionController::findCallSession(const QString &callId) const
{
    for (CommunicationSession *session : sessions()) {
        if (session->getCall() && session->getCall()->getCallId() == callId)
            return session;
    }
    LOG_WARNING << "Call event for " << callId << " dropped: no session has that call";
    return nullptr;
}

void CommsSessionController::onCallRecordingChanged(const QString &callId, int state)
{
    if (CommunicationSession *session = findCallSession(callId))
        session->getCall()->setCallRecordingState(
            static_cast<CallBasePtr::CallRecordingState>(state));
}

void CommsSessionController::onPlexaVisibilityChanged(const QString &callId, bool visible)
{
    if (CommunicationSession *session = findCallSession(callId))
        emit changePlexaVisibility(session, visible);
    else
        LOG_INFO << "Portal pane of call " << callId << ": no session";
}

void CommsSessionController::onCallTransferred(const QString &callId)
{
    CommunicationSession *session = findCallSession(callId);
    if (!session)
        return;
    LOG_INFO << "Call " << callId << " transferred";
    session->getCall()->setTransferred(true);
    emit callTransferred(session);
}

void CommsSessionController::onAddVideoRequested(const QString &callId)
{
    if (CommunicationSession *session = findCallSession(callId))
        emit session->addVideoRequest(session->getCall());
}

void CommsSessionController::onEarlyMediaReceived(const QString &callId)
{
    if (CommunicationSession *session = findCallSession(callId))
        emit session->earlymediaReceived();
}

} // namespace Controllers
} // namespace Kelvo
