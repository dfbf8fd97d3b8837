import QtQuick 2.15
import Tarvent.Styles 2.0

// One row of the call menu or of its sub-menu: icon, text, an arrow when it
// opens a sub-menu, and a separator line under it. Keys move along the
// rows of the same menu; the menu decides what a click does.
FocusScope {
    id: row
    objectName: "advanced_call_menu_action"

    property string text
    property string iconSource
    property bool hasSubMenu: false
    // A row of the sub-menu (Left returns to its owner).
    property bool inSubMenu: false
    property bool focusedByMouse: false

    signal clicked(bool byKeyboard)
    signal openSubMenu(bool byKeyboard)
    signal moveFocus(int step)
    signal leaveSubMenu
    signal hoveredRow

    height: visible ? 32 : 0
    implicitWidth: 16 + icon.width + 10 + label.implicitWidth + 10
                   + (hasSubMenu ? arrow.width + 10 : 0)
    activeFocusOnTab: false

    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.onPressAction: row.clicked(true)

    Keys.onPressed: {
        switch (event.key) {
        case Qt.Key_Return:
        case Qt.Key_Enter:
        case Qt.Key_Space:
            row.clicked(true);
            break;
        case Qt.Key_Right:
            if (row.hasSubMenu)
                row.openSubMenu(true);
            else
                row.moveFocus(1);
            break;
        case Qt.Key_Down:
            row.moveFocus(1);
            break;
        case Qt.Key_Left:
            if (row.inSubMenu)
                row.leaveSubMenu();
            else
                row.moveFocus(-1);
            break;
        case Qt.Key_Up:
            row.moveFocus(-1);
            break;
        default:
            return;
        }
        event.accepted = true;
    }

    Rectangle {
        anchors.fill: parent
        color: Style.colors.hoverBackground
        opacity: mouseArea.containsMouse || row.activeFocus ? 0.1 : 0
    }

    Image {
        id: icon
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        width: 12
        height: 12
        sourceSize: Qt.size(12, 12)
        visible: !(row.inSubMenu && row.iconSource === "")
        source: row.iconSource
        opacity: row.enabled ? 1 : 0.2
    }

    Text {
        id: label
        anchors.left: icon.visible ? icon.right : parent.left
        anchors.leftMargin: icon.visible ? 10 : 16
        anchors.right: row.hasSubMenu ? arrow.left : parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        text: row.text
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.family: Style.fontFamily
        font.pixelSize: 14
        color: Style.colors.primaryContentText
        opacity: row.enabled ? 1 : 0.5
        renderType: Style.renderType
    }

    Image {
        id: arrow
        objectName: "subMenuArrow"
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        width: 12
        height: 12
        sourceSize: Qt.size(12, 12)
        visible: row.hasSubMenu
        rotation: -90
        source: visible ? Style.brandedImage(
                              "windows/CommunicationsWindow/advanced_call/advanced_call_submenu_arrow.png")
                        : ""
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
        onEntered: {
            if (!row.enabled)
                return;
            row.focusedByMouse = true;
            row.forceActiveFocus(Qt.MouseFocusReason);
            row.hoveredRow();
        }
        onClicked: {
            if (row.enabled)
                row.clicked(false);
        }
    }
}
