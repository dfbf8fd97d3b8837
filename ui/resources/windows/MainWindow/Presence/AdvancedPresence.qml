import QtQuick 2.15
import Tarvent.Controls 2.0
import Tarvent.Styles 2.0

// The dialog of a configurable state: its heading and close mark over the
// availability settings or, while a transfer number is added, the transfer
// screen. The main window loads it over a half-transparent backdrop.
FocusScope {
    id: root

    property bool showAddTransferNumber: false

    function closeDialog() {
        showAddTransferNumber = false;
        rootWindow.showNordicPresenceDialog = false;
    }

    width: 250
    implicitHeight: header.height + (showAddTransferNumber ? transfer.implicitHeight
                                                            : settings.implicitHeight)
    height: implicitHeight
    focus: true
    Keys.onEscapePressed: closeDialog()

    Rectangle {
        anchors.fill: parent
        color: Style.colors.contentBackground
        radius: 3
    }

    Rectangle {
        id: header
        width: parent.width
        height: 24
        color: Style.colors.dialogHeaderBackground

        TextLabel {
            objectName: "advancedPresenceHeader"
            anchors.left: parent.left
            anchors.leftMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            text: presenceHelper.customStateToText(presenceHelper.advancedPresenceState)
                  + rootWindow.languageChangeProperty
            font.pixelSize: 12
            font.weight: Font.Medium
            color: Style.colors.primaryText
        }

        Text {
            objectName: "closeMark"
            textFormat: Text.PlainText
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            text: "+"
            rotation: 45
            font.family: "Arial"
            font.pixelSize: 18
            color: Style.colors.primaryText
            activeFocusOnTab: true
            Accessible.role: Accessible.Button
            Accessible.name: qsTr("Close")
            Keys.onReturnPressed: root.closeDialog()
            Keys.onEnterPressed: root.closeDialog()
            Keys.onSpacePressed: root.closeDialog()

            MouseArea {
                anchors.fill: parent
                anchors.margins: -4
                onClicked: root.closeDialog()
            }
        }
    }

    AvailabilitySettings {
        id: settings
        objectName: "availabilitySettings"
        anchors.top: header.bottom
        width: parent.width
        visible: !root.showAddTransferNumber
        onCloseRequested: root.closeDialog()
        onAddTransferNumberTriggered: {
            transfer.clearFields();
            root.showAddTransferNumber = true;
        }
    }

    TransferCallsScreen {
        id: transfer
        objectName: "transferCallsScreen"
        anchors.top: header.bottom
        width: parent.width
        visible: root.showAddTransferNumber
        onCancel: settings.transferIndex = 0
        onClose: root.showAddTransferNumber = false
        // The model lists the new number once it took it.
        onNumberSelected: Qt.callLater(function () {
            settings.transferIndex = rootWindow.recentNumbersModel.getIndexOfNumber(number);
        })
    }
}
