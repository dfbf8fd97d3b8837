import QtQuick 2.15
import Tarvent 2.0

// A settings item shown as a one-line text field, limited to a phone number's
// length for phone-number items.
SettingsInputField {
    id: control

    property var modelData: null

    target: modelData
    placeholderText: modelData.description
    readOnly: modelData.readOnly
    enabled: modelData.enabled
    visible: !(readOnly && text === "")
    validatorRegExp: modelData.validatorRegExp
    limitToPhoneNumber: modelData.type === SettingsItemType.PhoneNumberInputField

    SettingsActivation {
        target: control.modelData
        focusTarget: control
    }
}
