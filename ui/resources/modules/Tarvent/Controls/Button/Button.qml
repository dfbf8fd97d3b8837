import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Styles 2.0
import "../Focus"
import "buttonImages.js" as ButtonImages

// Image button; the image follows the hover and active states.
Item {
    id: button

    property string image_base
    property string extension: "png"
    property color hoverColor: Style.colors.hoverBackground
    property color activeColor: hoverColor
    property color borderColor: Style.colors.primaryContentText
    property real activeOpacity: 0.1
    property real hoverOpacity: 0.1
    property real activeHoverOpacity: activeOpacity + hoverOpacity
    property real disabledOpacity: 0.5
    property int borderWidth: 0
    property bool useSourceSize: false
    property int sourceWidth: 0
    property int sourceHeight: 0
    property bool acceptRightClick: false
    property bool mouseHoverEnabled: true
    property bool showActiveIndicator: false
    property bool useHoverState: true
    property bool useHoverImage: true
    property bool useActive: false
    property bool useHoverBackground: false
    property bool useActiveBackground: true
    property bool activable: false
    property bool buttonControlsActive: true
    property bool active: false
    property bool clickedActive: false
    readonly property bool hover: mouseArea.containsMouse && enabled && useHoverState
    readonly property bool clicking: mouseArea.pressed
    property real focusIndicatorMargins: 0
    property real focusIndicatorRadius: 5
    property string description
    property string label
    property real posX: 0
    property real posY: 0

    readonly property bool activeState: clicking || active || clickedActive
    property bool focusIndicatorAllowed: true
    readonly property var imageSources: ButtonImages.sources(image_base, extension, useActive,
                                                            resourceExists)
    readonly property string shownImage: ButtonImages.shownImage(useActive, activeState,
                                                                 hover && useHoverImage, enabled)
    readonly property string shownSource: imageSources[shownImage]

    signal clicked(var mouse)
    signal doubleClicked(var mouse)
    signal pressed(var mouse)
    signal pressAndHold(var mouse)
    signal released
    signal entered
    signal exited
    signal positionChanged
    signal focusedButtonNotVisible

    function resourceExists(source) {
        return QmlHelper.checkResource(source);
    }

    function takeFocus(showFocusIndicator) {
        focusIndicatorAllowed = showFocusIndicator;
        forceActiveFocus();
    }

    function resetClickedActive() {
        clickedActive = false;
    }

    function topmostParent() {
        var item = parent;
        while (item && item.parent)
            item = item.parent;
        return item;
    }

    function imageOpacity(state) {
        if (shownImage !== state)
            return 0;
        return enabled ? 1 : disabledOpacity;
    }

    function activate(mouse) {
        if (!enabled)
            return;
        if (activable) {
            clickedActive = !clickedActive;
            if (buttonControlsActive)
                active = clickedActive;
        }
        console.log("Action triggered. Button type: " + image_base);
        console.log("Action triggered from " + parent + " -> " + topmostParent());
        clicked(mouse);
    }

    onActiveChanged: clickedActive = active
    onActiveFocusChanged: {
        if (!activeFocus)
            focusIndicatorAllowed = true;
    }
    onVisibleChanged: {
        if (!visible && focus)
            focusedButtonNotVisible();
    }

    Keys.onPressed: {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter
                || event.key === Qt.Key_Space) {
            activate(null);
            event.accepted = true;
        }
    }

    Accessible.role: Accessible.Button
    Accessible.name: description
    Accessible.onPressAction: activate(null)

    Rectangle {
        anchors.fill: parent
        visible: (button.hover && button.useHoverBackground)
                 || (button.activeState && button.useActiveBackground)
        opacity: button.hover && button.activeState ? button.activeHoverOpacity
                                                    : button.activeState ? button.activeOpacity
                                                                         : button.hoverOpacity
        color: button.activeState ? button.activeColor : button.hoverColor
        border.width: button.borderWidth
        border.color: button.borderColor
    }

    Repeater {
        model: ["normal", "hover", "active", "activeHover"]

        Image {
            readonly property string imageState: modelData
            readonly property int fadeDuration: imageState === "hover" ? 250 : 200

            anchors.centerIn: parent
            width: button.useSourceSize ? button.sourceWidth : button.width
            height: button.useSourceSize ? button.sourceHeight : button.height
            fillMode: Image.PreserveAspectFit
            source: button.imageSources[imageState]
            visible: opacity > 0
            opacity: button.imageOpacity(imageState)

            Behavior on opacity {
                enabled: imageState !== "normal"
                NumberAnimation {
                    duration: fadeDuration
                    easing.type: Easing.OutQuart
                }
            }
        }
    }

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 2
        visible: button.showActiveIndicator && (button.active || button.clickedActive)
        color: Style.colors.selectedIconBar
    }

    FocusRing {
        anchors.fill: parent
        anchors.margins: button.focusIndicatorMargins
        radius: button.focusIndicatorRadius
        visible: button.activeFocus && button.focusIndicatorAllowed
    }

    MouseArea {
        id: mouseArea
        anchors.fill: parent
        hoverEnabled: button.mouseHoverEnabled
        acceptedButtons: button.acceptRightClick ? Qt.LeftButton | Qt.RightButton : Qt.LeftButton
        onClicked: button.activate(mouse)
        onDoubleClicked: button.doubleClicked(mouse)
        onPressed: button.pressed(mouse)
        onPressAndHold: button.pressAndHold(mouse)
        onReleased: button.released()
        onEntered: button.entered()
        onExited: button.exited()
        onPositionChanged: {
            button.posX = mouse.x;
            button.posY = mouse.y;
            button.positionChanged();
        }
    }
}
