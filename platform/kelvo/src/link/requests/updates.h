/*
 * Describes the update, web-tab and add-in requests as plain values that ServerLink::send() puts
 * on the wire. The template reads three things from a request type: wireName as the request's
 * name, toJson() as its arguments, and the nested Reply, which it builds from the untyped reply
 * before calling the handler. A request that declares no reply fields names NoFields there.
 */
#pragma once

#include "link/request_args.h"

namespace Kelvo {
namespace Link {
namespace Requests {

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
    // send() constructs this class from the plain Reply, which is why the ReplyView constructors
    // are inherited below.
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
    // The three fields are all strings, so a brace-initialised request with two of them swapped
    // still compiles; keep to the declaration order.
    QString client;
    QString tab;
    QString url;
    QJsonObject toJson() const
    {
        return {KELVO_LINK_ARG(client), KELVO_LINK_ARG(tab), KELVO_LINK_ARG(url)};
    }
    using Reply = NoFields;
};

// Whether a new version waits to be installed.
struct FetchUpdateAvailable
{
    static constexpr const char *wireName = "fetchUpdateAvailable";
    QJsonObject toJson() const { return {}; }
    class Reply : public ReplyView
    {
    public:
        using ReplyView::ReplyView;
        KELVO_LINK_FIELD(bool, available, flag)
    };
};

// The server answers with the events of the version it offers (or of none).
struct CheckForUpdate
{
    static constexpr const char *wireName = "checkForUpdate";
    bool triggeredByMenu = false;
    bool silent = false;
    int reason = 0;
    QJsonObject toJson() const
    {
        return {KELVO_LINK_ARG(triggeredByMenu), KELVO_LINK_ARG(silent), KELVO_LINK_ARG(reason)};
    }
    using Reply = NoFields;
};

} // namespace Requests
} // namespace Link
} // namespace Kelvo
