#pragma once

#include "kelvo/kelvo_export.h"
#include "kelvo/utils/contact_card_modes.h"

#include <QtCore/QDateTime>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QVector>

namespace Kelvo {
namespace Link {
class ServerLink;
}
namespace Contacts {
class IContact;
}
namespace Models {
class ChatRoomsFilter;
}
namespace Sessions {
class SessionManagerBase;
}

namespace Controllers {

class CommunicationSession;
class GroupParticipantEvents;
class SessionCallEvents;
class SessionPeers;
class XmppChat;

// The communication sessions of a signed-in session: it creates them for the
// user's calls and chats and for what the server brings (an incoming call, a
// message), reports each new one, and forgets a session once it is over.
class KELVO_EXPORT CommsSessionController : public QObject
{
    Q_OBJECT
public:
    explicit CommsSessionController(Sessions::SessionManagerBase *session);

    QVector<CommunicationSession *> sessions() const;
    // The open sessions in the order they were made (as sessions()).
    QVector<CommunicationSession *> commsList() const { return sessions(); }
    QVector<CommunicationSession *> getSessions() const { return sessions(); }
    // A merge into a conference is under way: a call placed to add someone
    // to another call is not merged yet.
    bool isAddingSessionsToConference() const { return m_AddingToConference; }
    // The session takes part in such a merge (either of its two calls).
    bool isSessionBeingAddedToConference(const CommunicationSession *session) const;
    // By its id (an integer, also its id as text), else the one-to-one
    // session with the user's contact of that id (session ids are numbered
    // apart from contact ids); null when there is none.
    CommunicationSession *getSession(int sessionId) const;
    // The session whose call is connected or held; null when no call is active.
    CommunicationSession *activeCallSession() const;

    // Calls address (a directory id, chat address or number). The session
    // comes through sessionCreated once the server rings the peer, otherwise
    // callFailed follows. False (logged) without an address. action: the
    // id of the action that places the call (an Actions::Action::Id), 0 for none.
    bool createCall(const QString &address, bool video, int action = 0);
    // The same within session, a communication without a call: its tab
    // gains the call. A session closed before the peer rings gives way to a
    // new one.
    bool addCallToSession(CommunicationSession *session, const QString &address, bool video,
                          int action);
    // Calls number to talk first before first's call is transferred; the new
    // session and first are linked for the transfer once the peer rings.
    bool createAttendedCall(CommunicationSession *first, const QString &number, bool video,
                            int action = 0);
    // Calls address to add the person to first's call; the new session and
    // first are linked for the merge (addToConference) once the peer rings.
    bool createConferenceCall(CommunicationSession *first, const QString &address);
    // The address of the last call the user placed in this session; empty before any.
    QString getLastDialedNumber() const { return m_LastDialedNumber; }
    // Asks the server for the contact card of contact (the own contact
    // included); the card itself comes with the session's contact-card
    // window, which this library does not open.
    void showContactCard(Contacts::IContact *contact);
    // A chat session with address, reported through sessionCreated; an existing
    // chat session with the same peer is answered instead.
    CommunicationSession *createChat(const QString &address);
    // With isRoom and no contacts: asks the chat service for a new room, whose
    // form comes through the XMPP chat controller. Otherwise a chat with the
    // first contact's address.
    void createChat(const QList<Contacts::IContact *> &contacts, bool isRoom);
    // Joins the chat room roomJid in a group session of its own (an existing
    // one is shown again); type is a ChatType::Value.
    void createGroupChat(const QString &roomJid, int type);
    // A chat with contacts: one contact's chat as createChat makes it, several
    // meet in an ad-hoc group chat that the server is asked to make (the
    // same people always meet in the same conversation). announce: report
    // the session through sessionCreated. Null (logged) without contacts, for
    // a contact without a chat address, or while the chat connection is down.
    CommunicationSession *createChatSession(const QList<Contacts::IContact *> &contacts,
                                            bool announce);
    // Invites contacts to the own room: they are among its participants when
    // it starts. False (logged) without contacts or a server; a refusal is logged.
    bool inviteToMyRoom(const QList<Contacts::IContact *> &contacts);
    // The conversation address of an ad-hoc group chat of the user (ownJid)
    // with peers: all chat addresses sorted case-sensitively, joined by commas.
    static QString groupChatAddress(QStringList jids, const QString &ownJid);
    void closeAllSessions();
    // Hands the session's call over to the executive it was diverted from;
    // the server does the transfer, a refusal is logged.
    void pushCallToExecutive(CommunicationSession *session);
    // Joins a personal room by its group chat (with its call and web
    // collaboration references); the room's session comes through
    // sessionCreated once the server took the request, a refusal is logged.
    void createMyRoomSession(const QString &call, const QString &chat, const QString &webcollab);
    // Whether the communication now starting came through the local API;
    // this library has no local API, so never.
    bool isApiInitiatingCommunication() const { return false; }

public slots:
    // The session's row of the active communications is to show its new state.
    void updateSession(Kelvo::Controllers::CommunicationSession *session);
    // Contacts were dropped on the session's communication view; adding them
    // as participants is not served here, which is logged.
    void droppedOnCommunication();
    // Closes the newest session that has a chat and nothing else (made room
    // for a new one when the account's limit is reached); false without one.
    bool closeLastSessionWithChatOnly();
    // Runs the CommunicationAction that sent it: 34 transfers the session's
    // call to the other session's call; 33 and 40 (conferences) are sent and
    // refused by a server that does not serve them.
    void handleCommsCustomActions();
    // Runs action id (34 transfer, 33 conference, 40 add to a conference)
    // of session with other: the server joins the two calls or refuses,
    // which is logged; for the two calls of a merge under way, 40 joins the
    // call placed to add to the one it was placed for, whichever is session.
    // False (logged) when a call or the server is missing.
    bool handleActionWithId(int id, Kelvo::Controllers::CommunicationSession *session,
                            Kelvo::Controllers::CommunicationSession *other);

signals:
    // mode: the contact card the session opens with (None for calls and chats).
    void sessionCreated(Kelvo::Controllers::CommunicationSession *session, bool incoming,
                        Kelvo::Utils::ContactCardModes::Mode mode);
    // The session's user interface is to be shown: its ringing call was
    // answered through the library's own call action and is connected.
    void showUiForSession(Kelvo::Controllers::CommunicationSession *session, bool forceShowWindow);
    void sessionUpdated(Kelvo::Controllers::CommunicationSession *session);
    // The session is over; it is still alive while this is handled.
    void sessionRemoved(Kelvo::Controllers::CommunicationSession *session);
    // What the session can be used for changed (its call came or went, or
    // its row was updated).
    void sessionModified(Kelvo::Controllers::CommunicationSession *session);
    // More sessions are open than the account's maxCommunications allows.
    void commsSessionsLimitExceeded();
    // Declared for the user interface: adding contacts to a session failed,
    // the web-portal pane of a session is to be shown or hidden.
    void failedToAddContacts(const QStringList &contactNames);
    void changePlexaVisibility(Kelvo::Controllers::CommunicationSession *session, bool visible);
    void callFailed(QString address, int code, QString text);
    // A dialled emergency number cannot be called through this service.
    void emergencyCallNotification();
    // The room of the contact cannot be joined.
    void errorJoiningRoom(const Kelvo::Contacts::IContact *contact);
    // Adding participants was refused: at most max, to a new (false) or an existing session.
    void groupCommunicationError(int max, bool existingSession);
    // The server transferred the session's call to its new peer.
    void callTransferred(Kelvo::Controllers::CommunicationSession *session);
    void addingSessionsToConferenceChanged();
    // The call of a session (its number, as "call-7" is 7) was connected for
    // the first time, placed by the user or answered.
    void callStarting(int callId);
    void sessionBeingAddedToConferenceChanged();

private:
    // peerName: the server's name of the peer, for a chat address outside the contacts.
    CommunicationSession *addSession(const QString &address, const QString &peerName, bool incoming,
                                     bool liveMeeting = false, bool myRoom = false);
    void addShareParts(CommunicationSession *session) const;
    // Reports a new session, then checks the account's limit of sessions.
    void announce(CommunicationSession *session);
    void fetchSessionsLimit(Link::ServerLink &server);
    void checkSessionsLimit();
    CommunicationSession *findChatSession(const QString &address) const;
    bool chatConnected() const;
    CommunicationSession *createAdHocGroupChat(const QList<Contacts::IContact *> &contacts,
                                               bool announce);
    void followChatConnection(CommunicationSession *session) const;
    void updateAddingToConference();
    // Tells the signed-in session and the application that the session's call is connected.
    void reportCallStarting(const CommunicationSession *session);
    // What a call is placed for, besides itself: to transfer, or to join in
    // a conference, the user's call forCallId.
    enum class DialPurpose { Call, AttendedTransfer, Conference };
    // Dials for purpose; created runs with the ringing session, which is into
    // when that still exists without a call.
    bool dial(const QString &address, bool video, int action, DialPurpose purpose,
              const QString &forCallId, std::function<void(CommunicationSession *)> created,
              QPointer<CommunicationSession> into = nullptr);
    void onIncomingCall(const QString &callId, const QString &from, const QString &callerName,
                        const QString &number, const QString &alertInfo, bool video,
                        const QJsonObject &details);
    void onActiveCall(const QString &callId, const QString &with, const QString &name,
                      const QString &number, bool meeting, bool secure, bool controlPanelDisabled);
    void onTyping(const QString &fromJid, bool active);
    void onChatMessage(const QString &fromJid, const QString &fromName, const QString &messageId,
                       const QString &text, const QDateTime &time);
    // A message in a room reaches the room's session; a room the user is
    // not in opens nothing.
    void onRoomMessage(const QString &roomJid, const QString &fromJid, const QString &fromName,
                       const QString &messageId, const QString &text, const QDateTime &time);
    static void followRoomName(XmppChat *chat, Models::ChatRoomsFilter *rooms);

    Sessions::SessionManagerBase *m_Session;
    QVector<QPointer<CommunicationSession>> m_Sessions;
    // How many sessions may be open at once, as the server said at the start (0: no limit).
    int m_SessionsLimit = 0;
    // Far above the ids of the user's contacts.
    int m_NextId = 1000001;
    QString m_LastDialedNumber;
    bool m_AddingToConference = false;
    QPointer<Link::ServerLink> m_Link;
    SessionPeers *m_Peers;
    GroupParticipantEvents *m_GroupEvents;
    SessionCallEvents *m_CallEvents;
};

} // namespace Controllers
} // namespace Kelvo
