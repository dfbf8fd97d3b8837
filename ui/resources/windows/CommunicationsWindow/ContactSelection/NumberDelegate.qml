import QtQuick 2.15
import Tarvent.Styles 2.0

// One phone number of the chosen contact: its kind above the number, a
// check mark while selected. A disabled number is dimmed and tells why.
FocusScope {
    id: row
    objectName: "numberDelegate"

    property string type
    property string display
    property bool isSelected: false
    property bool disabled: false
    property string disabledDelegateTooltip: ""

    signal numberClicked(int index)
    signal showTooltip(string text)
    signal hideTooltip

    function choose() {
        if (!disabled)
            row.numberClicked(index);
    }

    height: 42
    activeFocusOnTab: !disabled

    Accessible.role: Accessible.RadioButton
    Accessible.name: type + " " + display
    Accessible.checked: isSelected

    Keys.onPressed: {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter
                || event.key === Qt.Key_Space) {
            choose();
            event.accepted = true;
        }
    }

    Rectangle {
        anchors.fill: parent
        color: Style.colors.hoverBackground
        opacity: mouseArea.containsMouse && !row.disabled ? 0.1 : 0
    }

    Column {
        anchors.left: parent.left
        anchors.leftMargin: 14
        anchors.right: checkMark.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        opacity: row.disabled ? 0.5 : 1

        Text {
            objectName: "numberType"
            width: parent.width
            text: row.type
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.family: Style.fontFamily
            font.pixelSize: 11
            color: Style.colors.secondaryContentText
            renderType: Style.renderType
        }

        Text {
            objectName: "numberText"
            width: parent.width
            text: row.display
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.family: Style.fontFamily
            font.pixelSize: 14
            color: Style.colors.primaryContentText
            renderType: Style.renderType
        }
    }

    Image {
        id: checkMark
        objectName: "numberCheckMark"
        anchors.right: parent.right
        anchors.rightMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        width: 14
        height: 14
        sourceSize: Qt.size(14, 14)
        visible: row.isSelected
        source: visible ? Style.brandedImage(
                              "windows/CommunicationsWindow/advanced_call/check_mark.png") : ""
    }

    Rectangle {
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        height: 1
        color: Style.colors.separators
    }

    MouseArea {
        id: mouseArea
        anchors.fill: parent
        hoverEnabled: true
        onClicked: row.choose()
        onEntered: if (row.disabled) row.showTooltip(row.disabledDelegateTooltip)
        onExited: row.hideTooltip()
    }
}
