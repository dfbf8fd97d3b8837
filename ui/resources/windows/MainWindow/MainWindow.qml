import QtQuick 2.15
import QtQuick.Layouts 1.15
import Tarvent 2.0
import Tarvent.Controls 2.0
import Tarvent.Styles 2.0

// The main window of a signed-in session: the own presence at the top and,
// below it, the view named by the state of "activeView".
Window {
    id: root

    property int voiceMailMessagesCount: 0
    readonly property int ownPresenceHeight: 116
    readonly property var ownContact: rootWindow.ownContact
    readonly property var ownPresence: ownContact ? ownContact.presence : null
    readonly property int presenceState: ownPresence ? ownPresence.internalPresence : 0
    // The availability of a presence state: its text and its own-presence icon.
    readonly property var availability: availabilityOf(presenceState)

    function availabilityOf(state) {
        if ([9, 10, 11, 12].indexOf(state) >= 0)
            return { text: qsTr("Available"), icon: "ownpresence_online" };
        if ([4, 5, 7, 8].indexOf(state) >= 0)
            return { text: qsTr("Away"), icon: "ownpresence_away" };
        if ([13, 14, 15, 16, 17, 18, 19, 21].indexOf(state) >= 0)
            return { text: qsTr("Busy"), icon: "ownpresence_busy" };
        return { text: qsTr("Offline"), icon: "ownpresence_offline" };
    }

    // The window resized: nothing floats over the views yet that would need hiding.
    function windowResized() {
    }

    implicitWidth: 288
    implicitHeight: 600
    menuModel: typeof menuBarHandler !== "undefined" && menuBarHandler ? menuBarHandler.menuModel
                                                                      : null
    windowContext: typeof menuBarHandler !== "undefined" && menuBarHandler
                   ? menuBarHandler.windowContext : 0

    ControlStyles {
        id: styles
    }

    Rectangle {
        anchors.fill: parent
        color: styles.getColor("ContentBackground")
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // Own presence: avatar, name and availability.
        Rectangle {
            id: ownPresenceArea
            objectName: "ownPresence"
            Layout.fillWidth: true
            Layout.preferredHeight: root.ownPresenceHeight
            color: styles.getColor("PrimaryBackground")

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                spacing: 14

                Item {
                    Layout.preferredWidth: 64
                    Layout.preferredHeight: 64

                    RoundAvatar {
                        anchors.fill: parent
                        contactSource: root.ownContact ? { displayName: root.ownContact.name }
                                                       : null
                    }

                    Image {
                        objectName: "ownPresenceIcon"
                        anchors.right: parent.right
                        anchors.bottom: parent.bottom
                        width: 18
                        height: 18
                        sourceSize: Qt.size(width, height)
                        source: "qrc:/presence/" + root.availability.icon + ".png"
                    }
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 4

                    TextLabel {
                        objectName: "ownName"
                        Layout.fillWidth: true
                        text: root.ownContact ? root.ownContact.name : ""
                        elide: Text.ElideRight
                        font.pixelSize: 18
                        font.weight: Font.Medium
                        color: styles.getColor("PrimaryText")
                    }

                    TextLabel {
                        objectName: "ownAvailability"
                        Layout.fillWidth: true
                        text: root.availability.text
                        elide: Text.ElideRight
                        font.pixelSize: 13
                        color: styles.getColor("SecondaryText")
                        opacity: 0.85
                    }
                }
            }
        }

        Item {
            id: activeView
            objectName: "activeView"
            Layout.fillWidth: true
            Layout.fillHeight: true

            property int buttonIndex: 0

            state: "contactsView"
            states: [
                State {
                    name: "contactsView"
                    PropertyChanges { target: signedInView; visible: true }
                }
            ]

            // Who is signed in, and the way out.
            Column {
                id: signedInView
                objectName: "signedInView"
                visible: false
                anchors.top: parent.top
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.margins: 20
                spacing: 10

                TextLabel {
                    text: qsTr("Signed in as") + styles.languageChange
                    font.pixelSize: 12
                    color: styles.getColor("TertiaryContentText")
                }

                TextLabel {
                    objectName: "account"
                    width: parent.width
                    text: root.ownContact ? root.ownContact.jid : ""
                    elide: Text.ElideMiddle
                    font.pixelSize: 15
                    color: styles.getColor("PrimaryContentText")
                }

                Rectangle {
                    width: parent.width
                    height: 1
                    color: styles.getColor("Separators")
                }

                Item {
                    width: parent.width
                    height: 6
                }

                TextButton {
                    objectName: "signOutButton"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(parent.width, 180)
                    height: 34
                    label: qsTr("Sign Out") + styles.languageChange
                    onClicked: rootWindow.signOut()
                }
            }
        }
    }
}
