import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Controls 2.0
import Tarvent.Styles 2.0
import Tarvent.Utils 2.0

// One chat room: the room picture, its name and its address.
Item {
    id: row

    property string roomName: ""
    property string roomJid: ""
    property bool isSelected: false

    signal selected
    signal contextMenuRequested
    signal activated

    objectName: "chatRoomDelegate"
    height: 48

    Rectangle {
        anchors.fill: parent
        color: row.isSelected ? Style.colors.cellSelectedBackground
                              : Style.colors.hoverBackground
        opacity: row.isSelected ? 1 : mouseArea.containsMouse ? 0.05 : 0
    }

    RoundAvatar {
        id: avatar
        width: 32
        height: 32
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        source: DefaultAvatarUrls.defaultSmallPublicRoomAvatar
    }

    Column {
        anchors.left: avatar.right
        anchors.leftMargin: 10
        anchors.right: parent.right
        anchors.rightMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2

        Text {
            objectName: "roomName"
            width: parent.width
            text: row.roomName
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.family: Style.fontFamily
            font.pixelSize: 14
            color: Style.colors.primaryContentText
            renderType: Style.renderType
        }

        Text {
            width: parent.width
            text: row.roomJid
            textFormat: Text.PlainText
            elide: Text.ElideMiddle
            font.family: Style.fontFamily
            font.pixelSize: 11
            color: Style.colors.secondaryContentText
            renderType: Style.renderType
        }
    }

    MouseArea {
        id: mouseArea
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onClicked: {
            row.selected();
            if (mouse.button === Qt.RightButton)
                row.contextMenuRequested();
        }
        onDoubleClicked: {
            if (mouse.button === Qt.LeftButton)
                row.activated();
        }
    }
}
