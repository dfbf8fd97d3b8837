#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>

namespace Kelvo {
namespace Presence {

// Presence states as the server reports and accepts them. Several states show
// as one availability (for example 9 and 12 both as available); 20 and 23 to
// 30 are the configurable states of the personal assistant.
class KELVO_EXPORT PresenceState : public QObject
{
    Q_OBJECT
public:
    enum IMPState {
        None = 0,
        Pending = 1,
        Offline = 2,
        OfflineManual = 3,
        AwayIdle = 4,
        AwayOnMobile = 5,
        OfflineInCall = 6,
        Away = 7,
        AwayManual = 8,
        AvailableManual = 9,
        OnDeskPhone = 10,
        OnMobile = 11,
        Available = 12,
        BusyManual = 13,
        InMeeting = 14,
        InCalendarMeeting = 15,
        InCall = 16,
        InConference = 17,
        BusyInCall = 18,
        Busy = 19,
        Unavailable = 20,
        DoNotDisturb = 21,
        Hidden = 22,
        BusinessTrip = 23,
        GoneForDay = 24,
        Lunch = 25,
        Meeting = 26,
        OutOfOffice = 27,
        TemporarilyOut = 28,
        Training = 29,
        Vacation = 30,
        // What the client publishes when the user picks "automatic".
        Automatic = 31
    };
    Q_ENUM(IMPState)
};

} // namespace Presence
} // namespace Kelvo
