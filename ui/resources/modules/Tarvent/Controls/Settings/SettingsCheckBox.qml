import QtQuick 2.15

// A settings item shown as a check box.
SettingsBoundCheckBox {
    id: control

    property var modelData: null
    readonly property int settingsTextId: modelData.textId

    target: modelData
    text: modelData.description
    enabled: modelData.enabled

    SettingsActivation {
        target: control.modelData
        focusTarget: control
    }
}
