import QtQuick 2.15
import Tarvent 2.0

// Decides whether the My Room entries of the main window are usable and votes
// on them through the window's menu-bar handler.
Item {
    id: enabler

    visible: false

    readonly property var hostWindow: typeof rootWindow !== "undefined" ? rootWindow : null
    readonly property var handler: typeof menuBarHandler !== "undefined" ? menuBarHandler : null
    readonly property bool myRoomEnabled: !!hostWindow && !!hostWindow.xmppConnected
                                          && !!hostWindow.myRoomReady
    // Set by the main window while the own contact may start meetings of
    // its own and the network is there.
    property bool crossLaunchMeetingEnabled: false

    readonly property var votes: [
        { row: MenuBarActionId.EOpenMyRoom, property: "enabled",
          value: () => myRoomEnabled || crossLaunchMeetingEnabled },
        { row: MenuActionId.ActionCopyMeetingLink, property: "visible",
          value: () => crossLaunchMeetingEnabled },
        { row: MenuActionId.ActionEmailMeetingLink, property: "visible",
          value: () => crossLaunchMeetingEnabled },
        { row: Action.InviteToMyRoom, property: "visible", value: () => !crossLaunchMeetingEnabled }
    ]

    MenuVotes {
        handler: enabler.handler
        owner: enabler
        table: enabler.votes
    }
}
