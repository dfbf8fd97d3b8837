import QtQuick 2.15
import Tarvent.Styles 2.0
import "../Focus"

// A flat button drawn as a link, with a focus frame.
FocusScope {
    id: link

    property alias text: caption.text
    property alias pixelSize: caption.font.pixelSize
    property alias horizontalAlignment: caption.horizontalAlignment
    property int focusMargin: 4
    property bool focusedByMouse: false

    signal clicked

    implicitWidth: caption.implicitWidth + 2 * focusMargin
    implicitHeight: caption.implicitHeight + 2 * focusMargin
    activeFocusOnTab: true

    onActiveFocusChanged: {
        if (!activeFocus)
            focusedByMouse = false;
    }

    Keys.onPressed: {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter
                || event.key === Qt.Key_Space) {
            link.clicked();
            event.accepted = true;
        }
    }

    Accessible.role: Accessible.Link
    Accessible.name: caption.text
    Accessible.onPressAction: link.clicked()

    Text {
        id: caption
        x: link.focusMargin
        y: link.focusMargin
        width: link.width - 2 * link.focusMargin
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        renderType: Style.renderType
        font.family: Style.fontFamily
        font.pixelSize: 10
        font.underline: mouseArea.containsMouse
        color: Style.colors.accentText
    }

    FocusRing {
        anchors.fill: parent
        radius: 4
        visible: link.activeFocus && !link.focusedByMouse
    }

    MouseArea {
        id: mouseArea
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onPressed: link.focusedByMouse = true
        onClicked: {
            link.forceActiveFocus(Qt.MouseFocusReason);
            link.clicked();
        }
    }
}
