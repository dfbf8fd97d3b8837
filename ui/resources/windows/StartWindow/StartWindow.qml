import QtQuick 2.15

// The first window of the client until sign-in is available, in the brand's
// login colours, logo and font.
Rectangle {
    id: root
    implicitWidth: 360
    implicitHeight: 560
    color: newNimbraStyle.getColor("LoginBackground")

    Column {
        anchors.centerIn: parent
        spacing: 24

        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 120
            height: 120
            sourceSize: Qt.size(width, height)
            fillMode: Image.PreserveAspectFit
            source: newNimbraStyle.logoSource
        }

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: Qt.application.name
            font.family: newNimbraStyle.fontFamily
            font.pixelSize: 28
            color: newNimbraStyle.getColor("LoginText")
            textFormat: Text.PlainText
        }
    }
}
