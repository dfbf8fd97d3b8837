/*
 * Declares the requests about calls, transfers, conferences and session rooms as plain data. A
 * caller fills the members, toJson turns them into an object keyed by the members' names, and the
 * nested Reply gives typed access to the answer. Nothing here checks a value, so ranges and valid
 * combinations are up to the caller. Requests with the same arguments share a base such as
 * CallArgs or GuestAnswerArgs and are told apart by wireName.
 */
#pragma once

#include "link/request_args.h"

namespace Kelvo {
namespace Link {
namespace Requests {

// Calls, transfer and conference.

// How many communication sessions may be open at once (0: no limit).
struct FetchMaxCommunications
{
    static constexpr const char *wireName = "fetchMaxCommunications";
    QJsonObject toJson() const { return {}; }
    // Inside the struct this name hides the raw Link::Reply, from which the inherited constructor
    // builds it.
    class Reply : public ReplyView
    {
    public:
        using ReplyView::ReplyView;
        // A missing field reads as 0, which here means no limit.
        KELVO_LINK_FIELD(int, max, number)
    };
};

struct SetMute
{
    static constexpr const char *wireName = "setMute";
    QString call;
    bool muted = false;
    // The macro takes each key from the member's name, giving {"call": "7", "muted": true};
    // renaming a member therefore changes what is sent.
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
        // Read with toInt, so a state that is missing or not a number comes back as 0.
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

// sessionId is the first member, so a braced initialiser must give it before callId and by, as
// std::nullopt when there is no session.
struct PushCallToExecutive
{
    static constexpr const char *wireName = "pushCallToExecutive";
    // The communication session of the call, when the controller pushes it.
    std::optional<QString> sessionId;
    QString callId;
    QString by;
    QJsonObject toJson() const
    {
        QJsonObject args{KELVO_LINK_ARG(callId), KELVO_LINK_ARG(by)};
        // Added after the fixed arguments, since an unset value must leave the key out altogether
        // rather than send null or an empty text.
        KELVO_LINK_OPTIONAL_ARG(args, sessionId);
        return args;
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
        // All three keys are sent in every case; a member left unset goes out as an empty text.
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

// A call placed to address; attendedFor / conferenceFor: the call it is
// placed to transfer, or to join in a conference.
struct Dial
{
    static constexpr const char *wireName = "dial";
    QString to;
    QString address;
    bool video = false;
    // An optional tells unset from zero: action = 0 is sent as 0, while an unset action leaves no
    // key.
    std::optional<int> action;
    std::optional<QString> attendedFor;
    std::optional<QString> conferenceFor;
    QJsonObject toJson() const
    {
        QJsonObject args{KELVO_LINK_ARG(to), KELVO_LINK_ARG(address), KELVO_LINK_ARG(video)};
        KELVO_LINK_OPTIONAL_ARG(args, action);
        KELVO_LINK_OPTIONAL_ARG(args, attendedFor);
        KELVO_LINK_OPTIONAL_ARG(args, conferenceFor);
        return args;
    }
    class Reply : public ReplyView
    {
    public:
        using ReplyView::ReplyView;
        // A text field that the reply lacks reads as an empty string, so check ok() before relying
        // on any of these.
        KELVO_LINK_FIELD(QString, callId, string)
        KELVO_LINK_FIELD(QString, number, string)
        KELVO_LINK_FIELD(QString, callerName, string)
        KELVO_LINK_FIELD(QString, remoteUri, string)
    };
};

// The call goes to the number to, or (with) to the peer of the user's other call.
struct TransferCall
{
    static constexpr const char *wireName = "transferCall";
    QString callId;
    std::optional<QString> to;
    std::optional<QString> with;
    // Sends whichever of the two targets is set and does not check that there is exactly one; the
    // caller must see to that. With callId "7" and with "9" the result is {"callId": "7", "with":
    // "9"}.
    QJsonObject toJson() const
    {
        QJsonObject args{KELVO_LINK_ARG(callId)};
        KELVO_LINK_OPTIONAL_ARG(args, to);
        KELVO_LINK_OPTIONAL_ARG(args, with);
        return args;
    }
    using Reply = NoFields;
};

// The peer of the user's other call (with) joins the call.
struct AddToConference
{
    static constexpr const char *wireName = "addToConference";
    QString callId;
    // Required here, unlike in TransferCall, so it is a plain text and its key is sent even when
    // empty.
    QString with;
    QJsonObject toJson() const { return {KELVO_LINK_ARG(callId), KELVO_LINK_ARG(with)}; }
    class Reply : public ReplyView
    {
    public:
        using ReplyView::ReplyView;
        KELVO_LINK_FIELD(QString, peer, string)
        KELVO_LINK_FIELD(QString, name, string)
    };
};

// The requests about one call of the user's.
struct PullCall
{
    static constexpr const char *wireName = "pullCall";
    QString callId;
    QString code;
    QJsonObject toJson() const { return {KELVO_LINK_ARG(callId), KELVO_LINK_ARG(code)}; }
    using Reply = NoFields;
};

struct AnswerCall
{
    static constexpr const char *wireName = "answerCall";
    QString callId;
    // False unless set, and sent either way, so an answer with video has to ask for it.
    bool video = false;
    QJsonObject toJson() const { return {KELVO_LINK_ARG(callId), KELVO_LINK_ARG(video)}; }
    using Reply = NoFields;
};

// The id and toJson come from CallArgs, which is initialised as a base by its own inner braces:
// DeclineCall{{id}}.
struct DeclineCall : CallArgs
{
    static constexpr const char *wireName = "declineCall";
    using Reply = NoFields;
};

struct HangUp : CallArgs
{
    static constexpr const char *wireName = "hangUp";
    using Reply = NoFields;
};

// Holding and resuming are two requests with the same argument, not one with a flag as in SetMute,
// so the type chosen decides the direction.
struct HoldCall : CallArgs
{
    static constexpr const char *wireName = "holdCall";
    using Reply = NoFields;
};

struct ResumeCall : CallArgs
{
    static constexpr const char *wireName = "resumeCall";
    using Reply = NoFields;
};

struct ChangeVideo
{
    static constexpr const char *wireName = "changeVideo";
    QString callId;
    bool video = false;
    QJsonObject toJson() const { return {KELVO_LINK_ARG(callId), KELVO_LINK_ARG(video)}; }
    using Reply = NoFields;
};

// Carries one key per request: dialling 1, 2, # takes three of them, with the values 1, 2 and 11.
// The range is not checked here.
struct SendDtmf
{
    static constexpr const char *wireName = "sendDtmf";
    QString callId;
    // The key: 0 to 9, 10 for *, 11 for #.
    int value = 0;
    QJsonObject toJson() const { return {KELVO_LINK_ARG(callId), KELVO_LINK_ARG(value)}; }
    using Reply = NoFields;
};

// How the account records calls (0: never).
struct FetchCallRecordingMode
{
    static constexpr const char *wireName = "fetchCallRecordingMode";
    QJsonObject toJson() const { return {}; }
    class Reply : public ReplyView
    {
    public:
        using ReplyView::ReplyView;
        // A missing mode reads as 0 and so looks like an account that never records; ok() tells a
        // failure from that answer.
        KELVO_LINK_FIELD(int, mode, number)
    };
};

// The requests about one communication session of the user's.
struct AddParticipants
{
    static constexpr const char *wireName = "addParticipants";
    QString sessionId;
    // Goes out as one array, so several contacts fit in a single request. The type does not fix
    // the form of its elements.
    QJsonArray contacts;
    QJsonObject toJson() const { return {KELVO_LINK_ARG(sessionId), KELVO_LINK_ARG(contacts)}; }
    using Reply = NoFields;
};

// The answer to a guest (jid) of the session's room.
struct GuestAnswerArgs
{
    QString sessionId;
    QString jid;
    // False by default, so a caller that leaves it out refuses the guest.
    bool accept = false;
    QJsonObject toJson() const
    {
        return {KELVO_LINK_ARG(sessionId), KELVO_LINK_ARG(jid), KELVO_LINK_ARG(accept)};
    }
};

// A guest of the lobby is admitted (or not).
struct AdmitGuest : GuestAnswerArgs
{
    // The arguments match those of AnswerGuestRequest exactly; only this name tells the server
    // which of the two is meant.
    static constexpr const char *wireName = "admitGuest";
    using Reply = NoFields;
};

// A guest who asked through the room's participants is let in (or not).
struct AnswerGuestRequest : GuestAnswerArgs
{
    static constexpr const char *wireName = "answerGuestRequest";
    using Reply = NoFields;
};

struct CloseConference : SessionArgs
{
    static constexpr const char *wireName = "closeConference";
    using Reply = NoFields;
};

struct ChangeRoomApprovalState
{
    static constexpr const char *wireName = "changeRoomApprovalState";
    QString sessionId;
    int state = 0;
    bool approved = false;
    QJsonObject toJson() const
    {
        // state and approved are both sent even when left at 0 and false, so set both on purpose.
        return {KELVO_LINK_ARG(sessionId), KELVO_LINK_ARG(state), KELVO_LINK_ARG(approved)};
    }
    using Reply = NoFields;
};

struct CloseSession : SessionArgs
{
    // Takes the same sessionId as CloseConference, so the two are easy to swap without a compile
    // error.
    static constexpr const char *wireName = "closeSession";
    using Reply = NoFields;
};

} // namespace Requests
} // namespace Link
} // namespace Kelvo
