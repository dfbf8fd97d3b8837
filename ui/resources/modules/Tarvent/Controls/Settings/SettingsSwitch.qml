import QtQuick 2.15
import QtQuick.Controls 1.4 as Controls
import Tarvent.ControlStyles 2.0
import Tarvent.Styles 2.0
import "../Focus"

// A settings item shown as its description beside an on/off switch.
FocusScope {
    id: control

    property var modelData: null
    readonly property int settingsTextId: modelData.textId
    property int fontPixelSize: 10
    property int focusMargin: 4
    property bool focusedByMouse: false

    signal controlFocused(real controlTop, real controlHeight)

    function toggle() {
        modelData.on = !modelData.on;
    }

    implicitHeight: Math.max(label.implicitHeight, onOff.implicitHeight) + 8
    height: implicitHeight
    enabled: modelData.enabled
    opacity: enabled ? 1 : 0.3

    Text {
        id: label
        anchors.left: parent.left
        anchors.leftMargin: control.focusMargin
        anchors.right: onOff.left
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        text: control.modelData.description
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        renderType: Style.renderType
        font.family: Style.fontFamily
        font.pixelSize: control.fontPixelSize
        color: Style.colors.primaryContentText

        MouseArea {
            anchors.fill: parent
            onPressed: control.focusedByMouse = true
            onClicked: {
                onOff.forceActiveFocus(Qt.MouseFocusReason);
                control.toggle();
            }
        }
    }

    Controls.Switch {
        id: onOff
        anchors.right: parent.right
        anchors.rightMargin: control.focusMargin
        anchors.verticalCenter: parent.verticalCenter
        focus: true
        style: controlStyles.settingsSwitchStyle
        onClicked: control.modelData.on = checked
        onPressedChanged: {
            if (pressed)
                control.focusedByMouse = true;
        }
        onActiveFocusChanged: {
            if (activeFocus)
                control.controlFocused(0, control.height);
            else
                control.focusedByMouse = false;
        }

        Keys.onPressed: {
            if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                control.toggle();
                event.accepted = true;
            }
        }

        Binding {
            target: onOff
            property: "checked"
            value: control.modelData.on
        }
    }

    FocusRing {
        anchors.fill: parent
        radius: 4
        visible: onOff.activeFocus && !control.focusedByMouse
    }

    SettingsActivation {
        target: control.modelData
        focusTarget: onOff
    }

    ControlStyles {
        id: controlStyles
    }
}
