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
    // The actions the shown contact offers, read again for every contact:
    // the bar and its buttons follow this one list, so a card shown for
    // another participant never keeps the last one's buttons or an empty bar.
    readonly property var offeredIds: hasActions ? actionIds.filter(function(id) {
        var action = rootWindow.actionById(id);
        return !!action && action.enabled;
    }) : []
    readonly property bool hasButtons: offeredIds.length > 0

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

    // Extended details widen the card to their longest line.
    width: rootWindow.isExtended ? Math.max(240, content.x + addressMetrics.advanceWidth + 10)
                                 : 240
    // The picture is taller than a card with only a name.
    height: Math.max(content.height, avatar.height) + 20 + (actionBar.visible ? actionBar.height : 0)
    border.width: 1
    border.color: Style.colors.separators
    color: Style.colors.contentBackground

    ToolTip {
        id: tip
    }

    TextMetrics {
        id: addressMetrics
        font.family: Style.fontFamily
        font.pixelSize: 12
        text: card.contact ? card.contact.jid : ""
    }

    MouseArea {
        anchors.fill: parent
        hoverEnabled: true
        onExited: rootWindow.hideMouseOver()
    }

    RoundAvatar {
        id: avatar
        objectName: "hoverAvatar"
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
            font.family: Style.fontFamily
            font.pixelSize: 14
            font.weight: Font.Medium
            color: Style.colors.primaryContentText
            renderType: Style.renderType
        }

        Row {
            visible: !!presenceHelper && !!card.presence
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
                text: card.presence && presenceHelper
                      ? presenceHelper.availabilityText(card.presence.internalPresence) : ""
                font.family: Style.fontFamily
                font.pixelSize: 12
                color: Style.colors.secondaryContentText
                renderType: Style.renderType
            }
        }

        Text {
            objectName: "presenceUntil"
            visible: text !== ""
            textFormat: Text.PlainText
            text: card.presence && !isNaN(card.presence.expirationTime)
                  ? qsTr("until %1").arg(
                        QmlHelper.formatPresenceExpirationTime(card.presence.expirationTime))
                  : ""
            font.family: Style.fontFamily
            font.pixelSize: 11
            color: Style.colors.secondaryContentText
            renderType: Style.renderType
        }

        Text {
            objectName: "locationAndTime"
            readonly property bool hasTime: !!card.presence && !isNaN(card.presence.date)
            readonly property string time: hasTime ? QmlHelper.formatTime(card.presence.date) : ""
            visible: text !== ""
            textFormat: Text.PlainText
            width: parent.width
            text: card.presence && card.presence.location !== ""
                  ? card.presence.location + (hasTime ? " " + time : "") : time
            elide: Text.ElideRight
            font.family: Style.fontFamily
            font.pixelSize: 12
            color: Style.colors.secondaryContentText
            renderType: Style.renderType
        }

        Text {
            objectName: "statusText"
            visible: text !== ""
            textFormat: Text.PlainText
            width: parent.width
            text: card.presence ? card.presence.statusText : ""
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font.family: Style.fontFamily
            font.pixelSize: 12
            font.italic: true
            color: Style.colors.secondaryContentText
            renderType: Style.renderType
        }

        Repeater {
            // Number, title and department, each shown when it says something.
            model: [
                { name: "callNumber",
                  text: card.contact && card.contact.callAddress !== ""
                        && card.contact.callAddress !== card.contact.name
                        && !card.contact.isAnonymous
                        ? qsTr("%1%2").arg(QmlHelper.getCallNumberPrefix(card.contact))
                                       .arg(card.contact.callAddress) : "" },
                { name: "title", text: card.contact ? card.contact.title : "" },
                { name: "department", text: card.contact ? card.contact.department : "" },
                { name: "chatAddress",
                  text: card.contact && rootWindow.isExtended ? card.contact.jid : "" }
            ]
            delegate: Text {
                objectName: modelData.name
                visible: text !== ""
                textFormat: Text.PlainText
                width: content.width
                text: modelData.text
                elide: Text.ElideRight
                font.family: Style.fontFamily
                font.pixelSize: 12
                color: Style.colors.secondaryContentText
                renderType: Style.renderType
            }
        }
    }

    // The contact's own room, when the contact offers one.
    Item {
        id: myRoomButton
        objectName: "myRoomButton"
        readonly property var action: card.hasActions ? rootWindow.actionById(Action.JoinRoom)
                                                      : null
        visible: !!action
        enabled: visible && action.enabled
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 4
        width: 28
        height: 28
        Accessible.name: qsTr("My Room")
        Image {
            anchors.centerIn: parent
            width: 20
            height: 20
            sourceSize: Qt.size(20, 20)
            opacity: myRoomButton.enabled ? 1 : 0.4
            source: Style.brandedImage("windows/MainWindow/ContactMouseOver/joinroom_normal.png")
        }
        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            onEntered: tip.showToolTip(qsTr("My Room"))
            onExited: tip.hideToolTip()
            onClicked: {
                rootWindow.hideMouseOver();
                myRoomButton.action.trigger();
            }
        }
    }

    // The action icons are drawn for the brand's header colour.
    Rectangle {
        anchors.fill: actionBar
        anchors.leftMargin: -actionBar.x + 1
        anchors.rightMargin: -(card.width - actionBar.x - actionBar.width) + 1
        visible: actionBar.visible
        color: Style.colors.primaryBackground
    }

    Row {
        id: actionBar
        objectName: "hoverActionBar"
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 1
        anchors.horizontalCenter: parent.horizontalCenter
        height: 36
        visible: card.hasButtons

        Repeater {
            model: card.actionIds
            delegate: Item {
                objectName: "hoverAction_" + modelData
                readonly property var action: card.contact ? rootWindow.actionById(modelData)
                                                           : null
                visible: card.offeredIds.indexOf(modelData) >= 0
                width: 36
                height: 36
                Accessible.name: card.tooltipOf(modelData)
                Image {
                    anchors.centerIn: parent
                    width: 20
                    height: 20
                    sourceSize: Qt.size(20, 20)
                    source: Style.brandedImage("windows/MainWindow/ContactMouseOver/"
                                                + card.imageOf(modelData) + "_normal.png")
                }
                MouseArea {
                    anchors.fill: parent
                    hoverEnabled: true
                    onEntered: tip.showToolTip(card.tooltipOf(modelData))
                    onExited: tip.hideToolTip()
                    onClicked: {
                        rootWindow.hideMouseOver();
                        parent.action.trigger();
                    }
                }
            }
        }
    }
}
