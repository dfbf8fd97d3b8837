import QtQuick 2.15
import Tarvent.Controls 2.0
import Tarvent.Styles 2.0

// One chat message in its bubble: the user's own on the right, the peers' on
// the left. A group of messages from one sender on one day shows the avatar
// and the name on its first row and the time on its last; the bubble's
// corners follow its place in the group. The body is the model's rich text,
// in which peer text is already escaped.
Item {
    id: row
    objectName: "chatMessageRow"

    readonly property bool outgoing: model.direction === 0
    readonly property bool firstOfGroup: model.isFirstMessage !== false
    readonly property bool lastOfGroup: model.isLastMessage !== false
    readonly property int avatarSize: 32
    readonly property int sideRoom: avatarSize + 16

    // For the conversation's selection.
    readonly property alias textItem: body
    readonly property string rowSender: model.sender !== undefined ? String(model.sender) : ""
    readonly property var rowTimestamp: model.timestamp
    // The locale's short time, without seconds.
    readonly property string timeFormat: Qt.locale().timeFormat(Locale.ShortFormat)
                                         .replace(/[:.]ss/, "").replace(/ t$/, "")

    implicitHeight: column.height + (lastOfGroup ? 10 : 2)

    // A message has no control of its own: every click goes to the text.
    function clickAt(x, y) {
        return false;
    }

    RoundAvatar {
        id: avatar
        objectName: "chatAvatar"
        x: 12
        y: nameLabel.height + 2
        width: row.avatarSize
        height: row.avatarSize
        visible: !row.outgoing && row.firstOfGroup
        contactSource: model.contact !== undefined ? model.contact : null
    }

    Column {
        id: column
        readonly property real maxBubbleWidth: Math.max(80, row.width * 0.72 - row.sideRoom)
        anchors.right: row.outgoing ? parent.right : undefined
        anchors.rightMargin: 14
        x: row.outgoing ? 0 : row.sideRoom + 4
        width: Math.max(bubble.width, timeLabel.visible ? timeLabel.implicitWidth : 0)
        spacing: 2

        Text {
            id: nameLabel
            objectName: "chatSenderName"
            visible: !row.outgoing && row.firstOfGroup && text !== ""
            height: visible ? implicitHeight : 0
            text: row.rowSender
            textFormat: Text.PlainText
            elide: Text.ElideRight
            width: Math.min(implicitWidth, column.maxBubbleWidth)
            font.family: Style.fontFamily
            font.pixelSize: 11
            font.bold: true
            color: Style.colors.secondaryContentText
            renderType: Style.renderType
        }

        Rectangle {
            id: bubble
            objectName: "chatBubble"
            anchors.right: row.outgoing ? parent.right : undefined
            width: Math.min(column.maxBubbleWidth, Math.ceil(body.implicitWidth) + 24)
            height: body.height + 14
            radius: 12
            color: row.outgoing ? Style.colors.primaryButton : Style.colors.cellSelectedBackground

            // Square corners toward the neighbours of the group.
            Rectangle {
                visible: !row.firstOfGroup
                width: parent.radius
                height: parent.radius
                color: parent.color
                anchors.top: parent.top
                anchors.left: row.outgoing ? undefined : parent.left
                anchors.right: row.outgoing ? parent.right : undefined
            }
            Rectangle {
                visible: !row.lastOfGroup
                width: parent.radius
                height: parent.radius
                color: parent.color
                anchors.bottom: parent.bottom
                anchors.left: row.outgoing ? undefined : parent.left
                anchors.right: row.outgoing ? parent.right : undefined
            }

            TextEdit {
                id: body
                objectName: "chatMessageText"
                x: 12
                y: 7
                width: bubble.width - 24
                readOnly: true
                selectByMouse: false
                persistentSelection: true
                activeFocusOnPress: false
                textFormat: TextEdit.RichText
                wrapMode: TextEdit.Wrap
                text: model.display !== undefined ? String(model.display) : ""
                font.family: Style.fontFamily
                font.pixelSize: 13
                color: row.outgoing ? Style.colors.primaryButtonReverse
                                    : Style.colors.primaryContentText
                // Own bubbles have the highlight's colour: their selection is inverted.
                selectionColor: row.outgoing ? Style.colors.primaryButtonReverse
                                             : Style.colors.highlightBackground
                selectedTextColor: row.outgoing ? Style.colors.primaryButton
                                                : Style.colors.highlightText
                renderType: Style.renderType
            }
        }

        Text {
            id: timeLabel
            objectName: "chatMessageTime"
            anchors.right: row.outgoing ? parent.right : undefined
            visible: row.lastOfGroup && text !== ""
            height: visible ? implicitHeight : 0
            text: row.rowTimestamp ? Qt.formatTime(row.rowTimestamp, row.timeFormat) : ""
            textFormat: Text.PlainText
            font.family: Style.fontFamily
            font.pixelSize: 10
            color: Style.colors.dimmedText
            renderType: Style.renderType
        }
    }
}
