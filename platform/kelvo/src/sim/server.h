#pragma once

#include "directory_index.h"
#include "journal.h"
#include "link/server_link.h"
#include "world.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QHash>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QQueue>
#include <QtCore/QSet>

#include <functional>
#include <memory>

namespace Kelvo {

class Client;

namespace Sim {

class WorldLoader;

// The Quillon server the library talks to, living in the same process. It
// belongs to one client (a child of the Kelvo::Client), so every client, and
// every test, has a server of its own. Client objects reach it only as their
// ServerLink: requests go through send(), each journaled and decided by one
// named handler; the answer comes later on the event loop, after the world's
// latency, as a result or as a failure with the server's code and text. What
// the server does on its own (calls, messages, presence, errors ...) goes
// through dispatch() and reaches the client objects as the link's signals.
// The server knows no client class. GUI thread only.
class Server : public Link::ServerLink
{
    Q_OBJECT
public:
    explicit Server(QObject *parent = nullptr);
    ~Server() override;

    // The world in use; waits for the world being read, if any.
    const World &world() const;
    // The latency, request rules and branding of the world in use, without waiting
    // for the rest of a world being read.
    const World &worldHead() const;
    QString worldSource() const;
    // Starts reading the world named by "KELVO_WORLD_FILE", else (or when that file is not
    // usable) the built-in one, on a thread of its own. Requests are journaled and timed at
    // once (the latency and request rules are read first); what needs the rest of the world
    // waits for it, and the events anchored at the start begin once it is there.
    void loadDefaultWorld();
    bool loadWorldFile(const QString &path);
    bool loadWorldJson(const QJsonObject &json);

    // Journals the request; the server's answer reaches onReply (if receiver still
    // exists) on the event loop after the latency and the request's delay.
    void send(const QObject *receiver, const QString &request, const QJsonObject &args = {},
              ReplyHandler onReply = {}) override;
    Reply sendNow(const QString &request, const QJsonObject &args = {}) override;
    // Runs what the server pushes without being asked after the latency, unless receiver is gone.
    void push(const QObject *receiver, std::function<void()> delivery);

    // Test controls.
    void setLatency(int milliseconds) { m_LatencyOverride = milliseconds; }
    int latencyMs() const;
    void failNext(const QString &request, int code, const QString &text);
    void setRequestDelay(const QString &request, int milliseconds);
    // Back to the world's latency, no failures or delays queued by tests.
    void clearOverrides();
    Journal &journal() { return m_Journal; }
    // Who the call (its id) connects the user with: its peer, then the peers
    // joined to it; empty for a call not in progress.
    QStringList callParties(const QString &callId) const;

    // Carries out a server event after the latency.
    void dispatch(const WorldEvent &event);
    // A fresh id for a call or message the client starts.
    QString nextId(const QString &prefix);
    // Sends the owner the configuration form of the room (roomConfigurationPushed).
    void pushRoomConfigurationForm(const QString &jid);

private:
    struct Call
    {
        QString id;
        QString peer;
        bool outgoing = false;
        bool active = false;
        bool held = false;
        // 0 not recorded, 1 recording, 2 paused.
        int recording = 0;
        QDateTime started = QDateTime::currentDateTime();
        // When the call was answered; invalid while it was not.
        QDateTime connected;
        // The peers of the user's other calls joined to this one.
        QStringList joined;
        // The call this one was placed to be joined to; empty for none.
        QString conferenceFor;
    };
    void keepCallInHistory(const Call &call);
    struct Message
    {
        QString id;
        QString from;
        QString to;
        QString text;
        QDateTime time;
        // A message to the user that the user has read.
        bool read = false;
    };
    // A communication session's state on the server.
    enum class SessionState { Open, ChatAccepted, ChatIgnored, ConferenceClosed, Closed };
    struct PresenceRecord
    {
        int state = 0;
        QString text;
    };
    using Handler = Reply (Server::*)(const QJsonObject &args);

    void setWorld(const World &world, const QString &source);
    // Takes the world being read, if any, and makes it the server's. Const: the
    // world is settled when reading starts; only its arrival is awaited.
    void ensureWorld() const;
    // Makes world the server's; its directory index is built already.
    // addressIndex: addressIndexOf the world's directory.
    void installWorld(const World &world, const QString &source, QHash<QString, int> addressIndex);
    // Runs step once the world is the server's (now when it is).
    void afterWorld(std::function<void()> step);
    Reply decide(const QString &request, const QJsonObject &args);
    int delayOf(const QString &request) const;
    // Runs deliver after the request's delay, less what it waited already.
    void scheduleReply(const QString &request, std::function<void()> deliver, qint64 waitedMs = 0);
    // Times the replies that waited for the head of the world being read.
    void scheduleWaitingReplies();

    // Handlers, one per request.
    Reply handleAccepted(const QJsonObject &args);
    Reply handleSignIn(const QJsonObject &args);
    Reply handleSignOut(const QJsonObject &args);
    Reply handleRequestLoginToken(const QJsonObject &args);
    Reply handlePlexaLogin(const QJsonObject &args);
    Reply handleFetchPasswordExpiry(const QJsonObject &args);
    Reply handleFetchUrlReloadPolicy(const QJsonObject &args);
    Reply handlePublishPresence(const QJsonObject &args);
    Reply handleSetStatusText(const QJsonObject &args);
    Reply handleSetLocation(const QJsonObject &args);
    Reply handleSetAvatar(const QJsonObject &args);
    Reply handlePresenceRequest(const QJsonObject &args);
    void carryOutOwnPresenceEvent(const WorldEvent &event);
    Reply handleFetchAccountService(const QJsonObject &args);
    Reply handleFetchContacts(const QJsonObject &args);
    Reply handleSearchDirectory(const QJsonObject &args);
    // The account's outside directories (Outlook, LDAP): what the client may
    // use, and a search of one by its entries' names and addresses.
    Reply handleFetchSearchBackEnds(const QJsonObject &args);
    Reply searchBackEnd(int type, const QJsonObject &args) const;
    Reply handleFetchTimeline(const QJsonObject &args);
    // Chat rooms (server_rooms.cpp).
    Reply handleFetchRooms(const QJsonObject &args);
    Reply handleRequestRoomConfiguration(const QJsonObject &args);
    Reply handleConfigureRoom(const QJsonObject &args);
    Reply handleCreateRoom(const QJsonObject &args);
    Reply handleLeaveRoom(const QJsonObject &args);
    Reply handleRequestRoomMembers(const QJsonObject &args);
    Reply handleRemoveRoomMembers(const QJsonObject &args);
    Reply handleDestroyRoom(const QJsonObject &args);
    Reply handleJoinRoom(const QJsonObject &args);
    Room *findRoom(const QString &jid);
    Reply ownedRoom(const QJsonObject &args, Room **room);
    // The signed-in user's directory id; empty while nobody is signed in.
    QString ownId() const;
    Reply handleImSync(const QJsonObject &args);
    QJsonObject ownJson(const Account &account) const;
    // A history entry's other side as the timeline shows it.
    QJsonObject peerJson(const QString &peer) const;
    // One entry of the timeline before it is written out (server_timeline.cpp).
    struct TimelineItem
    {
        enum Source { WorldHistory, SentMessage, VoiceMail };
        qint64 time = 0;
        Source source = WorldHistory;
        // Into the world's history, the messages or the world's voice mail.
        int index = 0;
        bool shown = true;
    };
    // The timeline of the user with that key, newest first: worked out once and
    // kept until a message, a voice mail or the world changes (forgetTimeline).
    const QVector<TimelineItem> &timelineOf(const QString &own) const;
    QVector<TimelineItem> buildTimeline(const QString &own) const;
    void forgetTimeline() { m_Timeline.reset(); }
    QJsonObject timelineJson(const TimelineItem &item, const QString &own) const;
    QJsonObject timelineNews(const TimelineItem *begin, const TimelineItem *end, const QString &own,
                             const QDateTime &since) const;
    Reply handleSyncContact(const QJsonObject &args);
    Reply handleFetchIntegrations(const QJsonObject &args);
    Reply handleContactChange(const QJsonObject &args);
    Reply checkListChange(const QJsonObject &args);
    Reply handleAddContact(const QJsonObject &args);
    Reply handleRemoveContact(const QJsonObject &args);
    Reply handleUpdateContact(const QJsonObject &args);
    static QJsonObject contactFields(const QJsonObject &args);
    static QString picturePath(const QString &picture);
    static bool isListed(const ContactList &list, const QString &key);
    Reply handleSetFavorite(const QJsonObject &args);
    Reply handleRenameGroup(const QJsonObject &args);
    Reply handleRemoveGroup(const QJsonObject &args);
    Reply handleAddGroup(const QJsonObject &args);
    Reply handleFetchVoiceMailNumber(const QJsonObject &args);
    Reply handleFetchCallServices(const QJsonObject &args);
    Reply handleSetCallService(const QJsonObject &args);
    Reply handleMoveGroup(const QJsonObject &args);
    ContactGroup *groupOf(const QJsonObject &args);
    Reply handleSubscribe(const QJsonObject &args);
    Reply changeListMark(const QJsonObject &args, QStringList ContactList::*marks, bool marked);
    Reply handleDial(const QJsonObject &args);
    Reply handleSetUri(const QJsonObject &args);
    Reply handleRequestVCard(const QJsonObject &args);
    Reply handleFetchMyRoom(const QJsonObject &args);
    Reply handleCreateMyRoomSession(const QJsonObject &args);
    Reply handleAnswerCall(const QJsonObject &args);
    Reply handleEndCall(const QJsonObject &args);
    Reply handleHoldCall(const QJsonObject &args);
    Reply handleResumeCall(const QJsonObject &args);
    Reply handleCallInProgress(const QJsonObject &args);
    Reply handleSendMessage(const QJsonObject &args);
    Reply handleFetchChatHistory(const QJsonObject &args);
    Reply handleDeleteChatHistory(const QJsonObject &args);
    // A user's chat address, or the key itself when the user has none.
    QString jidOf(const QString &key) const;
    Reply handleChangePassword(const QJsonObject &args);
    Reply handleDownloadUpdate(const QJsonObject &args);
    Reply handleSetConnectorState(const QJsonObject &args);
    Reply handleUpdateTriggered(const QJsonObject &args);
    Reply handleVoiceMailRead(const QJsonObject &args);
    Reply handleVoiceMailUnread(const QJsonObject &args);
    Reply markVoiceMail(const QJsonObject &args, bool heard);
    Reply handleDeleteVoiceMail(const QJsonObject &args);
    Reply handleFetchVoiceMailMedia(const QJsonObject &args);
    QString generatedVoiceMailMedia(const VoicemailMessage &message);
    Reply handleShowContactCard(const QJsonObject &args);
    Reply handleFetchPresenceRules(const QJsonObject &args);
    Reply handleFetchGuestLink(const QJsonObject &args);
    Reply handleResetGuestLink(const QJsonObject &args);
    Reply handleSetMute(const QJsonObject &args);
    Reply handleShare(const QJsonObject &args);
    Reply handleStartMyRoom(const QJsonObject &args);
    Reply handleClearMissed(const QJsonObject &args);
    Reply handleFetchConfiguration(const QJsonObject &args);
    Reply handleWatchPresence(const QJsonObject &args);
    Reply handleFetchFeatureCodes(const QJsonObject &args);
    Reply handlePullCall(const QJsonObject &args);
    Reply handleFetchCallRecordingMode(const QJsonObject &args);
    Reply handleRecordCall(const QJsonObject &args);
    // Transfer and park of the user's calls (server_call_transfer.cpp).
    Reply handleTransferCall(const QJsonObject &args);
    Reply handleAddToConference(const QJsonObject &args);
    Reply handleParkCall(const QJsonObject &args);
    // A second call made for the call named by key ("attendedFor" to
    // transfer it, "conferenceFor" to join a conference) needs that call in progress.
    Reply refuseSecondCall(const QJsonObject &args, const QString &key) const;
    const Call *callInProgress(const QJsonObject &args) const;
    // The marks on the history (server_history.cpp).
    Reply handleResetMissedCalls(const QJsonObject &args);
    Reply handleDismissUnreadMessages(const QJsonObject &args);
    bool isOwnHistory(const QString &account) const;
    void readChatsWith(const QString &peer);
    // Requests on a communication session (server_session_requests.cpp).
    Reply handleAcceptChat(const QJsonObject &args);
    Reply handleIgnoreChat(const QJsonObject &args);
    Reply handleCloseConference(const QJsonObject &args);
    Reply handleCloseSession(const QJsonObject &args);
    Reply handlePushCallToExecutive(const QJsonObject &args);
    Reply handleSetExecutiveCallContact(const QJsonObject &args);
    Reply handleAddParticipants(const QJsonObject &args);
    Reply handleTransferFile(const QJsonObject &args);
    // Refuses a request on a session that is closed or not named.
    Reply checkOpenSession(const QJsonObject &args) const;
    SessionState sessionState(const QString &sessionId) const;
    Reply changeSession(const QJsonObject &args, SessionState state);
    // Updates (server_updates.cpp).
    Reply handleCheckForUpdate(const QJsonObject &args);
    // What client objects learn of the server at once (server_client_facts.cpp).
    Reply handleInitialize(const QJsonObject &args);
    Reply handleFetchServerAddress(const QJsonObject &args);
    Reply handleIsKnownBridge(const QJsonObject &args);
    Reply handleFetchSuperPresence(const QJsonObject &args);
    Reply handleFetchUpdateAvailable(const QJsonObject &args);
    Reply handleFetchPresence(const QJsonObject &args);
    Reply handleFetchMaxCommunications(const QJsonObject &args);
    static const QHash<QString, Handler> &handlers();

    // Events.
    // The client initialised: its rights and branding follow, and events anchored at the
    // start begin their delays.
    void start();
    // Reports the latest offered version again (noNewUpdate when there is none).
    void offerLatestUpdate(bool triggeredByMenu);
    // The presence the server keeps for a user (a directory id or address).
    int presenceOf(const QString &user) const;
    void schedule(const WorldEvent &event, int delayMs);
    // On a timer of the signed-in session's own, which sign-out stops.
    void scheduleInSession(const WorldEvent &event, int delayMs);
    void endSessionEvents();
    void carryOut(const WorldEvent &event);
    void fireAnchor(WorldEvent::Anchor anchor, const QString &eventId = QString());
    void schedulePeerPresence();
    bool requireSession(const WorldEvent &event);
    Call *findCall(const QString &reference);
    // By value: callers pass the id the removed call holds.
    void endCall(QString callId, bool declined);
    void carryOutConnectorEvent(const WorldEvent &event);
    // Share, busy-lamp-field, configuration and mute events of the open session.
    void carryOutSessionStateEvent(const WorldEvent &event);
    void carryOutCallEvent(const WorldEvent &event);

    static QString myRoomChatOf(const QString &jid);
    QString callerUri(const QString &address, const QString &name) const;
    void carryOutMediaTrouble(const WorldEvent &event);
    // Participants joining, guests asking to join and moderator errors.
    void carryOutParticipantEvent(const WorldEvent &event);
    // "jid", "accept": the own room lets a waiting guest in or turns it away.
    Reply handleAnswerGuestRequest(const QJsonObject &args);
    // "op", "participants" (chat addresses), "room" (empty: the own room):
    // the room's owner acts on its participants or on the whole room.
    Reply handleModerateParticipants(const QJsonObject &args);
    // A room of the world's events: "myRoom" or empty is the own room.
    QString roomOf(const QString &session) const;
    QString ownRoomChat() const;
    // The address of a guest by its name, at the guests' domain of the room.
    static QString guestAddress(const QString &room, const QString &name);
    void carryOutRoomParticipantEvent(const WorldEvent &event);
    // Tells the client the participant's record (roomParticipant) or that it left.
    void announceRoomParticipant(const QString &room, const QString &jid);
    void announceParticipantLeft(const QString &room, const QString &jid, int reason);
    Reply moderateEach(const QString &room, const QString &op, const QStringList &jids);
    Reply moderateRoom(const QString &room, const QString &op, const QJsonObject &args);
    void carryOutShareEvent(const WorldEvent &event);
    Reply handleChangeRoomApprovalState(const QJsonObject &args);
    Reply handleAcceptExternalShare(const QJsonObject &args);

    // Conversations and invitations the user starts from nothing: "contacts"
    // (directory ids) make an ad-hoc group chat or are invited to the own
    // room; the account's external meeting platform changes.
    Reply handleCreateGroupChat(const QJsonObject &args);
    // The account's group conversations (of its history and of this run),
    // newest first: "chat" (the address), "members" and "names" (the others).
    Reply handleFetchGroupChats(const QJsonObject &args);
    // The address of the group of these users (directory ids) and the user.
    QString groupChatAddress(const QStringList &ids, const QString &own) const;
    Reply handleInviteToMyRoom(const QJsonObject &args);
    // The directory ids of args' "contacts"; a failure when one is unknown or none given.
    Reply chosenUsers(const QJsonObject &args, QStringList *ids) const;
    void carryOutVyzioMeetingsChange(const WorldEvent &event);

    // The world's users.
    void rebuildUserIndex(QHash<QString, int> addressIndex);
    const DirectoryEntry *findUser(const QString &idOrAddress) const;
    QString userKey(const QString &idOrAddress) const;
    void emitBlfLineState(const WorldEvent &event);
    const DirectoryEntry *ownEntry(const Account &account) const;
    QJsonObject userJson(const DirectoryEntry &entry) const;
    QJsonArray contactsJson(const QStringList &ids, const ContactList &list) const;
    QJsonArray blfJson(const ContactList &list) const;
    QJsonObject configurationJson(const Account &account) const;

    World m_World;
    QString m_WorldSource;
    std::unique_ptr<WorldLoader> m_Loader;
    mutable World m_Head;
    struct WaitingReply
    {
        QString request;
        std::function<void()> deliver;
        QElapsedTimer since;
    };
    QVector<WaitingReply> m_WaitingReplies;
    struct KeptTimeline
    {
        QString own;
        QVector<TimelineItem> items;
    };
    mutable std::unique_ptr<KeptTimeline> m_Timeline;
    QVector<std::function<void()>> m_AfterWorld;
    Journal m_Journal;
    DirectoryIndex m_DirectoryIndex;
    QHash<QString, int> m_UserIndex;
    QHash<QString, PresenceRecord> m_Presence;
    QHash<QString, Call> m_Calls;
    QString m_LatestCall;
    QHash<QString, QString> m_CallOfEvent;
    // Calls parked by the user: the peer by extension ("" for the user's own).
    QHash<QString, QString> m_ParkedCalls;
    // The executive (directory id) on whose behalf the user's calls go out; "" the user's own.
    QString m_ExecutiveCallContact;
    QVector<Message> m_Messages;
    // Ids of world history entries whose conversation the user deleted.
    QSet<QString> m_DeletedChatHistory;
    // The ad-hoc group chats the user made (their addresses) and who is
    // invited to the own room when it starts next (directory ids).
    QSet<QString> m_GroupChats;
    QStringList m_MyRoomInvited;
    // The states of the signed-in user's communication sessions, by session id.
    QHash<QString, SessionState> m_SessionStates;
    QSet<int> m_FiredEvents;
    // The add-ins that asked to connect, by name, with the state the user gave them.
    QHash<QString, int> m_Connectors;
    // Directory ids of the users whose requests to see the availability are unanswered.
    QStringList m_PresenceRequests;
    QString m_SignedIn;
    // The clips made for video voice mails without a media file, by message id.
    QHash<QString, QString> m_GeneratedVoiceMailMedia;
    // Owns the timers of what the signed-in session set going (its peers' presence steps).
    QPointer<QObject> m_SessionEvents;
    bool m_Started = false;
    // The guests waiting to join the own room (jid to name) and the ones let in.
    QHash<QString, QString> m_GuestRequests;
    QHash<QString, QString> m_RoomGuests;
    // Who is in which room (by room chat, then chat address), the rooms'
    // join approval ("guests", "all", "none") and their locked conferences.
    struct RoomParticipant
    {
        QString name;
        int affiliation = 1;
        bool inCall = false;
        bool muted = false;
    };
    QHash<QString, QMap<QString, RoomParticipant>> m_RoomParticipants;
    QHash<QString, QString> m_RoomApproval;
    QSet<QString> m_LockedRooms;
    // LDAP searches fail from "ldapQueryFailed" until "ldapQueryFixed".
    bool m_LdapQueryFailing = false;
    int m_NextId = 1;
    int m_NextRoom = 1;
    int m_LatencyOverride = -1;
    QHash<QString, int> m_RequestDelays;
    QHash<QString, QQueue<Reply>> m_FailNext;
    // Sign-in refusals the world scripted, for the next sign-ins in turn.
    QQueue<Reply> m_SignInFailures;
};

// The server of client: the client, which owns it, hands it to the scenario of a test.
Server *serverOf(Kelvo::Client &client);

} // namespace Sim
} // namespace Kelvo
