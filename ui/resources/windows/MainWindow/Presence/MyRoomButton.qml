import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Utils 2.0

// The round My Room button of the own-presence header: a left click starts
// the own room (or the personal room of the external meeting platform), a
// right click opens the My Room menu, and a contact dropped on it is invited.
Item {
    id: root

    property var contact: null
    readonly property var configXml: rootWindow.configXml
    readonly property bool crossLaunchContact: !!configXml && configXml.crossLaunchRoomEnabled
                                               && !!contact && !!contact.useVyzioMeetingPlatform
                                               && !!contact.vyzioMyPersonalRoomUrl
    readonly property int pendingGuests: typeof guestHelper !== "undefined" && guestHelper
                                         ? guestHelper.myroomPendingGuestsCount : 0
    readonly property string description: {
        if (crossLaunchContact)
            return qsTr("Join My Personal Room");
        if (pendingGuests > 0)
            return pendingGuests + (pendingGuests === 1 ? qsTr(" Pending Request to Join")
                                                        : qsTr(" Pending Requests to Join"));
        return rootWindow.myRoomReady ? rootWindow.getMyRoomToolTip() : "";
    }

    signal showTooltip(string text)
    signal hideTooltip()

    width: 28
    height: 28
    visible: !!configXml && (configXml.myRoomEnabled || configXml.crossLaunchRoomEnabled)
    enabled: enabler.myRoomEnabled || enabler.crossLaunchMeetingEnabled

    Accessible.role: Accessible.Button
    Accessible.name: description

    MyRoomEnabler {
        id: enabler
        crossLaunchMeetingEnabled: root.crossLaunchContact && AppInfo.networkAvailable
    }

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: mouse.containsMouse ? Qt.rgba(1, 1, 1, 0.3) : Qt.rgba(1, 1, 1, 0.18)
        opacity: root.enabled ? 1 : 0.5

        // A camera: a body and its lens.
        Rectangle {
            x: 7
            y: 10
            width: 10
            height: 8
            radius: 2
            color: "white"
        }

        Rectangle {
            x: 18
            y: 11
            width: 4
            height: 6
            color: "white"
        }
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onEntered: {
            if (!root.crossLaunchContact && root.description !== "")
                root.showTooltip(root.description.split("\n")[0]);
        }
        onExited: root.hideTooltip()
        onClicked: {
            if (mouse.button === Qt.RightButton)
                menuHandler.showMyRoomMenu(true);
            else if (root.crossLaunchContact)
                rootWindow.crossLaunchRoom();
            else
                rootWindow.startMyRoom("");
        }
    }

    DropArea {
        anchors.fill: parent
        keys: ["application/nimbra.contact"]
        enabled: root.enabled && !root.crossLaunchContact
        onDropped: rootWindow.startMyRoom(drop.getDataAsString("application/nimbra.contact"))
    }
}
