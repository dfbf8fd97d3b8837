import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Controls 2.0
import Tarvent.Styles 2.0
import Tarvent.Utils 2.0

// The frame every toast shares: background, avatar, the ignore button at the
// top right and one tooltip.
Rectangle {
    id: toast

    readonly property var session: isUCaaSMyRoomNotification
                                   ? null
                                   : (rootWindow.session ? rootWindow.session : rootView.session)
    readonly property int headerTextSize: 15
    readonly property int secondRowTextSize: 12
    readonly property int avatarRightPadding: 10
    readonly property int avatarWidth: 80
    property int avatarOffset: 0
    readonly property bool isUCaaSMyRoomNotification:
        rootView.type === CommsNotification.UCaaSMyRoomNotification
    readonly property var contact: session ? session.contact : null
    readonly property bool hasPresence: !!contact && !!contact.presence
    readonly property bool isGuest: rootView.type === CommsNotification.GuestNotification
    // A group session without a contact of its own shows the group picture.
    readonly property bool groupPicture: !isGuest && !hasPresence && !isUCaaSMyRoomNotification
                                         && !!session && !!session.isGroup && !session.isMyRoom
    property alias avatarImage: avatar
    property alias ignoreButtonId: ignoreButton

    signal notificationClicked

    function showTooltip(text) {
        tooltipText.text = text;
        tooltip.visible = text !== "";
    }

    function hideTooltip() {
        tooltip.visible = false;
    }

    function ignore() {
        switch (rootView.type) {
        case CommsNotification.CallNotification:
            commsSessionUiData.callNotificationIgnored();
            break;
        case CommsNotification.ChatNotification:
        case CommsNotification.FiletransferNotification:
        case CommsNotification.ShareNotification:
            commsSessionUiData.chatNotificationIgnored();
            break;
        default:
            rootWindow.close();
        }
    }

    implicitWidth: 350
    implicitHeight: 100
    color: Style.colors.toasterBackground
    border.color: Style.colors.separators
    border.width: 2

    MouseArea {
        anchors.fill: parent
        enabled: rootView.type !== CommsNotification.CallNotification && !toast.isGuest
        onClicked: toast.notificationClicked()
    }

    Rectangle {
        id: avatarFrame
        x: 10
        width: 76
        height: 76
        radius: 38
        anchors.verticalCenter: parent.verticalCenter
        anchors.verticalCenterOffset: toast.avatarOffset
        color: "white"

        RoundAvatar {
            id: avatar
            width: 72
            height: 72
            anchors.centerIn: parent
            contactSource: toast.isGuest || toast.groupPicture
                           ? null
                           : toast.isUCaaSMyRoomNotification ? rootWindow.uCaaSMyRoomContact
                                                             : toast.contact
            source: toast.groupPicture ? DefaultAvatarUrls.defaultGroupAvatar
                                       : DefaultAvatarUrls.defaultAvatar
        }
    }

    Rectangle {
        id: ignoreButton
        objectName: "ignoreButton"
        width: 12
        height: 12
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 5
        color: "transparent"
        border.width: activeFocus ? 1 : 0
        border.color: Style.colors.focusRing
        activeFocusOnTab: true
        Accessible.role: Accessible.Button
        Accessible.name: qsTr("Ignore") + rootWindow.languageChangeProperty
        Keys.onReturnPressed: toast.ignore()
        Keys.onEnterPressed: toast.ignore()

        Text {
            anchors.centerIn: parent
            text: "\u00d7"
            textFormat: Text.PlainText
            font.pixelSize: 14
            color: Style.colors.toasterText
        }

        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            onEntered: toast.showTooltip(qsTr("Ignore") + rootWindow.languageChangeProperty)
            onExited: toast.hideTooltip()
            onClicked: toast.ignore()
        }
    }

    Rectangle {
        id: tooltip
        z: 10
        visible: false
        width: tooltipText.implicitWidth + 8
        height: tooltipText.implicitHeight + 4
        anchors.top: ignoreButton.bottom
        anchors.right: parent.right
        anchors.margins: 4
        color: Style.colors.contentBackground
        border.color: Style.colors.separators

        Text {
            id: tooltipText
            anchors.centerIn: parent
            textFormat: Text.PlainText
            font.pixelSize: 11
            color: Style.colors.primaryContentText
        }
    }
}
