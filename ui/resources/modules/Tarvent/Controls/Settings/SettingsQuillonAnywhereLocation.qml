import QtQuick 2.15
import Tarvent.Styles 2.0
import "../Focus"

// One location of the anywhere service: on or off, its number and, folded
// out, its description and options.
FocusScope {
    id: control

    property var modelData: null
    readonly property int settingsTextId: modelData.textId
    readonly property bool expandable: modelData.allowExpansion === true
    property bool expanded: false

    implicitHeight: column.height
    height: implicitHeight
    enabled: modelData.enabled

    Column {
        id: column
        width: control.width
        spacing: 5

        Item {
            width: parent.width
            height: Math.max(active.height, number.height)

            SettingsBoundCheckBox {
                id: active
                anchors.verticalCenter: parent.verticalCenter
                visible: control.expandable
                target: control.modelData
                flag: "active"
            }

            SettingsInputField {
                id: number
                anchors.left: active.visible ? active.right : parent.left
                anchors.leftMargin: active.visible ? 5 : 0
                anchors.right: expander.visible ? expander.left : parent.right
                anchors.rightMargin: expander.visible ? 5 : 0
                anchors.verticalCenter: parent.verticalCenter
                focus: true
                target: control.modelData
                textProperty: "phoneNumber"
                placeholderText: qsTr("Add number") + Style.languageChange
                limitToPhoneNumber: true
                validatorRegExp: control.modelData.validatorRegExp
            }

            Rectangle {
                id: expander
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: 11
                height: 11
                visible: control.expandable
                color: "transparent"
                border.width: 1
                border.color: Style.colors.primaryContentText
                activeFocusOnTab: visible
                Accessible.role: Accessible.Button
                Accessible.name: sign.text

                Keys.onPressed: {
                    if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter
                            || event.key === Qt.Key_Space) {
                        control.expanded = !control.expanded;
                        event.accepted = true;
                    }
                }

                Text {
                    id: sign
                    textFormat: Text.PlainText
                    anchors.centerIn: parent
                    text: control.expanded ? "-" : "+"
                    renderType: Style.renderType
                    font.family: Style.fontFamily
                    font.pixelSize: 10
                    color: Style.colors.primaryContentText
                }

                FocusRing {
                    anchors.fill: parent
                    anchors.margins: -2
                    radius: 2
                    visible: expander.activeFocus
                }

                MouseArea {
                    anchors.fill: parent
                    onClicked: control.expanded = !control.expanded
                }
            }
        }

        Text {
            width: parent.width
            visible: !control.expanded && text !== ""
            text: control.modelData.locationDescription
            textFormat: Text.PlainText
            elide: Text.ElideRight
            renderType: Style.renderType
            font.family: Style.fontFamily
            font.pixelSize: 10
            color: Style.colors.primaryContentText
        }

        Column {
            width: parent.width
            visible: control.expanded
            spacing: 5

            SettingsInputField {
                width: parent.width
                target: control.modelData
                textProperty: "locationDescription"
                placeholderText: qsTr("Set Description") + Style.languageChange
            }

            SettingsBoundCheckBox {
                width: parent.width
                target: control.modelData
                flag: "dontDivertCalls"
                text: qsTr("Do not Divert Calls (e.g. Do not Forward)") + Style.languageChange
            }

            SettingsBoundCheckBox {
                width: parent.width
                target: control.modelData
                flag: "answerConfirmation"
                text: qsTr("Answer Confirmation") + Style.languageChange
            }

            SettingsBoundCheckBox {
                width: parent.width
                target: control.modelData
                flag: "callControl"
                text: qsTr("Call Control") + Style.languageChange
            }
        }

        SettingsErrorLabel {
            width: parent.width
            modelData: control.modelData
        }
    }

    SettingsActivation {
        target: control.modelData
        focusTarget: number
    }
}
