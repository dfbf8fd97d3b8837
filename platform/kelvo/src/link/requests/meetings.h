#pragma once

#include "link/request_args.h"

namespace Kelvo {
namespace Link {
namespace Requests {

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
    std::optional<QString> mode;
    QJsonArray participants;
    QString room;
    // The communication session whose room it is, when asked by the session.
    std::optional<QString> sessionId;
    QJsonObject toJson() const
    {
        QJsonObject args{KELVO_LINK_ARG(op), KELVO_LINK_ARG(participants), KELVO_LINK_ARG(room)};
        KELVO_LINK_OPTIONAL_ARG(args, mode);
        KELVO_LINK_OPTIONAL_ARG(args, sessionId);
        return args;
    }
    using Reply = NoFields;
};

// The user's own room: its chat and its dial-in details.
struct FetchMyRoom
{
    static constexpr const char *wireName = "fetchMyRoom";
    QJsonObject toJson() const { return {}; }
    class Reply : public ReplyView
    {
    public:
        using ReplyView::ReplyView;
        KELVO_LINK_FIELD(QString, chat, string)
        // The dial-in details, every field but the chat.
        QJsonObject dialInDetails() const
        {
            QJsonObject details = all();
            details.remove(QLatin1String("chat"));
            return details;
        }
    };
};

// The guest link of the user's room, as it is or made anew.
struct FetchGuestLink
{
    static constexpr const char *wireName = "fetchGuestLink";
    QJsonObject toJson() const { return {}; }
    class Reply : public ReplyView
    {
    public:
        using ReplyView::ReplyView;
        KELVO_LINK_FIELD(QString, guestLink, string)
    };
};

struct ResetGuestLink
{
    static constexpr const char *wireName = "resetGuestLink";
    QJsonObject toJson() const { return {}; }
    using Reply = FetchGuestLink::Reply;
};

// A share of a communication: op on the session's share (sessionId) or on
// one share (shareId); kind, target and targetId name what is shared.
struct Share
{
    static constexpr const char *wireName = "share";
    std::optional<QString> sessionId;
    std::optional<QString> shareId;
    QString op;
    std::optional<bool> enabled;
    std::optional<QString> kind;
    std::optional<QString> target;
    std::optional<double> targetId;
    QJsonObject toJson() const
    {
        QJsonObject args{KELVO_LINK_ARG(op)};
        KELVO_LINK_OPTIONAL_ARG(args, sessionId);
        KELVO_LINK_OPTIONAL_ARG(args, shareId);
        KELVO_LINK_OPTIONAL_ARG(args, enabled);
        KELVO_LINK_OPTIONAL_ARG(args, kind);
        KELVO_LINK_OPTIONAL_ARG(args, target);
        KELVO_LINK_OPTIONAL_ARG(args, targetId);
        return args;
    }
    using Reply = NoFields;
};

// The session joins a share the peer made elsewhere (url).
struct AcceptExternalShare
{
    static constexpr const char *wireName = "acceptExternalShare";
    QString sessionId;
    QString url;
    QJsonObject toJson() const { return {KELVO_LINK_ARG(sessionId), KELVO_LINK_ARG(url)}; }
    using Reply = NoFields;
};

// The moderation of a live meeting's participant.
struct DismissMeetingParticipant
{
    static constexpr const char *wireName = "dismissMeetingParticipant";
    QString meeting;
    QString participant;
    QJsonObject toJson() const { return {KELVO_LINK_ARG(meeting), KELVO_LINK_ARG(participant)}; }
    using Reply = NoFields;
};

struct MuteMeetingParticipant
{
    static constexpr const char *wireName = "muteMeetingParticipant";
    QString meeting;
    QString participant;
    bool mute = false;
    QJsonObject toJson() const
    {
        return {KELVO_LINK_ARG(meeting), KELVO_LINK_ARG(participant), KELVO_LINK_ARG(mute)};
    }
    using Reply = NoFields;
};

} // namespace Requests
} // namespace Link
} // namespace Kelvo
