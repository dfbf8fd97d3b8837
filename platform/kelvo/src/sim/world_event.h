#pragma once

#include <QtCore/QJsonObject>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QVariant>

namespace Kelvo {
namespace Sim {

class WorldReader;

// Something the server does on its own: a call comes in, a peer answers,
// a message arrives, the session fails ... The world file's scheduled events
// and the scenario verbs produce the same records, and one dispatcher of the
// server carries them out.
struct WorldEvent
{
    // The session states and errors whose numbers the server itself uses.
    enum SessionCode { ConnectedState = 2, DisconnectedState = 5, ServerErrorCode = 5 };
    enum Kind {
        IncomingCall,
        CallAnswered,
        CallDeclined,
        CallEnded,
        ChatMessage,
        PresenceChange,
        SessionError,
        XmppDisconnect,
        XmppReconnect,
        PasswordExpired,
        NewVersion,
        ConfigurationChange,
        CloseApplication,
        // The next sign-in fails with sessionError (pivCard: made with a smart card).
        SignInFailure,
        // A proxy on the way to host:port asks the client for credentials.
        ProxyCredentialsRequest,
        // The server signs the user out (isFromQuillon: another client signed in).
        ForcedLogout,
        // A key of the library's key storage was lost and made anew (keyType).
        KeyStorageError,
        // The library refused to add participants: max allowed, in an existing session or not.
        GroupCommunicationError,
        // The connection of one sub-session (subSession: sip, xmpp or jask) is lost or back (up).
        SubSessionState,
        // A call with a user (a directory id) or a number is in progress (meeting: a live meeting).
        ActiveCall,
        // The server refused to set (or, isDelete, to clear) the advanced presence.
        AdvancedPresenceFailed,
        // The password expires in days (negative: expired); onlyNotify: signing in still works.
        CredentialsUpdateNeeded,
        // The server asks the user to accept the emergency-call disclaimer.
        ShowDisclaimerDialog,
        // The account's configuration changed; it applies from the next sign-in.
        ShowConfigureUpdateDialog,
        // An add-in (name, vendor, description, version) asks to connect to the local API.
        ConnectorAdded,
        // The add-in of that name is gone.
        ConnectorRemoved,
        // Commands of a connected add-in (client) through the local API: a web
        // tab opens (url, name; the event's id names it later), is updated
        // (tab: the opening event's id or the tab's uuid; url, name) or closes
        // (tab); voice mail is dialled.
        ApiOpenWebTab,
        ApiUpdateWebTab,
        ApiCloseWebTab,
        ApiCallVoicemail,
        // A check for a new version found none.
        NoNewUpdate,
        // received of total bytes of the update package arrived (total -1: unknown).
        DownloadInProgress,
        // The update package could not be downloaded (mandatory: the update was).
        UpdateDownloadError,
        // The updater program could not be started.
        ErrorInStartingUpdater,
        // A user (from, a directory id) asks to see the signed-in user's availability.
        PresenceRequest,
        // The server has a location of the user: source "soap" (determined from the
        // network), "xmpp" (published over XMPP) or "own" (the presence service's).
        Location,
        // The server ends the signed-in session (the client returns to signing in).
        CloseSession,
        // The directory server refused the user's credentials (networkError: it
        // could not be reached instead).
        LdapQueryFailed,
        // Directory queries work again.
        LdapQueryFixed,
        // Whether the account's Outlook contacts can be searched changed (available).
        OutlookFeatureChange,
        // The server says whether the network can be reached (available), over
        // what the machine's network monitor says.
        NetworkState,
        // The line of a monitored user (a directory id) changes its state
        // ("offline", "available", "ringing", "outgoing", "busy"); callerName: who rings it.
        BlfLineState,
        // The server turned on presence on demand for the account.
        PresenceOnDemandEnabled,
        // A new configuration of the account can be applied (a banner offers it).
        AutoReconfigureAvailable,
        // The desktop chat integration connected, or lost its connection (connected).
        LyncConnected,
        // The chat service moved its chat-room server to host.
        MucServerChange,
        // The desktop's global dial shortcut asks to call address (confirmationRequired:
        // the user is asked first).
        CallToAddress,
        // A screen share of the user's starts or ends (active).
        ShareState,
        // The busy-lamp-field service of the session becomes ready or goes (available).
        BlfAvailable,
        // The server renews items of the signed-in session's configuration at once.
        ConfigUpdated,
        // The microphone of a call (call, empty: the latest) is muted or unmuted elsewhere.
        MicrophoneMuted,
        // The web-portal pane of the call's communication (call: a call's
        // reference, the latest call when empty) is to show or hide (visible).
        PlexaVisibility,
        // The desktop is hidden (locked, screen saver) or shown again (visible).
        DesktopVisible,
        // The media engine's troubles during calls: no working audio device
        // (devices: 0 none, 1 no output, 2 no input), an output sample rate it
        // cannot take, a debug message (text), video that cannot start.
        AudioDeviceError,
        SampleRateNotSupported,
        MediaDebugMessage,
        VideoStartFailed,
        // The room of owner (a directory id) cannot be joined.
        RoomJoinFailed,
        // Adding user to a conference failed with the SIP code.
        ConferenceAddFailed,
        // Transferring a call (call, empty: the latest) failed with the SIP code.
        TransferFailed,
        // A peer (from, a directory id) starts or stops typing to the user (active).
        Typing,
        // A user (a directory id) joins the signed-in user's group session
        // (the own My Room first, else the latest group session).
        ParticipantJoined,
        // A guest (name, jid) asks to join the own My Room.
        GuestJoinRequest,
        // Somebody (name; a guest unless guest is false) waits in the lobby
        // of the own My Room while the user has it open.
        GuestWaiting,
        // A moderator action in the own My Room failed (type: 0 dismiss, 1
        // lock, 2 unlock, 3 mute, 4 unmute).
        MeetMeError,
        // Someone (from: a directory id, else a guest's name; jid, name) is in a
        // room (session: "myRoom" or a room chat) with an affiliation
        // ("member", "guest", "moderator", "owner"), waiting to be let in
        // (pending), in its call (inCall) and muted; the same person again
        // changes the record.
        RoomParticipant,
        // That person (from) left the room (session).
        ParticipantLeft,
        // A camera was plugged in (available) or the last one went.
        VideoDevice,
        // The recording of a call (call, empty: the latest) is now in state:
        // "recording", "paused" or "stopped".
        CallRecording,
        // The server transferred a call of the user's (call) to its new peer.
        CallTransferred,
        // The peer of a call asks to add video to it.
        AddVideoRequest,
        // The network plays the call's own ring-back or announcement (early media).
        EarlyMedia,
        // Share events of a communication (the one with from, else the latest
        // with a share room): a participant's share starts or ends (active),
        // the share fails (code, type), will close for inactivity (seconds),
        // its handler stops on an error (error), the user is dismissed by from
        // (where), a moderated room's approval changes (state).
        PeerShare,
        ShareError,
        ShareClosing,
        ShareHandlerError,
        Dismissed,
        RoomApproval,
        // from invites the user of their one-to-one communication to a share
        // held on another meeting platform, to be viewed at url.
        ExternalShare,
        // The account's external meeting platform is switched on or off
        // (enabled), with the user's personal room there (personalRoomUrl).
        VyzioMeetingsChange
    };
    // When a scheduled event's delay starts: the client initialised, a session
    // opened, or the event named by afterEvent happened.
    enum Anchor { AfterStart, AfterSignIn, AfterEvent };

    Kind kind = IncomingCall;
    QString id;
    Anchor anchor = AfterStart;
    QString afterEvent;
    int delayMs = 0;

    // Caller, sender or whose presence changes: a directory id, or a number.
    QString from;
    QString callerName;
    QString alertInfo;
    bool video = false;
    // An incoming call's SIP identities ("\"Name\" <sip:user@host>"), whether
    // the caller withheld them, the executive (a directory id) it is made for,
    // who diverted it, a web page about the caller, and whether it rings.
    QString fromUri;
    QString transferUri;
    QString conference;
    bool anonymous = false;
    QString executive;
    QString diversion;
    QString infoUrl;
    bool rings = true;
    // The call's media are encrypted; an incoming call answers by itself after
    // this many milliseconds (-1: never).
    bool secure = false;
    int autoAnswerAfterMs = -1;
    // A recording event's state: 0 stopped, 1 recording, 2 paused.
    int recording = 1;
    // The call an answer, decline or end means: the id of an incoming-call event
    // or a call id; empty means the latest call.
    QString call;
    QString text;
    int presence = 0;
    // A session state and error by the numbers the library gives them.
    int sessionState = 0;
    int sessionError = 0;
    bool pivCard = false;
    QString host;
    // A chat message's room (its address), when it is said in a room.
    QString room;
    int port = 0;
    int days = 0;
    bool onlyNotify = false;
    bool isFromQuillon = true;
    int keyType = 0;
    int max = 0;
    bool existingSession = false;
    int subSession = 0;
    bool up = true;
    QString with;
    bool meeting = false;
    // An incoming or active call whose control panel the caller's API switched off.
    bool controlPanelDisabled = false;
    // An incoming call that the server's call control sets up (the user's
    // phone rings with it) rather than the client's own signalling.
    bool serverSide = false;
    // Media and conference troubles: which audio devices work, a SIP code,
    // the user a conference could not add, the owner of a room.
    int devices = 0;
    int code = 0;
    QString user;
    QString owner;
    bool isDelete = false;
    bool networkError = false;
    // A share event's state, a busy-lamp-field or Outlook event's availability,
    // a mute event's state.
    bool active = false;
    bool available = true;
    bool connected = true;
    bool muted = false;
    // A monitored line's state by the number the library gives it.
    int blfState = 2;
    // A desktop event's visibility.
    bool visible = true;
    QString version;
    // The add-in of a connector event.
    QString name;
    QString vendor;
    QString description;
    QString url;
    // The add-in that sends a local API command, and the web tab it names.
    QString client;
    QString tab;
    bool mandatory = false;
    bool isAlreadyDownloaded = false;
    bool isAutomaticUpdate = true;
    bool triggeredByMenu = false;
    qint64 received = 0;
    qint64 total = 0;
    QMap<int, QVariant> configuration;
    // A location event's source and fields ("city", "detail", "country", "state",
    // "timeZone", "manualText").
    QString source;
    QJsonObject location;
    // What a global dial shortcut asks to call.
    QString address;
    bool confirmationRequired = false;
    // A guest's chat address, a moderator error's type.
    QString jid;
    int type = 0;
    // Whether the one waiting in the own room's lobby is a guest.
    bool guest = true;
    // A room participant event's room, affiliation and states.
    QString roomSession;
    QString affiliation;
    bool pending = false;
    bool inCall = false;
    // The external meeting platform of a meetings event.
    bool enabled = false;
    QString personalRoomUrl;

    // The integer fields of a share event, by their world-file names.
    QJsonObject shareFields;

    bool isShareEvent() const { return kind >= PeerShare && kind <= RoomApproval; }
    static QString kindName(Kind kind);
    // The participant affiliation (the library's numbers: 1 member, 3 guest,
    // 4 guest waiting, 5 member waiting, 6 moderator, 7 owner) of a room
    // participant event's affiliation name; -1 for an unknown name.
    static int roomAffiliation(const QString &name, bool pending);
    // Reads the world-file form; unknown kinds and malformed fields are errors of the reader.
    static WorldEvent read(WorldReader &reader);
    // The form the journal keeps.
    QJsonObject toJson() const;
};

// Presence states by their enumerator name (any case), -1 when unknown.
int presenceStateFromName(const QString &name);

} // namespace Sim
} // namespace Kelvo
