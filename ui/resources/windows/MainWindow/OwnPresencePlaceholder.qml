import QtQuick 2.15
import QtQuick.Layouts 1.15
import Tarvent 2.0
import Tarvent.Controls 2.0
import Tarvent.Styles 2.0

// The own presence at the top of the main window: picture, name and
// availability of the signed-in user.
Rectangle {
    id: ownPresence

    property var ownContact: null
    property var presenceHelper: null
    readonly property var presence: ownContact ? ownContact.presence : null
    readonly property int presenceState: presence ? presence.internalPresence : 0
    readonly property string availabilityText: presenceHelper && presence
                                               ? presenceHelper.availabilityText(presenceState)
                                               : ""

    objectName: "ownPresence"
    color: styles.getColor("PrimaryBackground")

    ControlStyles {
        id: styles
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        spacing: 14

        Item {
            readonly property int side: ownPresence.height > 90 ? 64 : 44
            Layout.preferredWidth: side
            Layout.preferredHeight: side

            RoundAvatar {
                objectName: "ownAvatar"
                anchors.fill: parent
                contactSource: ownPresence.ownContact
            }

            Rectangle {
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                width: 18
                height: 18
                radius: 9
                color: styles.getColor("PrimaryBackground")

                Image {
                    objectName: "ownPresenceIcon"
                    anchors.centerIn: parent
                    width: 14
                    height: 14
                    sourceSize: Qt.size(width, height)
                    source: QmlHelper.getPresenceIcon(ownPresence.presenceState, true)
                }
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4

            Text {
                objectName: "ownName"
                Layout.fillWidth: true
                text: ownPresence.ownContact ? ownPresence.ownContact.name : ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.family: styles.fontFamily
                font.pixelSize: 18
                font.weight: Font.Medium
                color: "white"
                renderType: styles.renderType
            }

            Text {
                objectName: "ownAvailability"
                Layout.fillWidth: true
                text: ownPresence.availabilityText
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.family: styles.fontFamily
                font.pixelSize: 13
                color: "white"
                opacity: 0.85
                renderType: styles.renderType
            }
        }
    }
}
