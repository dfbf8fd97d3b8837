import QtQuick 2.15
import Tarvent.Styles 2.0

// A settings item shown as its description beside a combo box of ring counts.
FocusScope {
    id: control

    property var modelData: null
    readonly property int settingsTextId: modelData.textId

    implicitHeight: Math.max(label.implicitHeight, rings.height)
    height: implicitHeight
    enabled: modelData.enabled

    Text {
        id: label
        anchors.left: parent.left
        anchors.right: rings.left
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        text: control.modelData.description
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        renderType: Style.renderType
        font.family: Style.fontFamily
        font.pixelSize: 11
        color: Style.colors.primaryContentText
        opacity: control.enabled ? 1 : 0.5
    }

    SettingsRingCountComboBox {
        id: rings
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        focus: true
        rowWidth: control.width
        rangeMax: control.modelData.numberOfRingsRangeMax
        value: control.modelData.value
        onChosen: control.modelData.value = count
    }

    SettingsActivation {
        target: control.modelData
        focusTarget: rings
    }
}
