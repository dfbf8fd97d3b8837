import QtQuick 2.15
import Tarvent.Styles 2.0
import "../Focus"

// Filled button with a text.
Rectangle {
    id: button

    property alias label: caption.text
    property alias textColor: caption.color
    property alias textMaxLineCount: caption.maximumLineCount
    property alias textElideType: caption.elide
    readonly property bool textTruncated: caption.truncated
    property alias buttonRadius: button.radius
    property color hoverColor: Style.colors.hoverBackground
    property real hoverOpacity: 0.1
    property bool useHoverBackground: true
    property real focusIndicatorRadius: 5
    property real focusIndicatorMargins: -1
    property bool useAlwaysFocusIndicator: false
    property bool activable: false
    property bool buttonControlsActive: true
    property bool active: false
    property bool clickedActive: false

    // Focus taken by a click shows no focus ring.
    property bool focusedByMouse: false
    readonly property bool focusRingShown: useAlwaysFocusIndicator
                                           || (enabled && activeFocus && !focusedByMouse)

    signal clicked(var mouse)
    signal doubleClicked(var mouse)
    signal pressAndHold(var mouse)
    signal entered
    signal exited
    signal positionChanged

    function measuredTextWidth() {
        if (typeof rootWindow !== "undefined" && rootWindow && rootWindow.calcTextWidth)
            return rootWindow.calcTextWidth(caption.text, caption.font);
        return caption.implicitWidth;
    }

    function activate(mouse) {
        if (!enabled)
            return;
        if (activable) {
            clickedActive = !clickedActive;
            if (buttonControlsActive)
                active = clickedActive;
        }
        clicked(mouse);
    }

    implicitWidth: measuredTextWidth() + 20
    implicitHeight: caption.implicitHeight + 10
    radius: 4
    color: Style.colors.primaryButton
    opacity: enabled ? 1 : 0.5
    activeFocusOnTab: true

    onActiveChanged: clickedActive = active
    onActiveFocusChanged: {
        if (!activeFocus)
            focusedByMouse = false;
    }

    Keys.onPressed: {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter
                || event.key === Qt.Key_Space) {
            activate(null);
            event.accepted = true;
        }
    }

    Accessible.role: Accessible.Button
    Accessible.name: caption.text
    Accessible.onPressAction: activate(null)

    Rectangle {
        anchors.fill: parent
        radius: parent.radius
        visible: button.useHoverBackground && mouseArea.containsMouse && button.enabled
        opacity: button.hoverOpacity
        color: button.hoverColor
    }

    Text {
        id: caption
        anchors.fill: parent
        anchors.leftMargin: 5
        anchors.rightMargin: 5
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.WordWrap
        textFormat: Text.PlainText
        renderType: Style.renderType
        font.family: Style.fontFamily
        font.pixelSize: 13
        font.weight: Font.Medium
        color: Style.colors.primaryButtonReverse
        Accessible.ignored: true
    }

    FocusRing {
        anchors.fill: parent
        anchors.margins: button.focusIndicatorMargins
        radius: button.focusIndicatorRadius
        visible: button.focusRingShown
    }

    MouseArea {
        id: mouseArea
        anchors.fill: parent
        hoverEnabled: true
        onPressed: {
            button.focusedByMouse = true;
            button.forceActiveFocus(Qt.MouseFocusReason);
        }
        onClicked: button.activate(mouse)
        onDoubleClicked: button.doubleClicked(mouse)
        onPressAndHold: button.pressAndHold(mouse)
        onEntered: button.entered()
        onExited: button.exited()
        onPositionChanged: button.positionChanged()
    }
}
