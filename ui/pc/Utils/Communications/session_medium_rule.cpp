/*
 * Picks the medium by first match, so the order of the checks matters: a live meeting with video
 * and chat shows the chat until the first remote frame.
 */
#include "session_medium_rule.h"

namespace Utils {
namespace Communications {

CommsUIDefs::CommsUIState SessionMediumRule::defaultState(const Facts &facts)
{
    if (facts.viewingShare)
        return CommsUIDefs::CommsShare;
    if (facts.video && facts.remoteFirstFrame)
        return CommsUIDefs::CommsRemoteVideo;
    if (facts.video && !(facts.liveMeeting && facts.chat))
        return CommsUIDefs::CommsLocalVideo;
    if (facts.chat)
        return CommsUIDefs::CommsChat;
    return CommsUIDefs::CommsNone;
}

} // namespace Communications
} // namespace Utils
