import QtQuick 2.15
import Tarvent.Styles 2.0

// One number of the simultaneous-ring list, with its answer confirmation.
FocusScope {
    id: control

    property var modelData: null
    readonly property int settingsTextId: modelData.textId

    implicitHeight: column.height
    height: implicitHeight
    enabled: modelData.enabled

    Column {
        id: column
        width: control.width
        spacing: 5

        SettingsInputField {
            id: number
            width: parent.width
            focus: true
            target: control.modelData
            textProperty: "phoneNumber"
            placeholderText: qsTr("Set number") + Style.languageChange
            limitToPhoneNumber: true
            validatorRegExp: control.modelData.validatorRegExp
        }

        SettingsBoundCheckBox {
            x: 17
            width: parent.width - x
            visible: control.modelData.showAnswerConfirmation === true
            target: control.modelData
            flag: "answerConfirmation"
            text: qsTr("Answer confirmation required") + Style.languageChange
        }
    }

    SettingsActivation {
        target: control.modelData
        focusTarget: number
    }
}
