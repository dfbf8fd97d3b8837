/*
 * Names the control kinds of settings items and makes their keys readable at run time.
 */
#pragma once

#include <QtCore/QObject>

namespace Utils {
namespace Settings {

// The kind of control that shows a settings item.
class SettingsItemType
{
    Q_GADGET

public:
    // SettingsItem gives a report value to DropDown and SwitchWithColumn alone; a new kind reports
    // nothing until settingsReportValue gets a case for it.
    enum Value {
        Switch = 0,
        Checkbox = 1,
        RadioButtonGroup = 2,
        RadioButton = 3,
        DropDown = 4,
        Button = 5,
        Label = 6,
        Link = 7,
        InputField = 8,
        PasswordInputField = 9,
        PhoneNumberInputField = 10,
        ShortcutInputField = 11,
        LevelIndicator = 12,
        SideBySideItems = 13,
        Column = 14,
        SwitchWithColumn = 15,
        DropDownWithColumn = 16,
        RadioButtonWithPhoneNumberEdit = 17,
        RadioButtonWithCheckBox = 18,
        RadioButtonWithEditOnSeparateLine = 19,
        RadioButtonWithPhoneNumberEditOnSeparateLine = 20,
        QuillonAnywhereLocation = 21,
        Credentials = 22,
        ButtonSecondary = 23,
        CallForwarding = 24,
        ProxySelection = 25,
        SimultaneousRingDetail = 26,
        NumberOfRingsDropDown = 27,
        SelectableLabel = 28
    };
    // enumText and the item's trace name look the keys up through the meta-object, so this
    // registration has to stay with the enumeration.
    Q_ENUM(Value)
};

} // namespace Settings
} // namespace Utils
