#pragma once

#include "link/request_args.h"

namespace Kelvo {
namespace Link {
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

// The user signs in; reconfigure: the configuration is fetched again.
struct SignIn
{
    static constexpr const char *wireName = "signIn";
    QString username;
    QString password;
    std::optional<bool> reconfigure;
    QJsonObject toJson() const
    {
        QJsonObject args{KELVO_LINK_ARG(username), KELVO_LINK_ARG(password)};
        KELVO_LINK_OPTIONAL_ARG(args, reconfigure);
        return args;
    }
    class Reply : public ReplyView
    {
    public:
        using ReplyView::ReplyView;
        KELVO_LINK_FIELD(QString, username, string)
        // The signed-in session's facts (or a refusal's), read as a whole by the session.
        QJsonObject sessionFacts() const { return all(); }
    };
};

struct ChangePassword
{
    static constexpr const char *wireName = "changePassword";
    QString username;
    QString oldPassword;
    QString newPassword;
    QJsonObject toJson() const
    {
        return {KELVO_LINK_ARG(username), KELVO_LINK_ARG(oldPassword), KELVO_LINK_ARG(newPassword)};
    }
    using Reply = NoFields;
};

// The codes the user dials for the call services of the account.
struct FetchFeatureCodes
{
    static constexpr const char *wireName = "fetchFeatureCodes";
    QJsonObject toJson() const { return {}; }
    class Reply : public ReplyView
    {
    public:
        using ReplyView::ReplyView;
        KELVO_LINK_FIELD(QString, retrieveParkedCall, string)
        KELVO_LINK_FIELD(QString, pullCall, string)
        KELVO_LINK_FIELD(QString, callPickup, string)
    };
};

// The host the sub-sessions connect to.
struct FetchServerAddress
{
    static constexpr const char *wireName = "fetchServerAddress";
    QJsonObject toJson() const { return {}; }
    class Reply : public ReplyView
    {
    public:
        using ReplyView::ReplyView;
        KELVO_LINK_FIELD(QString, address, string)
    };
};

// The web portal's sign-in token of the session.
struct PlexaLogin
{
    static constexpr const char *wireName = "plexaLogin";
    QJsonObject toJson() const { return {}; }
    class Reply : public ReplyView
    {
    public:
        using ReplyView::ReplyView;
        KELVO_LINK_FIELD(QString, token, string)
        KELVO_LINK_FIELD(bool, tokenInQuery, flag)
    };
};

// Whether number reaches a conference bridge of kind.
struct IsKnownBridge
{
    static constexpr const char *wireName = "isKnownBridge";
    QString number;
    QString kind;
    QJsonObject toJson() const { return {KELVO_LINK_ARG(number), KELVO_LINK_ARG(kind)}; }
    class Reply : public ReplyView
    {
    public:
        using ReplyView::ReplyView;
        KELVO_LINK_FIELD(bool, known, flag)
    };
};

// After how long the portal's pages are reloaded; empty when the server sets no policy.
struct FetchUrlReloadPolicy
{
    static constexpr const char *wireName = "fetchUrlReloadPolicy";
    QJsonObject toJson() const { return {}; }
    class Reply : public ReplyView
    {
    public:
        using ReplyView::ReplyView;
        std::optional<int> reloadAfterMs() const
        {
            const QJsonValue delay = value("reloadAfterMs");
            return delay.isDouble() ? std::optional<int>(delay.toInt()) : std::nullopt;
        }
    };
};

// A sub-session of the type (its name) and its host.
struct SubSessionArgs
{
    QString type;
    QString host;
    QJsonObject toJson() const { return {KELVO_LINK_ARG(type), KELVO_LINK_ARG(host)}; }
};

// The sub-session connects, or disconnects.
struct StartSubSession : SubSessionArgs
{
    static constexpr const char *wireName = "startSubSession";
    using Reply = NoFields;
};

struct StopSubSession : SubSessionArgs
{
    static constexpr const char *wireName = "stopSubSession";
    using Reply = NoFields;
};

// The address record types ("A", "AAAA") the sub-session looks up.
struct UpdateServiceDiscovery
{
    static constexpr const char *wireName = "updateServiceDiscovery";
    QString type;
    QString host;
    QJsonArray recordTypes;
    QJsonObject toJson() const
    {
        return {KELVO_LINK_ARG(type), KELVO_LINK_ARG(host), KELVO_LINK_ARG(recordTypes)};
    }
    using Reply = NoFields;
};

} // namespace Requests
} // namespace Link
} // namespace Kelvo
