#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>

namespace Kelvo {
namespace Controllers {

// The user's admission to a moderated My Room meeting.
class KELVO_EXPORT RoomApprovalState : public QObject
{
    Q_OBJECT
public:
    enum State {
        Unknown = 0,
        AskForApproval = 1,
        WaitingForApproval = 2,
        Rejected = 3,
        TimedOut = 4,
        Approved = 5,
        Connected = 6,
        // The moderator removed the user or closed the room.
        Closed = 7
    };
    Q_ENUM(State)
};

} // namespace Controllers
} // namespace Kelvo
