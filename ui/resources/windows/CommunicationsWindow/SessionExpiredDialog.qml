import QtQuick 2.15
import Tarvent.Controls 2.0
import Tarvent.Styles 2.0

// Shown over a meeting that reached its time limit: close its tab or refresh it.
Rectangle {
    id: dialog
    objectName: "sessionExpiredDialog"

    signal closeButtonClicked
    signal refreshButtonClicked

    width: 275
    height: Math.max(258, content.implicitHeight + 40)
    radius: 6
    color: Style.colors.contentBackground
    border.width: 1
    border.color: Style.colors.separators

    Column {
        id: content
        anchors.fill: parent
        anchors.margins: 20
        spacing: 16

        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("Meeting Ended") + Style.languageChange
            textFormat: Text.PlainText
            font.family: Style.fontFamily
            font.pixelSize: 20
            font.weight: Font.Medium
            color: Style.colors.primaryContentText
            renderType: Style.renderType
        }

        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 60
            height: 60
            source: Style.brandedImage("windows/CommunicationsWindow/meeting_expired.png")
        }

        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: qsTr("Meeting time limit reached.\nRefresh the session to continue.")
                  + Style.languageChange
            textFormat: Text.PlainText
            font.family: Style.fontFamily
            font.pixelSize: 14
            color: Style.colors.primaryContentText
            renderType: Style.renderType
        }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 11

            TextButton {
                objectName: "closeTabButton"
                width: 112
                height: 32
                color: "transparent"
                border.width: 1
                border.color: Style.colors.primaryButton
                textColor: Style.colors.primaryButton
                label: qsTr("Close Tab") + Style.languageChange
                onClicked: dialog.closeButtonClicked()
            }

            TextButton {
                objectName: "refreshButton"
                width: 112
                height: 32
                label: qsTr("Refresh") + Style.languageChange
                onClicked: dialog.refreshButtonClicked()
            }
        }
    }
}
