import QtQuick 2.15
import QtQuick.Controls 1.4 as Controls
import Tarvent.ControlStyles 2.0
import Tarvent.Styles 2.0
import "../Text"

// A settings item shown as a masked field: every change goes to editedText,
// the finished text to value.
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
        spacing: 2

        TextField {
            id: field
            width: parent.width
            focus: true
            echoMode: TextInput.Password
            placeholderText: control.modelData.description
            style: controlStyles.settingsTextFieldStyle
            opacity: enabled ? 1 : 0.3
            actionsHandler: typeof rootWindow !== "undefined" && rootWindow
                            ? rootWindow.textFieldActionsHandler : null
            onTextChanged: control.modelData.editedText = text
            onEditingFinished: control.modelData.value = text

            Binding {
                target: field
                property: "text"
                value: control.modelData.value
            }
        }

        SettingsErrorLabel {
            width: parent.width
            modelData: control.modelData
        }
    }

    SettingsActivation {
        target: control.modelData
        focusTarget: field
    }

    ControlStyles {
        id: controlStyles
    }
}
