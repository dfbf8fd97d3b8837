import QtQuick 2.15
import Tarvent.Controls 2.0
import Tarvent.Styles 2.0

// The users who ask to see the signed-in user's availability.
Rectangle {
    id: root

    readonly property int infoTopMargin: 3
    readonly property int infoHeight: 26
    readonly property int listTopMargin: 4
    readonly property int listBottomMargin: 3

    implicitWidth: 475
    implicitHeight: 86
    color: Style.colors.contentBackground

    Component.onCompleted: {
        rootWindow.itemHeight = 50;
        rootWindow.heightExtraSpacing = infoTopMargin + infoHeight + listTopMargin
                + listBottomMargin;
    }

    TextLabel {
        id: info
        objectName: "info"
        anchors.top: parent.top
        anchors.topMargin: root.infoTopMargin
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        height: root.infoHeight
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.WordWrap
        font.pixelSize: 12
        color: Style.colors.primaryContentText
        text: (list.count > 1
               ? qsTr("The following users want to share availability information with you:")
               : qsTr("The following user wants to share availability information with you:"))
              + Style.languageChange
    }

    ListView {
        id: list
        objectName: "requests"
        anchors.top: info.bottom
        anchors.topMargin: root.listTopMargin
        anchors.bottom: parent.bottom
        anchors.bottomMargin: root.listBottomMargin
        anchors.left: parent.left
        anchors.right: parent.right
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: rootWindow.model
        delegate: PresenceRequestItem {
            width: list.width
            height: rootWindow.itemHeight
            contact: rootWindow.contactAt(index)
        }
    }

    ScrollBar {
        anchors.top: list.top
        anchors.bottom: list.bottom
        anchors.right: parent.right
        width: 10
        flickableArea: list
    }
}
