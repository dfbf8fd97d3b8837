#pragma once

#include "link/request_args.h"

namespace Kelvo {
namespace Link {
namespace Requests {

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

// What the media engine does, told to the server so that it journals it.
struct PlaySound
{
    static constexpr const char *wireName = "playSound";
    QString file;
    bool loop = false;
    // Whether the machine could play it.
    bool started = false;
    QJsonObject toJson() const
    {
        return {KELVO_LINK_ARG(file), KELVO_LINK_ARG(loop), KELVO_LINK_ARG(started)};
    }
    using Reply = NoFields;
};

struct StopSound
{
    static constexpr const char *wireName = "stopSound";
    QString file;
    QJsonObject toJson() const { return {KELVO_LINK_ARG(file)}; }
    using Reply = NoFields;
};

struct CallDebugInit
{
    static constexpr const char *wireName = "callDebugInit";
    QJsonObject toJson() const { return {}; }
    using Reply = NoFields;
};

struct SwitchRendering
{
    static constexpr const char *wireName = "switchRendering";
    QJsonObject toJson() const { return {}; }
    using Reply = NoFields;
};

// value: a flag or a number, as the mode is.
struct SetAudioMode
{
    static constexpr const char *wireName = "setAudioMode";
    QString mode;
    QJsonValue value;
    QJsonObject toJson() const { return {KELVO_LINK_ARG(mode), KELVO_LINK_ARG(value)}; }
    using Reply = NoFields;
};

} // namespace Requests
} // namespace Link
} // namespace Kelvo
