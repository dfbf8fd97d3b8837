/*
 * Names the menus by number, registered with Qt so that a value can be turned back into its key.
 */
#pragma once

#include <QtCore/QObject>

namespace Utils {
namespace MenuBar {

// The menus of the menu bars and context menus.
class MenuId
{
    Q_GADGET

public:
    // The values run from 65 to 95 without a gap and begin right after ItemType, which ends at 64,
    // so a number from one is not a key of the other.
    enum Value {
        EFileOrAppName = 65,
        EEdit = 66,
        EContacts = 67,
        ECalls = 68,
        EConversations = 69,
        EView = 70,
        EMeeting = 71,
        EWindow = 72,
        EHelp = 73,
        ECommunication = 74,
        EContact = 75,
        EGroups = 76,
        EExecutiveAssistant = 77,
        EVoiceMail = 78,
        ESharing = 79,
        ETransferTo = 80,
        EConferenceWith = 81,
        EShowOrMarkCalls = 82,
        EShowOrMarkChats = 83,
        EShowOrMarkVoiceMails = 84,
        EProfile = 85,
        EAddToGroup = 86,
        ERemoveFromGroup = 87,
        ECallRecording = 88,
        EMyRoomInvitations = 89,
        EProfilePhoto = 90,
        ECommsParticipant = 91,
        EDefaultCallType = 92,
        ERetrieveParkedCall = 93,
        EAvailability = 94,
        EInvalid = 95
    };
    // QMetaEnum::fromType in enum_to_string.h needs this registration to compile.
    Q_ENUM(Value)
};

} // namespace MenuBar
} // namespace Utils
