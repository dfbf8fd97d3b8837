import QtQuick 2.15
import Tarvent.Controls 2.0

// One button of the call controls: its description as tooltip, the focus
// reported to the strip, and the focus passed on once it is disabled.
Button {
    id: button

    // The CallControls the button belongs to.
    property var strip: null

    width: 32
    height: 32
    useHoverBackground: true
    useActive: true
    activeFocusOnTab: true

    // The second of two quick clicks acts like the first (mute, then unmute).
    onDoubleClicked: activate(mouse)
    onEntered: strip.showTooltip(description)
    // A click that changes the description (Hold, Unhold) shows the new one.
    onDescriptionChanged: if (hover) strip.showTooltip(description)
    onExited: strip.hideTooltip()
    onActiveFocusChanged: {
        if (activeFocus)
            strip.buttonFocused(button);
    }
    onEnabledChanged: {
        if (!enabled && activeFocus) {
            var next = nextItemInFocusChain(true);
            if (next)
                next.forceActiveFocus(Qt.TabFocusReason);
        }
    }
    onVisibleChanged: if (strip) strip.buttonsChanged()
}
