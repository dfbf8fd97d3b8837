import QtQuick 2.15
import QtQuick.Controls 1.4 as Controls
import Tarvent.Styles 2.0

// How the client reaches the network: no proxy, the system's proxy, or its
// own web proxies, which can be edited only while they are chosen.
FocusScope {
    id: control

    property var modelData: null
    readonly property int settingsTextId: modelData.textId

    implicitHeight: column.height
    height: implicitHeight
    enabled: modelData.enabled

    Controls.ExclusiveGroup {
        id: group
    }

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

        SettingsBoundRadioButton {
            id: noProxy
            focus: true
            exclusiveGroup: group
            target: control.modelData
            flag: "noProxy"
            text: qsTr("No proxy") + Style.languageChange
        }

        SettingsBoundRadioButton {
            exclusiveGroup: group
            target: control.modelData
            flag: "systemProxy"
            text: qsTr("Use system proxy") + Style.languageChange
        }

        SettingsBoundRadioButton {
            exclusiveGroup: group
            target: control.modelData
            flag: "clientProxy"
            text: qsTr("Use client proxy") + Style.languageChange
            onClicked: {
                if (checked)
                    webProxy.serverField.forceActiveFocus(Qt.OtherFocusReason);
            }
        }

        SettingsProxyServerRow {
            id: webProxy
            width: parent.width
            enabled: control.modelData.clientProxy
            modelData: control.modelData
            serverProperty: "server"
            portProperty: "port"
            serverText: qsTr("Web Proxy Server") + Style.languageChange
        }

        SettingsProxyServerRow {
            width: parent.width
            enabled: control.modelData.clientProxy
            modelData: control.modelData
            serverProperty: "secureServer"
            portProperty: "securePort"
            serverText: qsTr("Secure Web Proxy Server") + Style.languageChange
        }
    }

    SettingsActivation {
        target: control.modelData
        focusTarget: noProxy
    }
}
