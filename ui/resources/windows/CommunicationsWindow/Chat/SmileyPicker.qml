import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Styles 2.0

// A grid of the chat's smileys; choosing one hands its text to the input.
// Each cell is named by the smiley's description (tooltip and accessible name).
Rectangle {
    id: picker

    property alias model: grid.model

    signal picked(string shortcut)

    width: 8 * 30 + 12
    height: Math.min(4, Math.ceil(grid.count / 8)) * 30 + 12
    radius: 6
    // Light, as the chat it covers: every smiley's colours stay readable.
    color: Style.colors.contentBackground
    border.color: Style.colors.separators

    Keys.onEscapePressed: visible = false

    GridView {
        id: grid
        anchors.fill: parent
        anchors.margins: 6
        cellWidth: 30
        cellHeight: 30
        clip: true

        delegate: Rectangle {
            id: cell
            objectName: "smileyCell"
            readonly property string shortcut: String(model.shortcut)
            readonly property string description: model.smileyType !== undefined
                                                  ? QmlHelper.getTranslatedSmileyDescription(
                                                        model.smileyType) + Style.languageChange
                                                  : shortcut
            width: 30
            height: 30
            radius: 4
            color: "transparent"
            Accessible.role: Accessible.Button
            Accessible.name: description

            // The hover colour is a shade: drawn faintly, as on the buttons.
            Rectangle {
                objectName: "smileyCellHover"
                anchors.fill: parent
                radius: parent.radius
                visible: cellArea.containsMouse
                opacity: 0.1
                color: Style.colors.hoverBackground
            }

            Image {
                id: image
                anchors.centerIn: parent
                source: model.image !== undefined ? model.image : ""
                sourceSize.width: 20
                sourceSize.height: 20
            }

            Text {
                anchors.centerIn: parent
                visible: image.status !== Image.Ready
                text: cell.shortcut
                textFormat: Text.PlainText
                font.pixelSize: 11
                color: Style.colors.primaryContentText
            }

            MouseArea {
                id: cellArea
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onEntered: tip.showToolTip(cell.description + "  " + cell.shortcut)
                onExited: tip.hideToolTip()
                onClicked: {
                    tip.hideToolTip();
                    picker.picked(cell.shortcut);
                }
            }
        }
    }

    ToolTip {
        id: tip
    }
}
