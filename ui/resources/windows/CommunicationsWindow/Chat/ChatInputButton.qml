import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Styles 2.0

// A small icon button beside the chat input, with its tooltip.
Rectangle {
    id: button

    property alias source: icon.source
    property string toolTip

    signal clicked

    width: 28
    height: 28
    radius: 4
    color: "transparent"
    Accessible.role: Accessible.Button
    Accessible.name: toolTip

    // The hover colour is a shade: drawn faintly, as on the other buttons.
    Rectangle {
        objectName: "chatInputButtonHover"
        anchors.fill: parent
        radius: parent.radius
        visible: area.containsMouse
        opacity: 0.1
        color: Style.colors.hoverBackground
    }

    Image {
        id: icon
        anchors.centerIn: parent
        sourceSize.width: 20
        sourceSize.height: 20
    }

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onEntered: tip.showToolTip(button.toolTip)
        onExited: tip.hideToolTip()
        onClicked: {
            tip.hideToolTip();
            button.clicked();
        }
    }

    ToolTip {
        id: tip
    }
}
