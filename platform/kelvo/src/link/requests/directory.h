#pragma once

#include "link/request_args.h"

namespace Kelvo {
namespace Link {
namespace Requests {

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

// The user's contacts: the own entry, the groups with their members, the
// favourites, the monitored lines and the executives (directory entries).
struct FetchContacts
{
    static constexpr const char *wireName = "fetchContacts";
    QJsonObject toJson() const { return {}; }
    class Reply : public ReplyView
    {
    public:
        using ReplyView::ReplyView;
        KELVO_LINK_FIELD(QJsonObject, own, object)
        KELVO_LINK_FIELD(QJsonArray, groups, array)
        KELVO_LINK_FIELD(QJsonArray, favorites, array)
        KELVO_LINK_FIELD(QJsonArray, blf, array)
        KELVO_LINK_FIELD(QJsonArray, executives, array)
        // Whether the user may not change the contacts.
        KELVO_LINK_FIELD(bool, readOnly, flag)
    };
};

// The requests about one of the user's contacts (contact: its directory id).
struct RemoveContact
{
    static constexpr const char *wireName = "removeContact";
    QString contact;
    QJsonObject toJson() const { return {KELVO_LINK_ARG(contact)}; }
    using Reply = NoFields;
};

struct UpdateContact
{
    static constexpr const char *wireName = "updateContact";
    QString contact;
    QJsonObject properties;
    QJsonObject toJson() const { return {KELVO_LINK_ARG(contact), KELVO_LINK_ARG(properties)}; }
    using Reply = NoFields;
};

struct SetFavorite
{
    static constexpr const char *wireName = "setFavorite";
    QString contact;
    bool favorite = false;
    QJsonObject toJson() const { return {KELVO_LINK_ARG(contact), KELVO_LINK_ARG(favorite)}; }
    using Reply = NoFields;
};

struct Subscribe
{
    static constexpr const char *wireName = "subscribe";
    QString contact;
    bool subscribed = false;
    QJsonObject toJson() const { return {KELVO_LINK_ARG(contact), KELVO_LINK_ARG(subscribed)}; }
    using Reply = NoFields;
};

struct AddToGroup
{
    static constexpr const char *wireName = "addToGroup";
    QString contact;
    QString group;
    QJsonObject toJson() const { return {KELVO_LINK_ARG(contact), KELVO_LINK_ARG(group)}; }
    using Reply = NoFields;
};

struct RemoveFromGroup
{
    static constexpr const char *wireName = "removeFromGroup";
    QString contact;
    QString group;
    QJsonObject toJson() const { return {KELVO_LINK_ARG(contact), KELVO_LINK_ARG(group)}; }
    using Reply = NoFields;
};

// The requests about the user's groups (group: its name).
struct MoveGroup
{
    static constexpr const char *wireName = "moveGroup";
    QString group;
    QString to;
    QJsonObject toJson() const { return {KELVO_LINK_ARG(group), KELVO_LINK_ARG(to)}; }
    using Reply = NoFields;
};

// members: the directory ids of the group's contacts.
struct AddGroup
{
    static constexpr const char *wireName = "addGroup";
    QString group;
    QJsonArray members;
    QJsonObject toJson() const { return {KELVO_LINK_ARG(group), KELVO_LINK_ARG(members)}; }
    using Reply = NoFields;
};

struct RemoveGroup
{
    static constexpr const char *wireName = "removeGroup";
    QString group;
    QJsonObject toJson() const { return {KELVO_LINK_ARG(group)}; }
    using Reply = NoFields;
};

struct RenameGroup
{
    static constexpr const char *wireName = "renameGroup";
    QString group;
    QString name;
    QJsonObject toJson() const { return {KELVO_LINK_ARG(group), KELVO_LINK_ARG(name)}; }
    using Reply = NoFields;
};

// Which directory back-ends can be searched: by back-end number, whether it
// is "available", "enabled" and "allowed".
struct FetchSearchBackEnds
{
    static constexpr const char *wireName = "fetchSearchBackEnds";
    QJsonObject toJson() const { return {}; }
    class Reply : public ReplyView
    {
    public:
        using ReplyView::ReplyView;
        KELVO_LINK_FIELD(QJsonObject, backEnds, object)
        // Whether the answer lists the back-ends at all.
        bool listsBackEnds() const { return value("backEnds").isObject(); }
    };
};

} // namespace Requests
} // namespace Link
} // namespace Kelvo
