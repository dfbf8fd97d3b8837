import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Controls 2.0
import Tarvent.Styles 2.0

// A colleague asks to join the user's room.
CommunicationNotification {
    id: roomToast

    readonly property var requester: rootWindow.uCaaSMyRoomContact
    readonly property string headerText: qsTr("My Room (%1)").arg(
                                             requester ? requester.name : "")
                                         + rootWindow.languageChangeProperty

    function accept() {
        rootWindow.uCaaSMyRoomNotificationAccepted(requester);
        rootWindow.close();
    }

    objectName: "uCaaSMyRoomNotification"
    Accessible.name: headerText
    onNotificationClicked: accept()
    Component.onCompleted: rootWindow.title = Qt.binding(function () {
        return roomToast.headerText;
    })

    Column {
        anchors.top: parent.top
        anchors.topMargin: 10
        x: roomToast.avatarWidth + roomToast.avatarRightPadding + 10
        width: roomToast.width - x - 30
        spacing: 3

        Text {
            objectName: "header"
            width: parent.width
            text: roomToast.headerText
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.family: Style.fontFamily
            font.pixelSize: roomToast.headerTextSize
            font.weight: Font.Medium
            color: Style.colors.toasterText
        }

        Text {
            width: parent.width
            text: QmlHelper.formatDateTime(new Date())
            textFormat: Text.PlainText
            font.family: Style.fontFamily
            font.pixelSize: roomToast.secondRowTextSize
            color: Style.colors.primaryContentText
        }
    }

    ChatIcon {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 8
        onAccepted: roomToast.accept()
    }
}
