import QtQuick 2.15
import Tarvent.ControlStyles 2.0
import Tarvent.Styles 2.0
import "../Text"

// The user name and password of one account. Typing a user name other than
// the stored one drops the stored password at once: it belonged to the old name.
FocusScope {
    id: control

    property var modelData: null
    readonly property int settingsTextId: modelData.textId

    implicitHeight: column.height
    height: implicitHeight
    enabled: modelData.enabled
    opacity: enabled ? 1 : 0.3

    Column {
        id: column
        width: control.width
        spacing: 5

        Text {
            width: parent.width
            visible: text !== ""
            text: control.modelData.description
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            renderType: Style.renderType
            font.family: Style.fontFamily
            font.pixelSize: 11
            color: Style.colors.primaryContentText
        }

        TextField {
            id: username
            objectName: "username"
            width: parent.width
            focus: true
            placeholderText: qsTr("Username") + Style.languageChange
            readOnly: control.modelData.readOnly
            style: controlStyles.settingsTextFieldStyle
            actionsHandler: typeof rootWindow !== "undefined" && rootWindow
                            ? rootWindow.textFieldActionsHandler : null
            onTextChanged: {
                if (text !== control.modelData.username)
                    control.modelData.password = "";
            }
            onEditingFinished: control.modelData.username = text

            Binding {
                target: username
                property: "text"
                value: control.modelData.username
            }
        }

        TextField {
            id: password
            objectName: "password"
            width: parent.width
            visible: !username.readOnly
            enabled: username.text !== ""
            opacity: enabled ? 1 : 0.3
            echoMode: TextInput.Password
            placeholderText: qsTr("Password") + Style.languageChange
            style: controlStyles.settingsTextFieldStyle
            actionsHandler: username.actionsHandler
            onEditingFinished: control.modelData.password = text

            Binding {
                target: password
                property: "text"
                value: control.modelData.password
            }
        }
    }

    SettingsActivation {
        target: control.modelData
        focusTarget: username
    }

    ControlStyles {
        id: controlStyles
    }
}
