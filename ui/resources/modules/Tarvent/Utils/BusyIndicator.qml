import QtQuick 2.15
import QtQuick.Controls 1.4 as Controls
import Tarvent.Styles 2.0

// Veils what lies beneath while an operation is running.
Item {
    id: busy

    property bool waiting: false

    visible: waiting

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
    }

    Rectangle {
        anchors.fill: parent
        opacity: 0.4
        color: Style.colors.contentBackground
    }

    Controls.BusyIndicator {
        anchors.centerIn: parent
        height: Math.min(30, parent.height)
        width: height
        running: busy.visible
    }
}
