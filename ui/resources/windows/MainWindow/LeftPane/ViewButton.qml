import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Controls 2.0
import Tarvent.Styles 2.0
import "views.js" as Views

// One button of the left pane: the icon of its view, a hover and an active
// background, its tooltip. A left click or the keyboard opens its view.
Item {
    id: viewButton

    property int buttonType: 0
    property int buttonIndex: 0
    property string imageBase: ""
    property string description: ""
    property string activeState: ""
    property bool activeOverride: true
    readonly property string viewName: Views.viewName(buttonType)
    readonly property bool active: activeOverride && activeState === viewName
    property alias badgeCount: badge.count
    default property alias extra: overlay.data

    signal leftPaneButtonClicked(string viewName, int buttonType, int buttonIndex, int focusReason)
    signal rightClicked
    signal showTooltip(string text)
    signal hideTooltip

    objectName: "leftPaneButton_" + viewName + "_" + buttonIndex
    width: 32
    height: 38
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: description

    function activate(reason) {
        viewButton.hideTooltip();
        viewButton.leftPaneButtonClicked(viewName, buttonType, buttonIndex, reason);
    }

    Keys.onPressed: {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter
                || event.key === Qt.Key_Space) {
            activate(Qt.TabFocusReason);
            event.accepted = true;
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: 4
        color: Style.colors.selectedNavIconBackground
        opacity: viewButton.active ? (mouseArea.containsMouse ? 0.7 : 0.6)
                                   : mouseArea.containsMouse ? 0.6 : 0
    }

    // The bar at the pane's edge that marks the open view.
    Rectangle {
        objectName: "activeMark"
        x: -4
        width: 3
        height: parent.height - 8
        anchors.verticalCenter: parent.verticalCenter
        radius: 1
        visible: viewButton.active
        color: Style.colors.selectedIconBar
    }

    Rectangle {
        anchors.fill: parent
        radius: 4
        color: "transparent"
        border.width: viewButton.activeFocus ? 2 : 0
        border.color: Style.colors.focusRing
    }

    Image {
        id: icon
        anchors.centerIn: parent
        width: 24
        height: 24
        sourceSize: Qt.size(24, 24)
        source: viewButton.imageBase !== "" ? viewButton.imageBase + "_normal.png" : ""
        opacity: viewButton.enabled ? 1 : 0.5
    }

    CountBadge {
        id: badge
        x: 3
        y: 4
    }

    Item {
        id: overlay
        anchors.fill: parent
    }

    MouseArea {
        id: mouseArea
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onClicked: {
            if (mouse.button === Qt.RightButton)
                viewButton.rightClicked();
            else
                viewButton.activate(Qt.MouseFocusReason);
        }
        onEntered: viewButton.showTooltip(viewButton.description)
        onExited: viewButton.hideTooltip()
    }
}
