import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Controls 2.0
import Tarvent.Styles 2.0

// The own presence at the top of the main window: avatar, name, the My Room
// and new-tab buttons, the availability with its menu, the location and the
// status text. 116 pixels high with presence, 72 without.
Rectangle {
    id: root

    property var currentContact: null
    // The session's context objects; a session without presence has no presence helper.
    readonly property var helper: typeof presenceHelper !== "undefined" ? presenceHelper : null
    readonly property var menus: typeof menuHandler !== "undefined" ? menuHandler : null
    readonly property var presence: currentContact ? currentContact.presence : null
    readonly property var configXml: rootWindow.configXml
    readonly property bool presenceEnabled: !!configXml && configXml.presenceEnabled
    readonly property bool locationShown: presenceEnabled && configXml.locationEnabled
    readonly property bool presenceReady: !!presence && presence.online
                                          && presence.initialPresenceReceived
    readonly property int internalPresence: presence ? presence.internalPresence : 0
    readonly property string expirationText: presenceReady
        ? QmlHelper.formatPresenceExpirationTime(presence.expirationTime) : ""
    readonly property string availabilityLabel: {
        var state = (helper ? helper.availabilityText(internalPresence) : "")
                + rootWindow.languageChangeProperty;
        return expirationText !== "" ? qsTr("%1 until %2").arg(state).arg(expirationText) : state;
    }
    readonly property string locationTime: presence && presence.date ? QmlHelper.formatTime(presence.date) : ""
    readonly property string locationLabel: presence && presence.location !== ""
        ? presence.location
        : (locationTime === "" ? qsTr("Set Location") + rootWindow.languageChangeProperty : "")
    readonly property string newTabTooltip: {
        var chats = !!configXml && configXml.groupMessagingEnabled;
        var rooms = !!configXml && configXml.myRoomEnabled;
        if (chats && rooms)
            return qsTr("Create new chats, contacts, and My Room invites");
        if (chats)
            return qsTr("Create new chats and contacts");
        if (rooms)
            return qsTr("Create new contacts and My Room invites");
        return qsTr("Create new contacts and groups");
    }
    readonly property int pendingGuests: typeof guestHelper !== "undefined" && guestHelper
                                         ? guestHelper.myroomPendingGuestsCount : 0

    // The text and the button it belongs to.
    signal showTooltip(string text, Item source)
    signal hideTooltip()

    function openAvatarDialog() {
        if (root.presenceReady && rootWindow.xmppConnected && root.helper)
            root.helper.chooseAvatar();
    }

    function openAvailabilityMenu() {
        if (!helper)
            return;
        var point = availabilityRow.mapToItem(null, 0, availabilityRow.height);
        rootWindow.openMenu(null, point, false, helper.menuModel);
    }

    function openLocation() {
        if (rootWindow.xmppConnected && helper)
            helper.showLocationPublish();
    }

    // Text and buttons over the header's background.
    readonly property color foreground: "white"
    readonly property color buttonBackground: Qt.rgba(1, 1, 1, 0.18)
    readonly property color buttonHover: Qt.rgba(1, 1, 1, 0.3)

    // The status editor, taller while it edits, pushes what is below the
    // header down instead of covering the avatar and the presence lines.
    readonly property int editingExtraHeight: statusEdit.visible && statusEdit.editing
                                              ? statusEdit.implicitHeight - statusEdit.lineHeight
                                              : 0

    height: (presenceEnabled ? 116 : 72) + editingExtraHeight
    color: Style.colors.primaryBackground

    Connections {
        target: rootWindow
        function onChangeAvatar() { root.openAvatarDialog(); }
    }

    // Avatar: a white circle around the round picture.
    Rectangle {
        id: avatarFrame
        objectName: "avatar"
        anchors.left: parent.left
        anchors.leftMargin: 14
        anchors.top: parent.top
        anchors.topMargin: root.presenceEnabled ? 14 : (root.height - height) / 2
        width: 52
        height: 52
        radius: 26
        color: "white"
        activeFocusOnTab: true
        Accessible.role: Accessible.Button
        Accessible.name: qsTr("Change your picture")

        Keys.onReturnPressed: root.openAvatarDialog()
        Keys.onEnterPressed: root.openAvatarDialog()
        Keys.onSpacePressed: root.openAvatarDialog()

        RoundAvatar {
            anchors.centerIn: parent
            width: 48
            height: 48
            contactSource: root.currentContact
        }

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.LeftButton | Qt.RightButton
            onDoubleClicked: root.openAvatarDialog()
            onClicked: {
                if (mouse.button === Qt.RightButton && rootWindow.xmppConnected && root.menus)
                    root.menus.showOwnContactMenu(false);
            }
        }

        DropArea {
            anchors.fill: parent
            keys: ["text/uri-list"]
            enabled: root.presenceReady
            onDropped: {
                if (drop.hasUrls && drop.urls.length > 0)
                    root.helper.setAvatarFromUrl(drop.urls[0]);
            }
        }
    }

    // The name, with the My Room and new-tab buttons at its right.
    TextLabel {
        id: nameLabel
        objectName: "ownName"
        anchors.left: avatarFrame.right
        anchors.leftMargin: 12
        anchors.right: buttons.left
        anchors.rightMargin: 8
        anchors.top: root.presenceEnabled ? avatarFrame.top : undefined
        anchors.verticalCenter: root.presenceEnabled ? undefined : root.verticalCenter
        text: root.currentContact ? root.currentContact.name : ""
        elide: Text.ElideRight
        font.pixelSize: 17
        font.weight: Font.Medium
        color: root.foreground
        activeFocusOnTab: true
        onEnterPressed: rootWindow.showOwnContactCard()

        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: rootWindow.showOwnContactCard()
        }
    }

    Row {
        id: buttons
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: nameLabel.verticalCenter
        spacing: 8

        MyRoomButton {
            id: myRoomButton
            objectName: "myRoomButton"
            contact: root.currentContact
            onShowTooltip: root.showTooltip(text, myRoomButton)
            onHideTooltip: root.hideTooltip()

            Rectangle {
                objectName: "guestBadge"
                visible: root.pendingGuests > 0
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.rightMargin: -6
                anchors.topMargin: -5
                height: 14
                width: Math.max(14, badgeText.implicitWidth + 6)
                radius: 7
                color: Style.colors.badgeBackground

                Text {
                    id: badgeText
                    objectName: "guestBadgeText"
                    textFormat: Text.PlainText
                    anchors.centerIn: parent
                    text: root.pendingGuests >= 100 ? "99+" : String(root.pendingGuests)
                    font.pixelSize: 9
                    color: Style.colors.badgeText
                }
            }
        }

        Rectangle {
            id: newTabButton
            objectName: "newTabButton"
            width: 28
            height: 28
            radius: 14
            color: newTabMouse.containsMouse ? root.buttonHover : root.buttonBackground
            enabled: !root.configXml || !root.configXml.xmppEnabled || rootWindow.xmppConnected
            opacity: enabled ? 1 : 0.5
            Accessible.role: Accessible.Button
            Accessible.name: root.newTabTooltip

            Text {
                textFormat: Text.PlainText
                anchors.centerIn: parent
                text: "+"
                font.pixelSize: 20
                color: "white"
            }

            MouseArea {
                id: newTabMouse
                anchors.fill: parent
                hoverEnabled: true
                acceptedButtons: Qt.LeftButton | Qt.RightButton
                onEntered: root.showTooltip(root.newTabTooltip, newTabButton)
                onExited: root.hideTooltip()
                onClicked: {
                    if (mouse.button === Qt.RightButton) {
                        if (root.menus)
                            root.menus.showNewTabButtonMenu();
                    }
                    else {
                        rootWindow.openNewTab();
                    }
                }
            }
        }
    }

    // Availability: icon, text and the arrow of its menu.
    Item {
        id: availabilityRow
        objectName: "availabilityRow"
        visible: root.presenceEnabled
        anchors.left: nameLabel.left
        anchors.top: nameLabel.bottom
        anchors.topMargin: 3
        width: Math.min(availabilityContent.implicitWidth, root.width - x - 12)
        height: 18
        activeFocusOnTab: true
        Accessible.role: Accessible.Button
        Accessible.name: qsTr("%1. Click to modify.").arg(root.availabilityLabel)

        Keys.onReturnPressed: root.openAvailabilityMenu()
        Keys.onEnterPressed: root.openAvailabilityMenu()
        Keys.onSpacePressed: root.openAvailabilityMenu()

        Row {
            id: availabilityContent
            anchors.verticalCenter: parent.verticalCenter
            spacing: 5

            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 14
                height: 14
                radius: 7
                color: "white"

                Image {
                    anchors.centerIn: parent
                    width: 12
                    height: 12
                    sourceSize: Qt.size(width, height)
                    source: QmlHelper.getPresenceIcon(root.internalPresence, true)
                }
            }

            TextLabel {
                id: availabilityText
                objectName: "availabilityText"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, root.width - availabilityRow.x - 50)
                elide: Text.ElideRight
                text: root.availabilityLabel
                font.pixelSize: 12
                color: root.foreground
            }

            Text {
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
                text: "\u25BE"
                font.pixelSize: 12
                color: root.foreground
            }
        }

        MouseArea {
            objectName: "availabilityMouse"
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: root.openAvailabilityMenu()
            onEntered: {
                if (!rootWindow.xmppConnected && !rootWindow.offlineMode)
                    root.showTooltip(qsTr("Availability disabled due to connectivity issues"),
                                     availabilityRow);
            }
            onExited: root.hideTooltip()
        }
    }

    // Location: the place and its local time.
    Item {
        id: locationRow
        objectName: "locationRow"
        visible: root.locationShown
        anchors.left: nameLabel.left
        anchors.top: availabilityRow.bottom
        anchors.topMargin: 2
        width: root.width - x - 12
        height: 16
        activeFocusOnTab: true
        Accessible.role: Accessible.Button
        Accessible.name: root.presence && root.presence.location !== ""
            ? qsTr("%1 %2. Click to modify.").arg(root.presence.location).arg(root.locationTime)
            : qsTr("Set location by clicking here")

        Keys.onReturnPressed: root.openLocation()
        Keys.onEnterPressed: root.openLocation()
        Keys.onSpacePressed: root.openLocation()

        Row {
            anchors.verticalCenter: parent.verticalCenter
            spacing: 5

            // A location pin: a ring over a point.
            Item {
                anchors.verticalCenter: parent.verticalCenter
                width: 10
                height: 12

                Rectangle {
                    width: 8
                    height: 8
                    x: 1
                    radius: 4
                    color: "transparent"
                    border.color: root.foreground
                    border.width: 2
                }

                Rectangle {
                    x: 4
                    y: 8
                    width: 2
                    height: 4
                    color: root.foreground
                }
            }

            TextLabel {
                objectName: "locationText"
                anchors.verticalCenter: parent.verticalCenter
                text: root.locationLabel
                elide: Text.ElideRight
                font.pixelSize: 11
                color: root.foreground
            }

            TextLabel {
                objectName: "locationTime"
                anchors.verticalCenter: parent.verticalCenter
                text: root.locationTime
                font.pixelSize: 11
                color: root.foreground
                opacity: 0.8
            }
        }

        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            enabled: root.locationShown && root.presenceReady
            onClicked: root.openLocation()
        }
    }

    PresenceFreeTextEdit {
        id: statusEdit
        objectName: "statusText"
        visible: root.presenceEnabled
        enabled: root.presenceReady
        anchors.left: avatarFrame.left
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 8
        z: 1
        maxMessageLength: 160
        placeHolderText: qsTr("What's on your mind?") + rootWindow.languageChangeProperty
        text: root.presence ? root.presence.statusText : ""
        actionsHandler: rootWindow.textFieldActionsHandler
        onEditingFinished: {
            if (root.presence)
                root.presence.statusText = text;
        }
    }
}
