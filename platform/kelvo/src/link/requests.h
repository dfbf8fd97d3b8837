#pragma once

#include "link/reply_view.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QString>

#include <optional>

// One argument of a request on the wire, named as its member.
#define KELVO_LINK_ARG(member)                                                                     \
    {                                                                                              \
        QLatin1String(#member), member                                                             \
    }
// One field of a reply, read by the accessor of its name.
#define KELVO_LINK_FIELD(Type, field, reader)                                                      \
    Type field() const                                                                             \
    {                                                                                              \
        return reader(#field);                                                                     \
    }

namespace Kelvo {
namespace Link {
// The catalogue of the requests a client makes of its back-end, each declared
// once: the name on the wire (wireName), the arguments as typed members (the
// order of the members is the order of a braced initialiser), their JSON form
// (toJson, what the journal writes), and the typed reply (Reply, one accessor
// per field the server answers; NoFields when it answers none). The simulated
// server serves the same names; ServerLink::send takes only these.
namespace Requests {

// Sign-in, session and client.

// What a proxy of the session asked for, as the user answered it.
struct ProxyCredentials
{
    static constexpr const char *wireName = "proxyCredentials";
    QString host;
    int port = 0;
    QString username;
    QString password;
    QJsonObject toJson() const
    {
        return {KELVO_LINK_ARG(host), KELVO_LINK_ARG(port), KELVO_LINK_ARG(username),
                KELVO_LINK_ARG(password)};
    }
    using Reply = NoFields;
};

// The user cancelled the sign-in under way.
struct CancelSignIn
{
    static constexpr const char *wireName = "cancelSignIn";
    QJsonObject toJson() const { return {}; }
    using Reply = NoFields;
};

// The proxy set-up of the client.
struct CreateProxyInitializer
{
    static constexpr const char *wireName = "createProxyInitializer";
    QJsonObject toJson() const { return {}; }
    using Reply = NoFields;
};

struct DisclaimerAccepted
{
    static constexpr const char *wireName = "disclaimerAccepted";
    QJsonObject toJson() const { return {}; }
    using Reply = NoFields;
};

struct DisclaimerRejected
{
    static constexpr const char *wireName = "disclaimerRejected";
    QJsonObject toJson() const { return {}; }
    using Reply = NoFields;
};

// What the server says before the sign-in.
struct Discover
{
    static constexpr const char *wireName = "discover";
    QString accessCode;
    QString address;
    QJsonObject toJson() const { return {KELVO_LINK_ARG(accessCode), KELVO_LINK_ARG(address)}; }
    using Reply = NoFields;
};

struct Initialize
{
    static constexpr const char *wireName = "initialize";
    QString credentialStore;
    QString credentialData;
    bool conferenceRoom = false;
    QJsonObject toJson() const
    {
        return {KELVO_LINK_ARG(credentialStore), KELVO_LINK_ARG(credentialData),
                KELVO_LINK_ARG(conferenceRoom)};
    }
    using Reply = NoFields;
};

struct PwdUpdateFailedOrCancelled
{
    static constexpr const char *wireName = "pwdUpdateFailedOrCancelled";
    bool storeTimeStamp = false;
    QJsonObject toJson() const { return {KELVO_LINK_ARG(storeTimeStamp)}; }
    using Reply = NoFields;
};

struct PwdUpdateSuccessful
{
    static constexpr const char *wireName = "pwdUpdateSuccessful";
    QJsonObject toJson() const { return {}; }
    using Reply = NoFields;
};

struct Quit
{
    static constexpr const char *wireName = "quit";
    QJsonObject toJson() const { return {}; }
    using Reply = NoFields;
};

struct SignOut
{
    static constexpr const char *wireName = "signOut";
    QJsonObject toJson() const { return {}; }
    using Reply = NoFields;
};

struct Shutdown
{
    static constexpr const char *wireName = "shutdown";
    QString username;
    QJsonObject toJson() const { return {KELVO_LINK_ARG(username)}; }
    using Reply = NoFields;
};

struct FetchPasswordExpiry
{
    static constexpr const char *wireName = "fetchPasswordExpiry";
    QJsonObject toJson() const { return {}; }
    class Reply : public ReplyView
    {
    public:
        using ReplyView::ReplyView;
        int days() const { return value("days").toInt(365); }
    };
};

// scope: what the token is for, when the service names one.
struct RequestLoginToken
{
    static constexpr const char *wireName = "requestLoginToken";
    QString service;
    std::optional<QString> scope;
    QJsonObject toJson() const
    {
        QJsonObject args{KELVO_LINK_ARG(service)};
        if (scope)
            args.insert(QLatin1String("scope"), *scope);
        return args;
    }
    class Reply : public ReplyView
    {
    public:
        using ReplyView::ReplyView;
        KELVO_LINK_FIELD(QString, token, string)
    };
};

struct FetchIntegrations
{
    static constexpr const char *wireName = "fetchIntegrations";
    QJsonObject toJson() const { return {}; }
    class Reply : public ReplyView
    {
    public:
        using ReplyView::ReplyView;
        // True unless the server says the directory refused the user's credentials.
        bool ldapAuthenticated() const { return value("ldapAuthenticated").toBool(true); }
        // Whether the desktop chat integration is connected; empty when the server does not say.
        std::optional<bool> lyncConnected() const
        {
            const QJsonValue connected = value("lyncConnected");
            return connected.isBool() ? std::optional<bool>(connected.toBool()) : std::nullopt;
        }
        KELVO_LINK_FIELD(bool, ldapCredentialsProvided, flag)
        KELVO_LINK_FIELD(bool, outlookPluginError, flag)
    };
};

struct FetchConfigTriggeredByMenu
{
    static constexpr const char *wireName = "fetchConfigTriggeredByMenu";
    QJsonObject toJson() const { return {}; }
    class Reply : public ReplyView
    {
    public:
        using ReplyView::ReplyView;
        KELVO_LINK_FIELD(QJsonObject, configuration, object)
    };
};

struct OutlookFirstRunAnswer
{
    static constexpr const char *wireName = "outlookFirstRunAnswer";
    bool accepted = false;
    bool dontAskAgain = false;
    QJsonObject toJson() const { return {KELVO_LINK_ARG(accepted), KELVO_LINK_ARG(dontAskAgain)}; }
    using Reply = NoFields;
};

struct FetchPersonalAssistantStatus
{
    static constexpr const char *wireName = "fetchPersonalAssistantStatus";
    QString service = QStringLiteral("personalAssistant");
    QJsonObject toJson() const { return {KELVO_LINK_ARG(service)}; }
    class Reply : public ReplyView
    {
    public:
        using ReplyView::ReplyView;
        KELVO_LINK_FIELD(bool, enabled, flag)
    };
};

struct FetchCallCenterAgent
{
    static constexpr const char *wireName = "fetchCallCenterAgent";
    QString service = QStringLiteral("callCenterAgent");
    QJsonObject toJson() const { return {KELVO_LINK_ARG(service)}; }
    class Reply : public ReplyView
    {
    public:
        using ReplyView::ReplyView;
        KELVO_LINK_FIELD(bool, enabled, flag)
    };
};

struct CallProtocolQueryResponse
{
    static constexpr const char *wireName = "callProtocolQueryResponse";
    bool accepted = false;
    QJsonObject toJson() const { return {KELVO_LINK_ARG(accepted)}; }
    using Reply = NoFields;
};

struct ScreenView
{
    static constexpr const char *wireName = "screenView";
    QString name;
    QJsonObject toJson() const { return {KELVO_LINK_ARG(name)}; }
    using Reply = NoFields;
};

struct DownloadBrandingImages
{
    static constexpr const char *wireName = "downloadBrandingImages";
    QString source;
    QJsonObject toJson() const { return {KELVO_LINK_ARG(source)}; }
    using Reply = NoFields;
};

struct FetchVoiceMailNumber
{
    static constexpr const char *wireName = "fetchVoiceMailNumber";
    QJsonObject toJson() const { return {}; }
    class Reply : public ReplyView
    {
    public:
        using ReplyView::ReplyView;
        KELVO_LINK_FIELD(QString, number, string)
    };
};

struct ImSync
{
    static constexpr const char *wireName = "imSync";
    QJsonObject toJson() const { return {}; }
    class Reply : public ReplyView
    {
    public:
        using ReplyView::ReplyView;
        KELVO_LINK_FIELD(double, timestamp, real)
    };
};

struct RequestPresenceRules
{
    static constexpr const char *wireName = "requestPresenceRules";
    QString username;
    QJsonObject toJson() const { return {KELVO_LINK_ARG(username)}; }
    using Reply = NoFields;
};

struct FetchPresenceRules
{
    static constexpr const char *wireName = "fetchPresenceRules";
    QJsonObject toJson() const { return {}; }
    class Reply : public ReplyView
    {
    public:
        using ReplyView::ReplyView;
        KELVO_LINK_FIELD(bool, enabled, flag)
    };
};

// Calls, transfer and conference.

// How many communication sessions may be open at once (0: no limit).
struct FetchMaxCommunications
{
    static constexpr const char *wireName = "fetchMaxCommunications";
    QJsonObject toJson() const { return {}; }
    class Reply : public ReplyView
    {
    public:
        using ReplyView::ReplyView;
        KELVO_LINK_FIELD(int, max, number)
    };
};

struct SetMute
{
    static constexpr const char *wireName = "setMute";
    QString call;
    bool muted = false;
    QJsonObject toJson() const { return {KELVO_LINK_ARG(call), KELVO_LINK_ARG(muted)}; }
    using Reply = NoFields;
};

struct RecordCall
{
    static constexpr const char *wireName = "recordCall";
    QString callId;
    QString op;
    QJsonObject toJson() const { return {KELVO_LINK_ARG(callId), KELVO_LINK_ARG(op)}; }
    class Reply : public ReplyView
    {
    public:
        using ReplyView::ReplyView;
        KELVO_LINK_FIELD(int, state, number)
    };
};

struct ParkCall
{
    static constexpr const char *wireName = "parkCall";
    QString callId;
    QString extension;
    QJsonObject toJson() const { return {KELVO_LINK_ARG(callId), KELVO_LINK_ARG(extension)}; }
    using Reply = NoFields;
};

struct PushCallToExecutive
{
    static constexpr const char *wireName = "pushCallToExecutive";
    QString sessionId;
    QString callId;
    QString by;
    QJsonObject toJson() const
    {
        return {KELVO_LINK_ARG(sessionId), KELVO_LINK_ARG(callId), KELVO_LINK_ARG(by)};
    }
    using Reply = NoFields;
};

struct SetExecutiveCallContact
{
    static constexpr const char *wireName = "setExecutiveCallContact";
    QString executive;
    QJsonObject toJson() const { return {KELVO_LINK_ARG(executive)}; }
    using Reply = NoFields;
};

struct SetUri
{
    static constexpr const char *wireName = "setUri";
    QString uri;
    QJsonObject toJson() const { return {KELVO_LINK_ARG(uri)}; }
    using Reply = NoFields;
};

struct CreateMyRoomSession
{
    static constexpr const char *wireName = "createMyRoomSession";
    QString call;
    QString chat;
    QString webcollab;
    QJsonObject toJson() const
    {
        return {KELVO_LINK_ARG(call), KELVO_LINK_ARG(chat), KELVO_LINK_ARG(webcollab)};
    }
    using Reply = NoFields;
};

struct ShowContactCard
{
    static constexpr const char *wireName = "showContactCard";
    QString contact;
    QJsonObject toJson() const { return {KELVO_LINK_ARG(contact)}; }
    using Reply = NoFields;
};

// Chat, rooms and files.

struct SendMessage
{
    static constexpr const char *wireName = "sendMessage";
    QString sessionId;
    QString to;
    QString text;
    QJsonObject toJson() const
    {
        return {KELVO_LINK_ARG(sessionId), KELVO_LINK_ARG(to), KELVO_LINK_ARG(text)};
    }
    class Reply : public ReplyView
    {
    public:
        using ReplyView::ReplyView;
        KELVO_LINK_FIELD(QString, from, string)
        KELVO_LINK_FIELD(QString, messageId, string)
        KELVO_LINK_FIELD(QString, time, string)
    };
};

struct CreateGroupChat
{
    static constexpr const char *wireName = "createGroupChat";
    QJsonArray contacts;
    QJsonObject toJson() const { return {KELVO_LINK_ARG(contacts)}; }
    using Reply = NoFields;
};

struct CreateRoom
{
    static constexpr const char *wireName = "createRoom";
    QJsonObject toJson() const { return {}; }
    class Reply : public ReplyView
    {
    public:
        using ReplyView::ReplyView;
        KELVO_LINK_FIELD(QString, room, string)
        KELVO_LINK_FIELD(QJsonArray, form, array)
    };
};

struct FetchRooms
{
    static constexpr const char *wireName = "fetchRooms";
    QJsonObject toJson() const { return {}; }
    class Reply : public ReplyView
    {
    public:
        using ReplyView::ReplyView;
        KELVO_LINK_FIELD(QJsonArray, rooms, array)
    };
};

struct FetchGroupChats
{
    static constexpr const char *wireName = "fetchGroupChats";
    QJsonObject toJson() const { return {}; }
    class Reply : public ReplyView
    {
    public:
        using ReplyView::ReplyView;
        KELVO_LINK_FIELD(QJsonArray, groupChats, array)
    };
};

struct FetchChatHistory
{
    static constexpr const char *wireName = "fetchChatHistory";
    QString peer;
    int age = 0;
    QJsonObject toJson() const { return {KELVO_LINK_ARG(peer), KELVO_LINK_ARG(age)}; }
    class Reply : public ReplyView
    {
    public:
        using ReplyView::ReplyView;
        KELVO_LINK_FIELD(QJsonArray, messages, array)
    };
};

struct DismissUnreadMessages
{
    static constexpr const char *wireName = "dismissUnreadMessages";
    QString peer;
    QJsonObject toJson() const { return {KELVO_LINK_ARG(peer)}; }
    using Reply = NoFields;
};

struct DeleteChatHistory
{
    static constexpr const char *wireName = "deleteChatHistory";
    QString peer;
    QJsonObject toJson() const { return {KELVO_LINK_ARG(peer)}; }
    using Reply = NoFields;
};

struct DeleteVoiceMail
{
    static constexpr const char *wireName = "deleteVoiceMail";
    QString id;
    QJsonObject toJson() const { return {KELVO_LINK_ARG(id)}; }
    using Reply = NoFields;
};

struct ClearMissed
{
    static constexpr const char *wireName = "clearMissed";
    QString kind;
    QJsonObject toJson() const { return {KELVO_LINK_ARG(kind)}; }
    using Reply = NoFields;
};

// Directory, contacts and groups.

struct AddContact
{
    static constexpr const char *wireName = "addContact";
    QString contact;
    QJsonObject properties;
    QJsonObject toJson() const { return {KELVO_LINK_ARG(contact), KELVO_LINK_ARG(properties)}; }
    using Reply = NoFields;
};

struct SearchDirectory
{
    static constexpr const char *wireName = "searchDirectory";
    int backEnd = 0;
    QString text;
    int offset = 0;
    int limit = 0;
    QJsonObject toJson() const
    {
        return {KELVO_LINK_ARG(backEnd), KELVO_LINK_ARG(text), KELVO_LINK_ARG(offset),
                KELVO_LINK_ARG(limit)};
    }
    class Reply : public ReplyView
    {
    public:
        using ReplyView::ReplyView;
        KELVO_LINK_FIELD(QJsonArray, entries, array)
        KELVO_LINK_FIELD(bool, more, flag)
        KELVO_LINK_FIELD(int, total, number)
        KELVO_LINK_FIELD(int, directorySize, number)
    };
};

struct SyncContact
{
    static constexpr const char *wireName = "syncContact";
    QString contact;
    QJsonObject keys;
    QJsonObject toJson() const { return {KELVO_LINK_ARG(contact), KELVO_LINK_ARG(keys)}; }
    class Reply : public ReplyView
    {
    public:
        using ReplyView::ReplyView;
        KELVO_LINK_FIELD(QJsonArray, entries, array)
    };
};

struct RequestVCard
{
    static constexpr const char *wireName = "requestVCard";
    QString jid;
    QJsonObject toJson() const { return {KELVO_LINK_ARG(jid)}; }
    class Reply : public ReplyView
    {
    public:
        using ReplyView::ReplyView;
        KELVO_LINK_FIELD(QString, fullName, string)
        KELVO_LINK_FIELD(QString, confChat, string)
    };
};

// Presence and location.

struct PublishPresence
{
    static constexpr const char *wireName = "publishPresence";
    QString jid;
    int state = 0;
    bool manual = false;
    QString expiration;
    QString transferNumber;
    bool silentAlert = false;
    bool alertMeFirst = false;
    int rings = 0;
    QJsonObject toJson() const
    {
        return {KELVO_LINK_ARG(jid),
                KELVO_LINK_ARG(state),
                KELVO_LINK_ARG(manual),
                KELVO_LINK_ARG(expiration),
                KELVO_LINK_ARG(transferNumber),
                KELVO_LINK_ARG(silentAlert),
                KELVO_LINK_ARG(alertMeFirst),
                KELVO_LINK_ARG(rings)};
    }
    using Reply = NoFields;
};

struct SetStatusText
{
    static constexpr const char *wireName = "setStatusText";
    QString text;
    QJsonObject toJson() const { return {KELVO_LINK_ARG(text)}; }
    class Reply : public ReplyView
    {
    public:
        using ReplyView::ReplyView;
        KELVO_LINK_FIELD(QString, text, string)
    };
};

struct SetAvatar
{
    static constexpr const char *wireName = "setAvatar";
    QString file;
    QJsonObject toJson() const { return {KELVO_LINK_ARG(file)}; }
    class Reply : public ReplyView
    {
    public:
        using ReplyView::ReplyView;
        KELVO_LINK_FIELD(QString, id, string)
    };
};

struct WatchPresence
{
    static constexpr const char *wireName = "watchPresence";
    QString contact;
    bool watch = false;
    QJsonObject toJson() const { return {KELVO_LINK_ARG(contact), KELVO_LINK_ARG(watch)}; }
    using Reply = NoFields;
};

struct PresenceRequest
{
    static constexpr const char *wireName = "presenceRequest";
    QString contact;
    QString answer;
    QJsonObject toJson() const { return {KELVO_LINK_ARG(contact), KELVO_LINK_ARG(answer)}; }
    using Reply = NoFields;
};

// My Room, meetings and share.

struct InviteToMyRoom
{
    static constexpr const char *wireName = "inviteToMyRoom";
    QJsonArray contacts;
    QJsonObject toJson() const { return {KELVO_LINK_ARG(contacts)}; }
    using Reply = NoFields;
};

struct StartMyRoom
{
    static constexpr const char *wireName = "startMyRoom";
    QString room;
    QJsonObject toJson() const { return {KELVO_LINK_ARG(room)}; }
    class Reply : public ReplyView
    {
    public:
        using ReplyView::ReplyView;
        KELVO_LINK_FIELD(QString, chat, string)
    };
};

struct CrossLaunchRoomSession
{
    static constexpr const char *wireName = "crossLaunchRoomSession";
    QJsonObject toJson() const { return {}; }
    using Reply = NoFields;
};

struct ModerateParticipants
{
    static constexpr const char *wireName = "moderateParticipants";
    QString op;
    QString mode;
    QJsonArray participants;
    QString room;
    QJsonObject toJson() const
    {
        return {KELVO_LINK_ARG(op), KELVO_LINK_ARG(mode), KELVO_LINK_ARG(participants),
                KELVO_LINK_ARG(room)};
    }
    using Reply = NoFields;
};

// Updates, web and add-ins.

struct UpdateRejected
{
    static constexpr const char *wireName = "updateRejected";
    QJsonObject toJson() const { return {}; }
    using Reply = NoFields;
};

struct UpdateVersionSkipped
{
    static constexpr const char *wireName = "updateVersionSkipped";
    QJsonObject toJson() const { return {}; }
    using Reply = NoFields;
};

struct UpdateTriggered
{
    static constexpr const char *wireName = "updateTriggered";
    QJsonObject toJson() const { return {}; }
    class Reply : public ReplyView
    {
    public:
        using ReplyView::ReplyView;
        KELVO_LINK_FIELD(bool, isAlreadyDownloaded, flag)
        KELVO_LINK_FIELD(QString, version, string)
    };
};

struct SetConnectorState
{
    static constexpr const char *wireName = "setConnectorState";
    QString name;
    int state = 0;
    QJsonObject toJson() const { return {KELVO_LINK_ARG(name), KELVO_LINK_ARG(state)}; }
    using Reply = NoFields;
};

struct WebTabOpened
{
    static constexpr const char *wireName = "webTabOpened";
    QString client;
    QString tab;
    QString url;
    QJsonObject toJson() const
    {
        return {KELVO_LINK_ARG(client), KELVO_LINK_ARG(tab), KELVO_LINK_ARG(url)};
    }
    using Reply = NoFields;
};

// Call services and settings.

struct FetchCallServices
{
    static constexpr const char *wireName = "fetchCallServices";
    QJsonObject toJson() const { return {}; }
    class Reply : public ReplyView
    {
    public:
        using ReplyView::ReplyView;
        KELVO_LINK_FIELD(QJsonObject, services, object)
    };
};

struct SetCallService
{
    static constexpr const char *wireName = "setCallService";
    int type = 0;
    bool active = false;
    QJsonObject toJson() const { return {KELVO_LINK_ARG(type), KELVO_LINK_ARG(active)}; }
    using Reply = NoFields;
};

} // namespace Requests
} // namespace Link
} // namespace Kelvo
