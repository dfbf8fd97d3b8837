import QtQuick 2.15
import Tarvent.Styles 2.0
import "../Focus"

// Small round button that empties a text field.
Rectangle {
    id: button

    property bool useHoverBackground: false
    readonly property color clearButtonColor: mouseArea.containsMouse ? Style.colors.primaryText
                                                                      : Style.colors.dimmedText

    signal clicked(var mouse)

    width: 12
    height: 12
    radius: width / 2
    color: mouseArea.containsMouse ? Style.colors.primaryBackground : "transparent"
    opacity: enabled ? 1 : 0.6
    activeFocusOnTab: true

    Keys.onPressed: {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter
                || event.key === Qt.Key_Space) {
            button.clicked(null);
            event.accepted = true;
        }
    }

    Accessible.role: Accessible.Button

    // A "+" turned by 45 degrees draws the cross.
    Text {
        textFormat: Text.PlainText
        anchors.centerIn: parent
        anchors.horizontalCenterOffset: 0.7
        anchors.verticalCenterOffset: Style.isOsx ? 1 : 0
        text: "+"
        rotation: 45
        font.family: "Arial"
        font.pixelSize: 15
        font.weight: Font.ExtraLight
        color: button.clearButtonColor
        renderType: Style.renderType
    }

    FocusRing {
        anchors.fill: parent
        radius: width / 2
        visible: button.activeFocus
    }

    MouseArea {
        id: mouseArea
        anchors.fill: parent
        hoverEnabled: true
        onClicked: if (button.enabled) button.clicked(mouse)
    }
}
