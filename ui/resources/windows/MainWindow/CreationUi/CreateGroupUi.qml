import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Styles 2.0

// "New Group": the name of a new group of contacts.
FocusScope {
    id: page
    objectName: "createGroupUi"

    readonly property var uiData: typeof creationUiData !== "undefined" ? creationUiData : null
    readonly property bool hasInputData: groupName.text !== ""

    signal showTooltip(string text)
    signal hideTooltip

    function setDefaultFocus() {
        groupName.forceActiveFocus();
    }

    CreationHeading {
        id: heading
        objectName: "createGroupHeading"
        x: 12
        text: qsTr("New Group") + Style.languageChange
    }

    Column {
        anchors.top: heading.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 12
        anchors.topMargin: 0
        spacing: 6

        Text {
            objectName: "groupNameLabel"
            text: qsTr("Group Name") + Style.languageChange
            textFormat: Text.PlainText
            font.family: Style.fontFamily
            font.pixelSize: 13
            color: Style.colors.secondaryContentText
            renderType: Style.renderType
        }

        Rectangle {
            width: Math.min(parent.width, 360)
            height: 32
            radius: 2
            color: "transparent"
            border.width: 1
            border.color: groupName.activeFocus ? Style.colors.primaryButton
                                                : Style.colors.separators

            TextInput {
                id: groupName
                objectName: "groupNameInput"
                anchors.fill: parent
                anchors.leftMargin: 8
                anchors.rightMargin: 8
                verticalAlignment: TextInput.AlignVCenter
                focus: true
                clip: true
                selectByMouse: true
                // Longer text, typed or pasted, is cut as it comes.
                maximumLength: page.uiData ? page.uiData.maxGroupNameLength : 256
                font.family: Style.fontFamily
                font.pixelSize: 13
                color: Style.colors.primaryContentText
                onActiveFocusChanged: {
                    if (typeof textFieldActionsHandler !== "undefined" && textFieldActionsHandler)
                        textFieldActionsHandler.setEnabled(activeFocus, groupName);
                }
                Keys.onReturnPressed: addButton.add()
                Keys.onEnterPressed: addButton.add()
            }
        }

        Row {
            spacing: 8
            topPadding: 6

            CreationButton {
                objectName: "groupClearAll"
                label: qsTr("Clear All") + Style.languageChange
                enabled: groupName.text !== ""
                onClicked: {
                    groupName.text = "";
                    groupName.forceActiveFocus();
                }
            }

            CreationButton {
                id: addButton
                objectName: "groupAddToContacts"
                label: qsTr("Add to Contacts") + Style.languageChange
                enabled: groupName.text !== ""
                function add() {
                    if (enabled && page.uiData)
                        page.uiData.createGroupAndCloseUi(groupName.text);
                }
                onClicked: add()
            }
        }
    }
}
