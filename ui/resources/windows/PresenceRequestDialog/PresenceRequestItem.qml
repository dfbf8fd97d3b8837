import QtQuick 2.15
import Tarvent.Controls 2.0
import Tarvent.Styles 2.0

// One request: who asks, and the two answers.
Item {
    id: item

    property var contact: null
    readonly property string contactName: contact ? contact.name : ""
    readonly property string contactJid: contact ? contact.jid : ""
    readonly property string accessibleWho: contactName !== "" ? contactName : contactJid

    Column {
        anchors.left: parent.left
        anchors.leftMargin: 10
        anchors.right: buttons.left
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2

        TextLabel {
            width: parent.width
            text: item.contactName
            elide: Text.ElideRight
            font.pixelSize: 13
            font.weight: Font.Medium
            color: Style.colors.primaryContentText
        }

        TextLabel {
            width: parent.width
            text: item.contactJid
            elide: Text.ElideRight
            font.pixelSize: 11
            color: Style.colors.tertiaryContentText
        }
    }

    Row {
        id: buttons
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8

        TextButton {
            objectName: "acceptButton"
            width: 80
            height: 28
            label: qsTr("Accept") + Style.languageChange
            Accessible.name: label + "," + item.accessibleWho
            onClicked: rootWindow.add(item.contact)
        }

        TextButton {
            objectName: "declineButton"
            width: 80
            height: 28
            label: qsTr("Decline") + Style.languageChange
            Accessible.name: label + "," + item.accessibleWho
            onClicked: rootWindow.decline(item.contact)
        }
    }
}
