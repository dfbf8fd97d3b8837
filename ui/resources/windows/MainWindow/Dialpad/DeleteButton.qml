import QtQuick 2.15
import Tarvent.Styles 2.0

// The clear button of the dialpad field: each press removes the last sign;
// held, it keeps removing one every 300 ms and empties the field at the
// fourth tick.
Item {
    id: button

    property int ticks: 0

    signal removeLast
    signal clearAll

    objectName: "dialpadDeleteButton"
    width: 28
    height: 28
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: qsTr("Clear")

    Keys.onPressed: {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter
                || event.key === Qt.Key_Space) {
            button.removeLast();
            event.accepted = true;
        }
    }

    Image {
        anchors.centerIn: parent
        width: 22
        height: 16
        sourceSize: Qt.size(22, 16)
        source: Style.brandedImage("windows/MainWindow/Dialpad/delbutton_normal.png")
        opacity: mouseArea.pressed ? 0.6 : 1
    }

    Timer {
        id: repeat
        interval: 300
        repeat: true
        onTriggered: {
            button.ticks += 1;
            if (button.ticks < 4) {
                button.removeLast();
            } else {
                button.clearAll();
                stop();
            }
        }
    }

    MouseArea {
        id: mouseArea
        anchors.fill: parent
        property double pressedAt: 0
        onPressed: {
            pressedAt = Date.now();
            button.removeLast();
        }
        onPressAndHold: {
            button.removeLast();
            button.ticks = 0;
            repeat.start();
        }
        onReleased: {
            if (!repeat.running && Date.now() - pressedAt > 800)
                button.removeLast();
            repeat.stop();
        }
        onDoubleClicked: button.removeLast()
    }
}
