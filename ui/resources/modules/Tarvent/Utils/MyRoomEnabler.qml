import QtQuick 2.15

// Decides whether the My Room entries of the main window are usable.
Item {
    visible: false

    // Set by the main window from its connection and room state.
    property bool xmppConnected: false
    property bool myRoomReady: false
    property bool crossLaunchMeetingEnabled: false

    readonly property bool myRoomEnabled: xmppConnected && myRoomReady
    readonly property bool openMyRoomEnabled: myRoomEnabled || crossLaunchMeetingEnabled
}
