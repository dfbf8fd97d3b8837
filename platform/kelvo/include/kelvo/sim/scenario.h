#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QJsonObject>
#include <QtCore/QMap>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtCore/QVector>

namespace Kelvo {

class Client;

namespace Sim {

class Server;
struct WorldEvent;

// Lets tests and the demo make the simulated server of one client act. Every
// client has a server of its own, so scenarios of different clients do not
// see each other. The verbs feed the same dispatcher as the world file's
// scheduled events; their effects arrive on the event loop. GUI thread only.
class KELVO_EXPORT Scenario
{
public:
    explicit Scenario(Kelvo::Client &client);

    // Back to the world of "KELVO_WORLD_FILE" or the built-in one, no overrides, empty journal.
    void reset();
    // False (the current world stays, the reason is logged) when the world is not usable.
    bool loadWorld(const QJsonObject &world);
    bool loadWorldFile(const QString &path);
    // Where the current world came from: a file path, the built-in resource or "(scenario)".
    QString worldSource() const;
    QString worldName() const;

    // Delay of every answer of the server; a negative value returns to the world's.
    void setLatency(int milliseconds);
    // The next request of that name fails with the server's code and text; code 503
    // (Server::Unreachable) stands for a request that never reached the server.
    void failNext(const QString &request, int code, const QString &text);
    // Extra delay of every request of that name; a negative value removes it.
    void setRequestDelay(const QString &request, int milliseconds);

    // Server events. incomingCall answers the id by which the other verbs name that call;
    // an empty call means the latest one.
    QString incomingCall(const QString &from, const QString &alertInfo = QString(),
                         bool video = false, const QString &callerName = QString());
    // A call that the server's call control sets up; answered like incomingCall.
    QString incomingServerCall(const QString &from);
    void callAnswered(const QString &call = QString());
    void callDeclined(const QString &call = QString());
    void callEnded(const QString &call = QString());
    // state: "recording", "paused" or "stopped".
    void callRecording(const QString &state, const QString &call = QString());
    void callTransferred(const QString &call = QString());
    void addVideoRequest(const QString &call = QString());
    void earlyMedia(const QString &call = QString());
    // A call of the user's with a directory id or a number is in progress
    // (meeting: a live meeting).
    void activeCall(const QString &with, bool meeting = false);
    // The desktop is hidden (locked) or shown again.
    void desktopVisible(bool visible);
    // room: the chat room's address when the message is said in a room.
    void chatMessage(const QString &from, const QString &text, const QString &room = QString());
    // The peer (a directory id) starts or stops typing.
    void typing(const QString &from, bool active);
    // The server sends the user the configuration form of the room (address jid).
    void roomConfigurationForm(const QString &jid);
    // state: a Kelvo::Presence::PresenceState::IMPState value.
    void presenceChange(const QString &user, int state, const QString &text = QString());
    // state and error: a Sessions::SessionManagerBase::State and Error (the server knows the
    // library's numbers, not its classes).
    void sessionError(int state, int error);
    // The next sign-in fails with that session error; pivCard: it was made with a smart card.
    void signInFails(int error, bool pivCard = false);
    // A proxy on the way to host:port asks for credentials (LoginHandler::requestProxyCredentials).
    void proxyCredentialsRequest(const QString &host, int port = 8080);
    // The media engine finds no working audio device (devices 0), no output
    // (1) or no input (2); an output sample rate it cannot take; a debug
    // message; video that cannot start.
    void audioDeviceError(int devices);
    void sampleRateNotSupported();
    void mediaDebugMessage(const QString &text);
    void videoStartFailed();
    // The room of owner (a directory id) cannot be joined.
    void roomJoinFailed(const QString &owner);
    // Adding user to a conference failed with the SIP code.
    void conferenceAddFailed(int code, const QString &user);
    // Transferring the call (empty: the latest) failed with the SIP code.
    void transferFailed(int code, const QString &call = QString());
    // Share events of the communication with from (a directory id; empty:
    // the latest communication with a share room): from's share starts or
    // ends; the share fails with code and a BriskClient::ErrorType; it closes
    // for inactivity in seconds; its handler stops on error; the user is
    // dismissed by from (where: 1 chat, 4 share, 15 meeting); a moderated
    // room's approval state changes.
    void peerShare(const QString &from, bool active);
    void shareError(int code, int type, const QString &from = QString());
    void shareClosing(int seconds, const QString &from = QString());
    void shareHandlerError(int error, const QString &from = QString());
    void dismissed(const QString &from, int where);
    void roomApproval(int state, const QString &from = QString());
    // from (a directory id) invites the user to a share of another meeting
    // platform, viewed at url.
    void externalShare(const QString &from, const QString &url);
    // from (a directory id, else a guest's name) is in the room (session:
    // "myRoom" or a room chat) as affiliation ("member", "guest",
    // "moderator", "owner"), waiting to be let in (pending), in its call, muted.
    void roomParticipant(const QString &from, const QString &affiliation = QStringLiteral("member"),
                         bool pending = false, bool inCall = false, bool muted = false,
                         const QString &session = QStringLiteral("myRoom"));
    void participantLeft(const QString &from, const QString &session = QStringLiteral("myRoom"));
    // The library refuses to add participants beyond max to a new or an existing group session.
    void groupCommunicationError(int max, bool existingSession);
    // The connection of one sub-session (a Sessions::SubSession::Type) is lost or back.
    void subSessionState(int type, bool up);
    // The server refuses the own advanced presence (isDelete: its clearing).
    void advancedPresenceFailed(bool isDelete = false);
    void xmppDisconnect();
    // The account's external meeting platform is switched on or off.
    void vyzioMeetingsChange(bool enabled, const QString &personalRoomUrl = QString());
    void xmppReconnect();
    // Days until the password expires; negative when it has expired.
    void passwordExpired(int days);
    // The library asks for a password update: days until expiry (negative: expired),
    // onlyNotify when signing in still works.
    void credentialsUpdateNeeded(int days, bool onlyNotify);
    void showDisclaimerDialog();
    void showConfigureUpdateDialog();
    void newVersion(const QString &version, bool mandatory = false, const QString &url = QString());
    // A found version with every argument the client reports.
    void newVersionFound(const QString &version, bool isAlreadyDownloaded, bool mandatory,
                         bool isAutomaticUpdate, bool triggeredByMenu, const QString &url);
    // A check found no new version.
    void noNewUpdate();
    // received of total bytes of the update package (total -1: unknown).
    void downloadInProgress(qint64 received, qint64 total);
    void updateDownloadError(bool mandatory);
    void errorInStartingUpdater();
    void configurationChange(const QMap<int, QVariant> &items);
    // The server signs the user out; isFromQuillon: the user signed in from another client.
    void forcedLogout(bool isFromQuillon = true);
    // The server closes the session.
    void closeSession();
    // The busy lamp field becomes available to the session, or no longer.
    void blfAvailable(bool available);
    // A camera is plugged in, or (false) the last one is unplugged.
    void videoDeviceAvailable(bool available = true);
    // The monitored line of user (a directory id) is in state (the numbers of
    // Contacts::IContact::BlfState); callerName: who rings it.
    void blfLineState(const QString &user, int state, const QString &callerName = QString());
    // The desktop's global dial shortcut asks the client to call address.
    void callToAddress(const QString &address, bool confirmationRequired);
    // keyType: the Kelvo::Utils::KeyStorage::KeyType whose key was lost.
    void keyStorageError(int keyType);
    // An add-in asks to connect to the local API (a row of the connector model), or is gone.
    void connectorAdded(const QString &name, const QString &vendor = QString(),
                        const QString &description = QString(), const QString &version = QString());
    void connectorRemoved(const QString &name);
    // A user (a directory id) asks to see the signed-in user's availability.
    void presenceRequest(const QString &from);
    // A location of the user from source "soap", "xmpp" or "own"; fields as
    // the world file names them ("city", "detail", "country", "state",
    // "timeZone", "manualText").
    void location(const QString &source, const QJsonObject &fields);
    // An event in the world file's form; false (with the reason) when it is malformed.
    bool dispatch(const QJsonObject &event, QString *error = nullptr);

    // The requests made and events carried out since the client's first scenario was made:
    // {"time", "request" or "event", "args"}.
    QVector<QJsonObject> journal() const;
    void clearJournal();
    // Whom the server connects in the call (its id): its peer's directory id
    // or number, then those joined to it; empty for a call not in progress.
    QStringList callParties(const QString &call) const;
    // A journal file of this client's own; empty returns to "KELVO_JOURNAL_FILE".
    void setJournalFile(const QString &path);

private:
    Server *server() const;
    void dispatchEvent(const WorldEvent &event) const;
    // Dispatches an incoming call under a new id and answers that id.
    QString ring(WorldEvent &call);
    // An event of that WorldEvent::Kind about one call (empty: the latest).
    void dispatchCallEvent(int kind, const QString &call) const;

    QPointer<Server> m_Server;
    int m_NextEvent = 1;
};

} // namespace Sim
} // namespace Kelvo
