import QtQuick 2.15
import Tarvent.Styles 2.0

// The first window of the client until sign-in is available, in the brand's
// login colours, logo and font.
Rectangle {
    id: root
    implicitWidth: 360
    implicitHeight: 560
    color: Style.colors.loginBackground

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
            font.family: Style.fontFamily
            font.pixelSize: 28
            color: Style.colors.loginText
            textFormat: Text.PlainText
        }
    }
}
