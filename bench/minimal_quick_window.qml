import QtQuick 2.15

Rectangle {
    implicitWidth: 360
    implicitHeight: 560
    color: "#f4f5f7"

    Text {
        anchors.centerIn: parent
        text: "Minimal"
        font.pixelSize: 28
    }
}
