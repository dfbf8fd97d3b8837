import QtQuick 2.15
import QtGraphicalEffects 1.15
import Tarvent 2.0
import Tarvent.Styles 2.0

// Frame of an in-window dialog with a pointer on its top edge.
Item {
    id: dialog

    default property alias content: contentArea.data
    property real connectorPosition: width / 2
    readonly property int connectorHeight: 6
    // The software renderer draws a frame instead of a rounded shadowed box.
    readonly property bool flat: AppInfo.is2dRendererEnabled

    Rectangle {
        id: pointer
        width: 8
        height: 8
        rotation: 45
        x: Math.min(dialog.connectorPosition, dialog.width - 12) - width / 2
        y: -height / 2
        color: Style.colors.dialogHeaderBackground
    }

    DropShadow {
        anchors.fill: background
        visible: !dialog.flat
        source: background
        horizontalOffset: 0
        verticalOffset: 6
        radius: 12
        samples: 24
        color: "#1D000000"
    }

    Rectangle {
        id: background
        anchors.fill: parent
        radius: dialog.flat ? 0 : 4
        clip: !dialog.flat
        color: Style.colors.contentBackground
        border.width: dialog.flat ? 1 : 0
        border.color: Style.colors.separators
    }

    Rectangle {
        id: header
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: 4
        color: Style.colors.dialogHeaderBackground
    }

    Item {
        id: contentArea
        anchors.fill: parent
        anchors.topMargin: header.height
    }
}
