import QtQuick 2.15
import Tarvent.ControlStyles 2.0
import Tarvent.Styles 2.0

// One call-forwarding condition: on or off, the number to forward to and,
// for forwarding without an answer, the rings before forwarding.
Item {
    id: control

    property var modelData: null
    readonly property int settingsTextId: modelData.textId
    readonly property alias ringCountBox: rings

    signal controlFocused(real controlTop, real controlHeight)

    function partFocused(part) {
        if (part.activeFocus)
            controlFocused(part.mapToItem(control, 0, 0).y, part.height);
    }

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
                width: parent.width * 0.6
                anchors.verticalCenter: parent.verticalCenter
                target: control.modelData
                flag: "active"
                text: control.modelData.description
                onClicked: number.forceActiveFocus(Qt.OtherFocusReason)
                onActiveFocusChanged: control.partFocused(this)
            }

            SettingsInputField {
                id: number
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width * 0.4
                target: control.modelData
                textProperty: "forwardToPhoneNumber"
                placeholderText: qsTr("Set number") + Style.languageChange
                readOnly: control.modelData.readOnly
                visible: !(readOnly && text === "")
                style: controlStyles.settingsCallForwardingTextFieldStyle
                limitToPhoneNumber: true
                validatorRegExp: control.modelData.validatorRegExp
                onActiveFocusChanged: control.partFocused(this)
            }
        }

        Item {
            x: 17
            width: parent.width - x
            height: Math.max(ringsLabel.implicitHeight, rings.height)
            visible: control.modelData.useNumberOfRings === true

            Text {
                id: ringsLabel
                anchors.left: parent.left
                anchors.right: rings.left
                anchors.rightMargin: 10
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("Number of rings before forwarding") + Style.languageChange
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                renderType: Style.renderType
                font.family: Style.fontFamily
                font.pixelSize: 11
                color: Style.colors.primaryContentText
            }

            SettingsRingCountComboBox {
                id: rings
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                rowWidth: parent.width
                rangeMax: control.modelData.numberOfRingsRangeMax
                value: control.modelData.numberOfRings
                onChosen: control.modelData.numberOfRings = count
                onActiveFocusChanged: control.partFocused(this)
            }
        }

        SettingsErrorLabel {
            width: parent.width
            modelData: control.modelData
            onControlFocused: control.controlFocused(y + controlTop, controlHeight)
        }
    }

    SettingsBusyIndicator {
        anchors.fill: column
        modelData: control.modelData
    }

    SettingsActivation {
        target: control.modelData
        focusTarget: active
    }

    ControlStyles {
        id: controlStyles
    }
}
