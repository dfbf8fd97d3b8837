import QtQuick 2.15
import Tarvent 2.0

// A settings item shown as a link.
SettingsLinkText {
    id: control

    property var modelData: null
    readonly property int settingsTextId: modelData.textId

    text: modelData.description
    pixelSize: modelData.textId === SettingsItemTextId.HighlightCallServicesLinkText ? 11 : 10
    horizontalAlignment: modelData.textId === SettingsItemTextId.LinkPlexa ? Text.AlignHCenter
                                                                          : Text.AlignLeft
    enabled: modelData.enabled
    opacity: enabled ? 1 : 0.3
    onClicked: modelData.clicked()

    SettingsActivation {
        target: control.modelData
        focusTarget: control
    }
}
