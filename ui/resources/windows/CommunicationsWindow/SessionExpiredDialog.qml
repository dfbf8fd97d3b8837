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
    color: styles.getColor("ContentBackground")
    border.width: 1
    border.color: styles.getColor("Separators")

    ControlStyles {
        id: styles
    }

    Column {
        id: content
        anchors.fill: parent
        anchors.margins: 20
        spacing: 16

        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("Meeting Ended") + styles.languageChange
            textFormat: Text.PlainText
            font.family: styles.fontFamily
            font.pixelSize: 20
            font.weight: Font.Medium
            color: styles.getColor("PrimaryContentText")
            renderType: styles.renderType
        }

        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 60
            height: 60
            source: styles.brandedImage("windows/CommunicationsWindow/meeting_expired.png")
        }

        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: qsTr("Meeting time limit reached.\nRefresh the session to continue.")
                  + styles.languageChange
            textFormat: Text.PlainText
            font.family: styles.fontFamily
            font.pixelSize: 14
            color: styles.getColor("PrimaryContentText")
            renderType: styles.renderType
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
                border.color: styles.getColor("PrimaryButton")
                textColor: styles.getColor("PrimaryButton")
                label: qsTr("Close Tab") + styles.languageChange
                onClicked: dialog.closeButtonClicked()
            }

            TextButton {
                objectName: "refreshButton"
                width: 112
                height: 32
                label: qsTr("Refresh") + styles.languageChange
                onClicked: dialog.refreshButtonClicked()
            }
        }
    }
}
