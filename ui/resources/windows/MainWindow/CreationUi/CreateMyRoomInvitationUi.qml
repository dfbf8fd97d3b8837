import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Styles 2.0

// "New My Room Invitation": the people to invite to the own room.
FocusScope {
    id: page
    objectName: "createMyRoomInvitationUi"

    readonly property var uiData: typeof creationUiData !== "undefined" ? creationUiData : null
    readonly property bool hasInputData: recipients.hasInputData

    signal showTooltip(string text)
    signal hideTooltip

    function setDefaultFocus() {
        recipients.focusInput();
    }

    CreationHeading {
        id: heading
        objectName: "myRoomInvitationHeading"
        x: 12
        text: qsTr("New My Room Invitation") + Style.languageChange
    }

    ContactSelectionField {
        id: recipients
        z: 2
        anchors.top: heading.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 12
        anchors.topMargin: 0
        labelText: qsTr("To") + Style.languageChange
        maxAvailableHeight: page.height - y - height - 8
        contactSelectionModel: page.uiData ? page.uiData.contactSelectionModel : null
        onShowTooltip: page.showTooltip(text)
        onHideTooltip: page.hideTooltip()
    }

    Row {
        anchors.top: recipients.bottom
        anchors.topMargin: 12
        anchors.left: parent.left
        anchors.leftMargin: 12
        spacing: 8

        CreationButton {
            objectName: "invitationClearAll"
            label: qsTr("Clear All") + Style.languageChange
            enabled: recipients.hasInputData
            onClicked: {
                recipients.clear();
                recipients.focusInput();
            }
        }

        CreationButton {
            objectName: "sendInvite"
            label: qsTr("Send Invite") + Style.languageChange
            enabled: recipients.count > 0 && !recipients.errorState
            onClicked: if (page.uiData) page.uiData.sendMyRoomInviteAndCloseUi()
        }
    }
}
