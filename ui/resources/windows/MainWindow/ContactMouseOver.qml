import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Controls 2.0
import Tarvent.Styles 2.0

// The hover card of a contact: picture, name, availability, number, and
// one button per action the contact offers.
Rectangle {
    id: card

    readonly property var contact: rootWindow.contact
    readonly property var presence: contact ? contact.presence : null
    readonly property bool hasActions: !!contact && contact.id !== 0
    readonly property var actionIds: [Action.Call, Action.JaskCall, Action.VideoCall, Action.Chat,
                                      Action.VCardContact]

    function imageOf(id) {
        switch (id) {
        case Action.Call: return "call";
        case Action.JaskCall: return "jaskcall";
        case Action.VideoCall: return "videocall";
        case Action.Chat: return "chat";
        default: return "info";
        }
    }

    function tooltipOf(id) {
        switch (id) {
        case Action.Call: return qsTr("Call");
        case Action.JaskCall: return qsTr("Call from Phone");
        case Action.VideoCall: return qsTr("Video Call");
        case Action.Chat: return qsTr("Chat");
        default: return qsTr("Info");
        }
    }

    width: 240
    height: content.height + 20 + (actionBar.visible ? actionBar.height : 0)
    border.width: 1
    border.color: styles.getColor("Separators")
    color: styles.getColor("ContentBackground")

    ControlStyles {
        id: styles
    }

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        onExited: rootWindow.hideMouseOver()
    }

    RoundAvatar {
        id: avatar
        x: 10
        y: 10
        width: 48
        height: 48
        contactSource: card.contact
    }

    Column {
        id: content
        anchors.left: avatar.right
        anchors.leftMargin: 10
        anchors.right: parent.right
        anchors.rightMargin: 10
        y: 10
        spacing: 3

        Text {
            textFormat: Text.PlainText
            width: parent.width
            text: card.contact && card.contact.name !== "" ? QmlHelper.peerText(card.contact.name)
                                                           : qsTr("Unknown")
            elide: Text.ElideRight
            font.family: styles.fontFamily
            font.pixelSize: 14
            font.weight: Font.Medium
            color: styles.getColor("PrimaryContentText")
            renderType: styles.renderType
        }

        Row {
            visible: typeof presenceHelper !== "undefined" && !!presenceHelper && !!card.presence
            spacing: 5
            Image {
                width: 12
                height: 12
                anchors.verticalCenter: parent.verticalCenter
                sourceSize: Qt.size(12, 12)
                source: card.presence ? QmlHelper.getPresenceIcon(card.presence.internalPresence)
                                      : ""
            }
            Text {
                textFormat: Text.PlainText
                text: card.presence && typeof presenceHelper !== "undefined" && presenceHelper
                      ? presenceHelper.availabilityText(card.presence.internalPresence) : ""
                font.family: styles.fontFamily
                font.pixelSize: 12
                color: styles.getColor("SecondaryContentText")
                renderType: styles.renderType
            }
        }

        Text {
            textFormat: Text.PlainText
            width: parent.width
            visible: text !== "" && card.contact && text !== card.contact.name
                     && !card.contact.isAnonymous
            text: card.contact ? (card.contact.workPhone || card.contact.mobilePhone) : ""
            elide: Text.ElideRight
            font.family: styles.fontFamily
            font.pixelSize: 12
            color: styles.getColor("SecondaryContentText")
            renderType: styles.renderType
        }
    }

    Row {
        id: actionBar
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 1
        anchors.horizontalCenter: parent.horizontalCenter
        height: 36
        visible: card.hasActions

        Repeater {
            model: card.actionIds
            delegate: Item {
                readonly property var action: card.contact ? rootWindow.actionById(modelData)
                                                           : null
                visible: !!action && action.enabled
                width: 36
                height: 36
                Accessible.name: card.tooltipOf(modelData)
                Image {
                    anchors.centerIn: parent
                    width: 20
                    height: 20
                    sourceSize: Qt.size(20, 20)
                    source: styles.brandedImage("windows/MainWindow/ContactMouseOver/"
                                                + card.imageOf(modelData) + "_normal.png")
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: {
                        rootWindow.hideMouseOver();
                        parent.action.trigger();
                    }
                }
            }
        }
    }
}
