import QtQuick 2.15
import Tarvent.Styles 2.0
import "../Focus"

// System volume slider of a call, with a mute button.
Item {
    id: slider

    // Offers `systemVolume`, `systemMute`, `setSystemVolume` and `setSystemMute`.
    property var volumeHelper: null
    property int sliderWidth: 40

    readonly property int volume: volumeHelper ? volumeHelper.systemVolume : 0
    readonly property bool muted: !!volumeHelper && volumeHelper.systemMute
    readonly property int keyStep: 15
    property int pendingVolume: -1
    readonly property alias volumePending: applyTimer.running

    signal showTooltip(string text)
    signal hideTooltip

    function takeFocus() {
        handle.forceActiveFocus();
    }

    function applyVolume(value) {
        if (!volumeHelper)
            return;
        volumeHelper.setSystemVolume(value);
        if (muted && value !== 0)
            volumeHelper.setSystemMute(false);
    }

    // The system takes 0..100 only; the mouse area reaches past the bar.
    function clampedVolume(value) {
        return Math.max(0, Math.min(100, value));
    }

    // Applied once the pointer has rested for a moment.
    function requestVolume(x) {
        pendingVolume = clampedVolume(Math.round(100 * x / sliderWidth));
        applyTimer.restart();
    }

    function stepVolume(delta) {
        applyVolume(clampedVolume(volume + delta));
    }

    function toggleMute() {
        if (volumeHelper)
            volumeHelper.setSystemMute(!muted);
    }

    function description() {
        return muted ? qsTr("Muted") + Style.languageChange
                     : qsTr("Volume (%1)").arg(volume) + Style.languageChange;
    }

    implicitWidth: muteIcon.width + 8 + sliderWidth + handle.width
    implicitHeight: handle.height

    Timer {
        id: applyTimer
        interval: 150
        onTriggered: slider.applyVolume(slider.pendingVolume)
    }

    Image {
        id: muteIcon
        width: 12
        fillMode: Image.PreserveAspectFit
        anchors.verticalCenter: parent.verticalCenter
        source: Style.brandedImage("windows/CommunicationsWindow/advanced_call/volume.png")
        activeFocusOnTab: true
        Accessible.role: Accessible.Button
        Accessible.name: (slider.muted ? qsTr("Click to unmute speakers")
                                       : qsTr("Click to mute speakers")) + Style.languageChange
        Keys.onPressed: {
            if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter
                    || event.key === Qt.Key_Space) {
                slider.toggleMute();
                event.accepted = true;
            }
        }

        MouseArea {
            anchors.fill: parent
            onClicked: slider.toggleMute()
        }
    }

    Item {
        id: bar
        anchors.left: muteIcon.right
        anchors.leftMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        width: slider.sliderWidth
        height: 8

        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: Style.colors.volumeBarEmpty
        }

        Rectangle {
            width: slider.volume / 100 * bar.width
            height: parent.height
            radius: height / 2
            color: Style.colors.advCallMenuText
        }

        Rectangle {
            id: handle
            width: 16
            height: 16
            radius: 8
            x: Math.max(-4, slider.volume / 100 * bar.width - width / 2)
            anchors.verticalCenter: parent.verticalCenter
            color: Style.colors.advCallMenuText
            activeFocusOnTab: true
            Accessible.role: Accessible.Slider
            Accessible.name: slider.description()
            Accessible.onIncreaseAction: slider.stepVolume(slider.keyStep)
            Accessible.onDecreaseAction: slider.stepVolume(-slider.keyStep)
            Keys.onPressed: {
                switch (event.key) {
                case Qt.Key_Up:
                case Qt.Key_Right:
                    slider.stepVolume(slider.keyStep);
                    break;
                case Qt.Key_Down:
                case Qt.Key_Left:
                    slider.stepVolume(-slider.keyStep);
                    break;
                case Qt.Key_Return:
                case Qt.Key_Enter:
                    // Must not reach the key pad of the call.
                    break;
                default:
                    return;
                }
                event.accepted = true;
            }

            FocusRing {
                anchors.fill: parent
                anchors.margins: -2
                radius: width / 2
                visible: handle.activeFocus
            }
        }

        MouseArea {
            id: mouseArea
            objectName: "volumeMouseArea"
            width: slider.sliderWidth + handle.width
            height: parent.height + 8
            anchors.verticalCenter: parent.verticalCenter
            hoverEnabled: true
            onEntered: slider.showTooltip(slider.description())
            onExited: slider.hideTooltip()
            onPressed: {
                slider.hideTooltip();
                slider.requestVolume(mouse.x);
            }
            onPositionChanged: {
                if (pressed)
                    slider.requestVolume(Math.max(0, Math.min(width, mouse.x)));
            }
            onDoubleClicked: {
                applyTimer.stop();
                slider.toggleMute();
            }
        }
    }
}
