import QtQuick 2.15
import Tarvent.Styles 2.0
import "../Focus"

// The fold-out header of a settings item: its description, a status line and
// an arrow; open while the item is on.
FocusScope {
    id: control

    property var modelData: null
    readonly property int settingsTextId: modelData.textId
    property int fontPixelSize: 12
    property int focusMargin: 4
    property bool focusedByMouse: false
    readonly property bool open: modelData.on
    readonly property string inactiveText: modelData.inactiveText ? modelData.inactiveText : ""
    readonly property string stateText: modelData.active ? qsTr("ON") + Style.languageChange
                                                         : inactiveText

    signal controlFocused(real controlTop, real controlHeight)

    function toggle() {
        modelData.on = !modelData.on;
    }

    implicitHeight: texts.height + 2 * focusMargin
    height: implicitHeight
    activeFocusOnTab: true
    enabled: modelData.enabled
    opacity: enabled ? 1 : 0.3

    onActiveFocusChanged: {
        if (activeFocus)
            controlFocused(0, height);
        else
            focusedByMouse = false;
    }

    Keys.onPressed: {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter
                || event.key === Qt.Key_Space) {
            control.toggle();
            event.accepted = true;
        }
    }

    Accessible.role: Accessible.Button
    Accessible.name: modelData.description + "," + (stateLine.visible ? stateText : "")

    Column {
        id: texts
        x: control.focusMargin
        y: control.focusMargin
        width: arrow.x - x - 10

        Text {
            width: parent.width
            text: control.modelData.description
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            renderType: Style.renderType
            font.family: Style.fontFamily
            font.pixelSize: control.fontPixelSize
            color: Style.colors.primaryContentText
        }

        Text {
            id: stateLine
            width: parent.width
            visible: control.inactiveText !== ""
            text: control.stateText
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            renderType: Style.renderType
            font.family: Style.fontFamily
            font.pixelSize: 10
            color: Style.colors.primaryContentText
        }
    }

    Image {
        id: arrow
        anchors.right: parent.right
        anchors.rightMargin: control.focusMargin
        anchors.verticalCenter: parent.verticalCenter
        width: 13
        height: 13
        rotation: control.open ? 180 : 0
        source: Style.brandedImage("windows/MainWindow/settings_dropdown_arrow.png")
    }

    FocusRing {
        anchors.fill: parent
        radius: 4
        visible: control.activeFocus && !control.focusedByMouse
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onPressed: control.focusedByMouse = true
        onClicked: {
            control.forceActiveFocus(Qt.MouseFocusReason);
            control.toggle();
        }
    }

    SettingsActivation {
        target: control.modelData
        focusTarget: control
    }
}
