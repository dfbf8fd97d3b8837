import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Controls 2.0
import Tarvent.Styles 2.0

// A contact found for a transfer number: avatar, name, a configurable
// state's text and the presence icon; a click or Enter picks it.
Item {
    id: root

    property var contact: null
    readonly property int internalPresence: contact && contact.presence
                                            ? contact.presence.internalPresence : 0
    readonly property bool showAvatar: !!rootWindow.configXml && rootWindow.configXml.presenceEnabled
                                       && typeof profilePictureHelper !== "undefined"
                                       && !!profilePictureHelper
                                       && profilePictureHelper.showProfilePictures

    signal picked()

    width: 224
    height: 42
    activeFocusOnTab: true
    Accessible.role: Accessible.ListItem
    Accessible.name: (contact ? contact.name : "") + ", "
                     + presenceHelper.availabilityText(internalPresence)

    Keys.onReturnPressed: picked()
    Keys.onEnterPressed: picked()

    Row {
        anchors.verticalCenter: parent.verticalCenter
        anchors.left: parent.left
        anchors.leftMargin: 6
        spacing: 8

        RoundAvatar {
            visible: root.showAvatar
            width: 30
            height: 30
            contactSource: root.contact
        }

        Column {
            anchors.verticalCenter: parent.verticalCenter

            TextLabel {
                text: root.contact ? root.contact.name : ""
                width: 150
                elide: Text.ElideRight
                font.pixelSize: 12
            }

            TextLabel {
                text: presenceHelper.availabilityText(root.internalPresence, false, false, false)
                font.pixelSize: 10
                color: Style.colors.secondaryContentText
            }
        }

        Image {
            anchors.verticalCenter: parent.verticalCenter
            width: 12
            height: 12
            sourceSize: Qt.size(width, height)
            source: QmlHelper.getPresenceIcon(root.internalPresence)
        }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: root.picked()
    }
}
