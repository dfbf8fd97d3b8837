import QtQuick 2.15

// The first window of the client until sign-in is available.
Rectangle {
    id: root
    implicitWidth: 360
    implicitHeight: 560
    color: "#f4f5f7"

    Text {
        anchors.centerIn: parent
        text: Qt.application.name
        font.pixelSize: 28
        color: "#1f2d3d"
        textFormat: Text.PlainText
    }
}
