#pragma once

#include "link/request_args.h"

namespace Kelvo {
namespace Link {
namespace Requests {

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

// The presence states of users (chat addresses), by address.
struct FetchPresence
{
    static constexpr const char *wireName = "fetchPresence";
    QJsonArray users;
    QJsonObject toJson() const { return {KELVO_LINK_ARG(users)}; }
    class Reply : public ReplyView
    {
    public:
        using ReplyView::ReplyView;
        KELVO_LINK_FIELD(QJsonObject, presence, object)
    };
};

// Whether the account shares its location with its presence.
struct FetchSuperPresence
{
    static constexpr const char *wireName = "fetchSuperPresence";
    QJsonObject toJson() const { return {}; }
    class Reply : public ReplyView
    {
    public:
        using ReplyView::ReplyView;
        KELVO_LINK_FIELD(bool, superPresence, flag)
    };
};

// The user's own location, in its record's form; the server answers the place it names.
struct SetLocation
{
    static constexpr const char *wireName = "setLocation";
    QJsonObject locationRecord;
    QJsonObject toJson() const { return locationRecord; }
    class Reply : public ReplyView
    {
    public:
        using ReplyView::ReplyView;
        KELVO_LINK_FIELD(QString, location, string)
    };
};

} // namespace Requests
} // namespace Link
} // namespace Kelvo
