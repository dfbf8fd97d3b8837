#pragma once

#include "Utils/Communications/comms_ui_defs.h"

namespace Utils {
namespace Communications {

// Which medium a communication shows large when nothing else was chosen:
// the first rule that holds.
class SessionMediumRule
{
public:
    struct Facts
    {
        // A share of someone else is being viewed.
        bool viewingShare = false;
        // The call is a video call the user can take part in.
        bool video = false;
        // The remote video drew its first frame.
        bool remoteFirstFrame = false;
        // The session is a live meeting.
        bool liveMeeting = false;
        // The chat part is there and active.
        bool chat = false;
    };

    // A viewed share; the remote video once it has a picture; the own video
    // (not for a live meeting with a chat); the chat; nothing.
    static CommsUIDefs::CommsUIState defaultState(const Facts &facts);
};

} // namespace Communications
} // namespace Utils
