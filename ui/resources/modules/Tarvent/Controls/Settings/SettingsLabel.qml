import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Styles 2.0

// Wrapped text of a settings item; no height while it is empty.
Text {
    id: control

    property var modelData: null
    readonly property int settingsTextId: modelData.textId

    text: modelData.description
    height: text === "" ? 0 : implicitHeight
    visible: text !== ""
    activeFocusOnTab: visible
    textFormat: Text.PlainText
    wrapMode: Text.WordWrap
    horizontalAlignment: modelData.textId === SettingsItemTextId.LinkPlexaDesc ? Text.AlignHCenter
                                                                              : Text.AlignLeft
    renderType: Style.renderType
    font.family: Style.fontFamily
    font.pixelSize: 11
    color: Style.colors.primaryContentText
    opacity: modelData.enabled ? 1 : 0.3
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    SettingsActivation {
        target: control.modelData
        focusTarget: control
    }
}
