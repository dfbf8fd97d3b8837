import QtQuick 2.15
import Tarvent.Styles 2.0
import "../Focus"

// Image check box with a label to its right.
Item {
    id: checkbox

    property bool checked: false
    property alias label: caption.text
    property int fontSize: 12
    property url imgSourse: "qrc:/controls/CheckBox/checkbox_0.png"
    property url imgSourseChecked: "qrc:/controls/CheckBox/checkbox_1.png"
    property bool textWrapping: false
    property real disabledOpacity: 0
    // Focus taken by a click shows no focus ring.
    property bool focusedByMouse: false

    signal clicked

    function toggle() {
        checked = !checked;
        clicked();
    }

    implicitWidth: box.width + 2 + caption.implicitWidth
    implicitHeight: Math.max(box.height, caption.implicitHeight)
    opacity: enabled || disabledOpacity === 0 ? 1 : disabledOpacity
    activeFocusOnTab: true

    Keys.onSpacePressed: toggle()
    onActiveFocusChanged: {
        if (!activeFocus)
            focusedByMouse = false;
    }

    Accessible.role: Accessible.CheckBox
    Accessible.name: caption.text
    Accessible.checked: checked

    Image {
        id: box
        width: 16
        height: 16
        anchors.verticalCenter: parent.verticalCenter
        source: checkbox.checked ? checkbox.imgSourseChecked : checkbox.imgSourse
    }

    Text {
        id: caption
        anchors.left: box.right
        anchors.leftMargin: 2
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        wrapMode: checkbox.textWrapping ? Text.WordWrap : Text.NoWrap
        textFormat: Text.PlainText
        renderType: Style.renderType
        font.family: Style.fontFamily
        font.pixelSize: checkbox.fontSize
        color: Style.colors.primaryContentText
    }

    FocusRing {
        anchors.fill: parent
        anchors.margins: -3
        radius: 2
        visible: checkbox.activeFocus && !checkbox.focusedByMouse
    }

    MouseArea {
        anchors.fill: parent
        onClicked: {
            if (!checkbox.enabled)
                return;
            checkbox.focusedByMouse = true;
            checkbox.toggle();
            checkbox.forceActiveFocus();
        }
    }
}
