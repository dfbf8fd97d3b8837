#pragma once

#include "directory_index.h"
#include "link/server_link.h"
#include "world.h"
#include "world_event.h"

#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QJsonObject>
#include <QtCore/QMap>
#include <QtCore/QQueue>
#include <QtCore/QSet>
#include <QtCore/QStringList>
#include <QtCore/QVector>

namespace Kelvo {
namespace Sim {

// The seam the server serves, by the name the server's code uses.
using Link::ServerLink;

// What the simulated server knows and keeps: the world in use (accounts,
// directory, contacts, rooms, histories, services) and what this run added to
// it (the signed-in account, presence, calls, messages, sessions, rooms'
// participants ...), with the look-ups every domain of the server shares.
// The domains read and change it; the dispatcher installs a world into it.
class ServerState
{
public:
    using Reply = ServerLink::Reply;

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
    // Who is in a room: its name, affiliation, whether in the room's call and muted.
    struct RoomParticipant
    {
        QString name;
        int affiliation = 1;
        bool inCall = false;
        bool muted = false;
    };

    // Makes world the state's: this run's calls, messages, add-ins and sign-in
    // are forgotten. addressIndex: addressIndexOf the world's directory.
    void install(const World &world, QHash<QString, int> addressIndex);
    // The signed-in user's calls and sessions end with the sign-in.
    void signOut();

    // The form an address is compared in: numbers read in the world's country.
    QString addressKey(const QString &address) const;
    // The world's users, by directory id or by any of their addresses.
    const DirectoryEntry *findUser(const QString &idOrAddress) const;
    QString userKey(const QString &idOrAddress) const;
    const DirectoryEntry *ownEntry(const Account &account) const;
    // The signed-in account; null while nobody is signed in.
    Account *signedInAccount();
    const Account *signedInAccount() const;
    // The signed-in user's directory id; empty while nobody is signed in.
    QString ownId() const;
    // The presence the server keeps for a user (a directory id or address).
    int presenceOf(const QString &user) const;
    // A user's chat address, or the key itself when the user has none.
    QString jidOf(const QString &key) const;
    // Whether the history of account is the signed-in user's.
    bool isOwnHistory(const QString &account) const;
    QJsonObject userJson(const DirectoryEntry &entry) const;
    QJsonObject configurationJson(const Account &account) const;
    // The group chat of the signed-in user's personal room; empty while nobody is signed in.
    QString ownRoomChat() const;
    // A fresh id for a call, message or record of this run.
    QString nextId(const QString &prefix);
    // The history, messages or voice mail changed: kept views of them are stale.
    void historyChanged() { ++m_HistoryRevision; }
    int historyRevision() const { return m_HistoryRevision; }
    // The directory ids of args' "contacts"; a failure when one is unknown or
    // none given, or nobody is signed in.
    Reply chosenUsers(const QJsonObject &args, QStringList *ids) const;
    // True when someone is signed in; otherwise logs that event is dropped.
    bool requireSession(const WorldEvent &event) const;

    // The group chat of a user's personal room: "user@myroom.domain".
    static QString myRoomChatOf(const QString &jid);
    // A picture named relative to the world file is looked for beside it.
    static QString picturePath(const QString &picture);
    static Reply notSignedIn();

    World world;
    QString worldSource;
    DirectoryIndex directoryIndex;
    QString signedIn;
    QHash<QString, PresenceRecord> presence;
    QHash<QString, Call> calls;
    QString latestCall;
    QHash<QString, QString> callOfEvent;
    // Calls parked by the user: the peer by extension ("" for the user's own).
    QHash<QString, QString> parkedCalls;
    // The executive (directory id) on whose behalf the user's calls go out; "" the user's own.
    QString executiveCallContact;
    QVector<Message> messages;
    // Ids of world history entries whose conversation the user deleted.
    QSet<QString> deletedChatHistory;
    // The ad-hoc group chats the user made (their addresses) and who is
    // invited to the own room when it starts next (directory ids).
    QSet<QString> groupChats;
    QStringList myRoomInvited;
    // The states of the signed-in user's communication sessions, by session id.
    QHash<QString, SessionState> sessionStates;
    // The add-ins that asked to connect, by name, with the state the user gave them.
    QHash<QString, int> connectors;
    // Directory ids of the users whose requests to see the availability are unanswered.
    QStringList presenceRequests;
    // The guests waiting to join the own room (jid to name) and the ones let in.
    QHash<QString, QString> guestRequests;
    QHash<QString, QString> roomGuests;
    // Who is in which room (by room chat, then chat address), the rooms'
    // join approval ("guests", "all", "none") and their locked conferences.
    QHash<QString, QMap<QString, RoomParticipant>> roomParticipants;
    QHash<QString, QString> roomApproval;
    QSet<QString> lockedRooms;
    // LDAP searches fail from "ldapQueryFailed" until "ldapQueryFixed".
    bool ldapQueryFailing = false;
    int nextRoom = 1;
    // Sign-in refusals the world scripted, for the next sign-ins in turn.
    QQueue<Reply> signInFailures;

private:
    QHash<QString, int> m_UserIndex;
    int m_NextId = 1;
    int m_HistoryRevision = 0;
};

} // namespace Sim
} // namespace Kelvo
