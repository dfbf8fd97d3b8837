import QtQuick 2.15

// The field of a radio-group member: the member's first child item, usable
// while the member's radio is checked; checking the radio moves the focus here.
SettingsInputField {
    id: field

    property var fieldItem: null
    property Item radio: null

    target: fieldItem
    placeholderText: fieldItem.description
    readOnly: fieldItem.readOnly
    enabled: !!radio && radio.checked && fieldItem.enabled
    validatorRegExp: fieldItem.validatorRegExp

    Connections {
        target: field.radio

        function onClicked() {
            field.forceActiveFocus(Qt.OtherFocusReason);
        }

        function onCheckedChanged() {
            if (field.radio.checked && field.radio.activeFocus)
                field.forceActiveFocus(Qt.OtherFocusReason);
        }
    }
}
