import QtQuick 2.15
import Tarvent.Styles 2.0

// A grid of the chat's smileys; choosing one hands its text to the input.
Rectangle {
    id: picker

    property alias model: grid.model

    signal picked(string shortcut)

    width: 8 * 30 + 12
    height: Math.min(4, Math.ceil(grid.count / 8)) * 30 + 12
    radius: 6
    color: styles.getColor("PrimaryBackground")
    border.color: styles.getColor("Separators")

    ControlStyles {
        id: styles
    }

    GridView {
        id: grid
        anchors.fill: parent
        anchors.margins: 6
        cellWidth: 30
        cellHeight: 30
        clip: true

        delegate: Rectangle {
            objectName: "smileyCell"
            readonly property string shortcut: model.shortcut !== undefined ? String(model.shortcut)
                                                                             : String(model.display)
            width: 30
            height: 30
            radius: 4
            color: cellArea.containsMouse ? styles.getColor("HoverBackground") : "transparent"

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
                text: parent.shortcut
                textFormat: Text.PlainText
                font.pixelSize: 11
                color: styles.getColor("PrimaryContentText")
            }

            MouseArea {
                id: cellArea
                anchors.fill: parent
                hoverEnabled: true
                onClicked: picker.picked(parent.shortcut)
            }
        }
    }
}
