#pragma once

#include "link/request_args.h"

namespace Kelvo {
namespace Link {
namespace Requests {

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

// The unread messages of a chat (peer), or of an entry of the history (entryId), are read.
struct DismissUnreadMessages
{
    static constexpr const char *wireName = "dismissUnreadMessages";
    std::optional<QString> peer;
    std::optional<QString> entryId;
    QJsonObject toJson() const
    {
        QJsonObject args;
        KELVO_LINK_OPTIONAL_ARG(args, peer);
        KELVO_LINK_OPTIONAL_ARG(args, entryId);
        return args;
    }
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

// A file of the user's goes to the session's peers.
struct TransferFile
{
    static constexpr const char *wireName = "transferFile";
    QString sessionId;
    QString name;
    double size = 0;
    QJsonObject toJson() const
    {
        return {KELVO_LINK_ARG(sessionId), KELVO_LINK_ARG(name), KELVO_LINK_ARG(size)};
    }
    using Reply = NoFields;
};

// The chat a peer offered in the session is taken, or turned down.
struct AcceptChat : SessionArgs
{
    static constexpr const char *wireName = "acceptChat";
    using Reply = NoFields;
};

struct IgnoreChat : SessionArgs
{
    static constexpr const char *wireName = "ignoreChat";
    using Reply = NoFields;
};

// The requests about one chat room (room: its address).
struct RequestRoomConfiguration
{
    static constexpr const char *wireName = "requestRoomConfiguration";
    QString room;
    QJsonObject toJson() const { return {KELVO_LINK_ARG(room)}; }
    class Reply : public ReplyView
    {
    public:
        using ReplyView::ReplyView;
        KELVO_LINK_FIELD(QJsonArray, form, array)
    };
};

struct RequestRoomMembers
{
    static constexpr const char *wireName = "requestRoomMembers";
    QString room;
    QJsonObject toJson() const { return {KELVO_LINK_ARG(room)}; }
    class Reply : public ReplyView
    {
    public:
        using ReplyView::ReplyView;
        KELVO_LINK_FIELD(QJsonArray, members, array)
    };
};

// The password goes to the server only; the journal masks it.
struct JoinRoom
{
    static constexpr const char *wireName = "joinRoom";
    QString room;
    QString password;
    QJsonObject toJson() const { return {KELVO_LINK_ARG(room), KELVO_LINK_ARG(password)}; }
    class Reply : public ReplyView
    {
    public:
        using ReplyView::ReplyView;
        // Why the room was not entered (a refusal's).
        KELVO_LINK_FIELD(int, reason, number)
        KELVO_LINK_FIELD(bool, owner, flag)
        KELVO_LINK_FIELD(QString, name, string)
        KELVO_LINK_FIELD(QJsonArray, participants, array)
    };
};

struct LeaveRoom
{
    static constexpr const char *wireName = "leaveRoom";
    QString room;
    QJsonObject toJson() const { return {KELVO_LINK_ARG(room)}; }
    using Reply = NoFields;
};

// fields: the configuration form's values by field.
struct ConfigureRoom
{
    static constexpr const char *wireName = "configureRoom";
    QString room;
    QJsonObject fields;
    QJsonObject toJson() const { return {KELVO_LINK_ARG(room), KELVO_LINK_ARG(fields)}; }
    using Reply = NoFields;
};

struct RemoveRoomMembers
{
    static constexpr const char *wireName = "removeRoomMembers";
    QString room;
    QJsonArray members;
    QJsonObject toJson() const { return {KELVO_LINK_ARG(room), KELVO_LINK_ARG(members)}; }
    using Reply = NoFields;
};

struct DestroyRoom
{
    static constexpr const char *wireName = "destroyRoom";
    QString room;
    QJsonObject toJson() const { return {KELVO_LINK_ARG(room)}; }
    using Reply = NoFields;
};

// A page of the communication history; since: the user's last visit.
struct FetchTimeline
{
    static constexpr const char *wireName = "fetchTimeline";
    int offset = 0;
    int limit = 0;
    std::optional<QString> since;
    QJsonObject toJson() const
    {
        QJsonObject args{KELVO_LINK_ARG(offset), KELVO_LINK_ARG(limit)};
        KELVO_LINK_OPTIONAL_ARG(args, since);
        return args;
    }
    class Reply : public ReplyView
    {
    public:
        using ReplyView::ReplyView;
        KELVO_LINK_FIELD(QJsonArray, entries, array)
        // What is new beyond the page ("newCalls", "unreadChats", "unheardVoiceMails").
        KELVO_LINK_FIELD(QJsonObject, rest, object)
        KELVO_LINK_FIELD(bool, more, flag)
        KELVO_LINK_FIELD(int, offset, number)
        KELVO_LINK_FIELD(int, total, number)
    };
};

// The requests about one entry of the history.
struct ResetMissedCalls : EntryArgs
{
    static constexpr const char *wireName = "resetMissedCalls";
    using Reply = NoFields;
};

struct FetchVoiceMailMedia
{
    static constexpr const char *wireName = "fetchVoiceMailMedia";
    QString entryId;
    QJsonObject toJson() const { return {KELVO_LINK_ARG(entryId)}; }
    class Reply : public ReplyView
    {
    public:
        using ReplyView::ReplyView;
        KELVO_LINK_FIELD(QString, path, string)
    };
};

struct MarkVoiceMailRead : EntryArgs
{
    static constexpr const char *wireName = "markVoiceMailRead";
    using Reply = NoFields;
};

struct MarkVoiceMailUnread : EntryArgs
{
    static constexpr const char *wireName = "markVoiceMailUnread";
    using Reply = NoFields;
};

struct SaveMedia : EntryArgs
{
    static constexpr const char *wireName = "saveMedia";
    using Reply = NoFields;
};

struct OpenFaxMessage : EntryArgs
{
    static constexpr const char *wireName = "openFaxMessage";
    using Reply = NoFields;
};

} // namespace Requests
} // namespace Link
} // namespace Kelvo
