/*
 * Numbers the application-wide menu commands so that code and the meta-object system can name
 * them. The values run without gaps from 10000 to 10030, which lets the provider create its
 * actions by counting.
 */
#pragma once

#include <QtCore/QObject>

namespace Providers {

// The application-wide commands, one QAction each in MenuActionProvider.
class MenuActionId
{
    Q_GADGET

public:
    enum Value {
        ActionAbout = 10000,
        ActionPreferences = 10001,
        ActionCallCenterQueues = 10002,
        ActionSettingsIncomingCalls = 10003,
        ActionSettingsOutgoingCalls = 10004,
        ActionOpenApplication = 10005,
        ActionAddContact = 10006,
        ActionCallParkRetrieveSIP = 10007,
        ActionCallParkRetrieveJASK = 10008,
        ActionCallPull = 10009,
        ActionContactSortByFirstName = 10010,
        ActionContactSortByLastName = 10011,
        ActionContactShowOfflineContacts = 10012,
        ActionContactShowProfilePhotos = 10013,
        ActionSignOut = 10014,
        ActionQuit = 10015,
        ActionHelp = 10016,
        ActionUpdateEmergencyAddress = 10017,
        ActionAlwaysOnTop = 10018,
        ActionNewMyRoomInvitation = 10019,
        ActionCopyMeetingLink = 10020,
        ActionEmailMeetingLink = 10021,
        ActionCopyGuestInvitation = 10022,
        ActionEmailGuestInvitation = 10023,
        ActionResetGuestLink = 10024,
        ActionModeratedRoomLockedForGuest = 10025,
        ActionModeratedRoomLockedForAll = 10026,
        ActionModeratedRoomNotLocked = 10027,
        ActionAcceptAllPendingParticipants = 10028,
        ActionDeclineAllPendingParticipants = 10029,
        ActionTestCall = 10030,
        // End marker, not a command: the counting loop stops before it. A new command takes 10031
        // and moves this to 10032; a command placed after it would get no action.
        LastValue = 10031
    };
    Q_ENUM(Value)
};

} // namespace Providers
