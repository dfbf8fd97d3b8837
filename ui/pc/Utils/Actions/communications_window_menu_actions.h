#pragma once

#include <QtCore/QMap>
#include <QtCore/QObject>

class QAction;

namespace Utils {
namespace Actions {

// The actions of one communication session's window and menus, by kind; a
// kind without an entry has no action.
class CommunicationsWindowMenuActions : public QObject
{
    Q_OBJECT

public:
    enum ActionType {
        ActionInvalid = -1,
        ActionEndCommunications = 0,
        ActionInviteToMyRoom = 1,
        ActionMuteMic = 2,
        ActionHoldCall = 3,
        ActionTransferCall = 4,
        ActionTransferCallNew = 5,
        ActionAddParticipants = 6,
        ActionAddParticipantsNew = 7,
        ActionCallPark = 8,
        ActionCallRecordSubmenu = 9,
        ActionCallRecordStart = 10,
        ActionCallRecordStop = 11,
        ActionDeleteChatHistory = 12,
        ActionEditRoom = 13,
        ActionJoinRoom = 14,
        ActionInviteToMyRoomOne2OneSession = 15,
        ActionJoinHangout = 16,
        ActionViewProfile = 17,
        ActionAddContact = 18,
        ActionEditProfile = 19,
        ActionOpenTabOrWindow = 20,
        ActionCloseTabOrWindow = 21,
        ActionHideAudioOnlyWindow = 22,
        ActionAlwaysOnTop = 23,
        ActionWebPop = 24
    };
    Q_ENUM(ActionType)

    // parent: the session's UI data.
    explicit CommunicationsWindowMenuActions(QObject *parent);

    // Null for a kind that has no action.
    QAction *getAction(ActionType type) const;

private:
    QMap<ActionType, QAction *> m_Actions;
};

} // namespace Actions
} // namespace Utils
