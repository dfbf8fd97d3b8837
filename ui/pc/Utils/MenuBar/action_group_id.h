#pragma once

#include <QtCore/QObject>

namespace Utils {
namespace MenuBar {

// Runs of menu rows that a handler creates and refreshes at run time.
class ActionGroupId
{
    Q_GADGET

public:
    enum Value {
        EGroups = 194,
        ECallSettings = 195,
        ECallPullAndPark = 196,
        ECallAsExecutiveAssistant = 197,
        EVoiceMailCommsActions = 198,
        EContactListStyle = 199,
        ECurrentCommunications = 200,
        ETransferToExecutive = 201,
        ETransferToCommunications = 202,
        EConferenceWithCommunications = 203,
        ECommsParticipants = 204,
        EInvalid = 205
    };
    Q_ENUM(Value)
};

} // namespace MenuBar
} // namespace Utils
