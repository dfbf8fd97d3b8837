import QtQuick 2.15

// The field of a radio-group member: the member's first child item, usable
// while the member's radio is checked.
SettingsInputField {
    property var fieldItem: null
    property bool radioChecked: false

    target: fieldItem
    placeholderText: fieldItem.description
    readOnly: fieldItem.readOnly
    enabled: radioChecked && fieldItem.enabled
    validatorRegExp: fieldItem.validatorRegExp
}
