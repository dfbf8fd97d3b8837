import QtQuick 2.15
import Tarvent.Styles 2.0

// Frame of an in-window dialog with a pointer on its top edge.
Item {
    id: dialog

    default property alias content: contentArea.data
    property real connectorPosition: width / 2
    readonly property int connectorHeight: 6

    ControlStyles {
        id: styles
    }

    Rectangle {
        id: pointer
        width: 8
        height: 8
        rotation: 45
        x: Math.min(dialog.connectorPosition, dialog.width - 12) - width / 2
        y: -height / 2
        color: styles.getColor("DialogHeaderBackground")
    }

    Rectangle {
        anchors.fill: parent
        color: styles.getColor("ContentBackground")
        border.width: 1
        border.color: styles.getColor("Separators")
    }

    Rectangle {
        id: header
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 4
        color: styles.getColor("DialogHeaderBackground")
    }

    Item {
        id: contentArea
        anchors.fill: parent
        anchors.topMargin: header.height
    }
}
