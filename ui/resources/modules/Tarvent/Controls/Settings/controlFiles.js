.pragma library
.import Tarvent 2.0 as Tarvent

// Which control file shows which kind of settings item.

var Type = Tarvent.SettingsItemType;

var files = {};
files[Type.Switch] = "SettingsSwitch.qml";
files[Type.Checkbox] = "SettingsCheckBox.qml";
files[Type.RadioButtonGroup] = "SettingsRadioButtonGroup.qml";
files[Type.RadioButton] = "SettingsRadioButton.qml";
files[Type.DropDown] = "SettingsComboBox.qml";
files[Type.Button] = "SettingsButton.qml";
files[Type.Label] = "SettingsLabel.qml";
files[Type.Link] = "SettingsLink.qml";
files[Type.InputField] = "SettingsTextField.qml";
files[Type.PasswordInputField] = "SettingsPasswordTextField.qml";
files[Type.PhoneNumberInputField] = "SettingsTextField.qml";
files[Type.LevelIndicator] = "SettingsLevelIndicator.qml";
files[Type.SideBySideItems] = "SettingsSideBySideItems.qml";
files[Type.Column] = "SettingsColumn.qml";
files[Type.SwitchWithColumn] = "SettingsSwitchWithColumn.qml";
files[Type.DropDownWithColumn] = "SettingsDropDownWithColumn.qml";
files[Type.QuillonAnywhereLocation] = "SettingsQuillonAnywhereLocation.qml";
files[Type.Credentials] = "SettingsCredentials.qml";
files[Type.ButtonSecondary] = "SettingsButtonSecondary.qml";
files[Type.CallForwarding] = "SettingsCallForwarding.qml";
files[Type.ProxySelection] = "SettingsProxySelection.qml";
files[Type.SimultaneousRingDetail] = "SettingsSimultaneousRingDetail.qml";
files[Type.NumberOfRingsDropDown] = "SettingsNumberOfRingsComboBox.qml";
files[Type.SelectableLabel] = "SettingsSelectableLabel.qml";

// The kinds a side-by-side row can show.
var sideTypes = [Type.Switch, Type.Checkbox, Type.RadioButtonGroup, Type.RadioButton,
                 Type.DropDown, Type.Button, Type.Label, Type.InputField,
                 Type.PasswordInputField, Type.PhoneNumberInputField, Type.LevelIndicator,
                 Type.Column, Type.SwitchWithColumn, Type.DropDownWithColumn,
                 Type.ButtonSecondary];

// Controls drawn with a focus frame outside their own bounds.
var widenedTypes = [Type.Switch, Type.Link, Type.SwitchWithColumn, Type.DropDownWithColumn];

// Containers that report the position of their focused part themselves.
var selfReportingTypes = [Type.Column, Type.RadioButtonGroup, Type.Switch,
                          Type.SwitchWithColumn, Type.DropDownWithColumn, Type.CallForwarding];

function columnFile(type) {
    return files[type] !== undefined ? files[type] : "";
}

function sideFile(type) {
    return sideTypes.indexOf(type) >= 0 ? files[type] : "";
}

function isWidened(type) {
    return widenedTypes.indexOf(type) >= 0;
}

function reportsOwnFocus(type) {
    return selfReportingTypes.indexOf(type) >= 0;
}

// "0", then "2" up to the maximum: one ring before forwarding is never offered.
function ringCounts(rangeMax) {
    var counts = ["0"];
    for (var count = 2; count <= rangeMax; ++count)
        counts.push(String(count));
    return counts;
}
