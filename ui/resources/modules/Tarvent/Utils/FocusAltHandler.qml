import QtQuick 2.15

// Gives the focus back to its objects after the user has left the menu bar
// with Alt.
Item {
    id: handler

    property var focusedObjects: []
    property var visibleCheckObject: null
    property bool setActiveFocus: false
    property bool wasFocused: false
    property bool lostFocusToMenu: false
    property bool hadActiveFocus: false

    readonly property bool altPressed: typeof rootWindow !== "undefined" && !!rootWindow
                                       && !!rootWindow.altPressed

    function isFocused() {
        for (var i = 0; i < focusedObjects.length; ++i) {
            if (focusedObjects[i] && focusedObjects[i].focus)
                return true;
        }
        return false;
    }

    function setFocus(value) {
        for (var i = 0; i < focusedObjects.length; ++i) {
            if (focusedObjects[i])
                focusedObjects[i].focus = value;
        }
        if (value && setActiveFocus && lostFocusToMenu && focusedObjects.length > 0)
            focusedObjects[0].forceActiveFocus();
    }

    function rememberFocus() {
        wasFocused = isFocused();
        if (setActiveFocus && focusedObjects.length > 0 && focusedObjects[0]) {
            hadActiveFocus = focusedObjects[0].activeFocus;
            lostFocusToMenu = hadActiveFocus;
        }
    }

    onAltPressedChanged: {
        if (!visibleCheckObject || !visibleCheckObject.visible)
            return;
        if (altPressed)
            rememberFocus();
        else if (wasFocused)
            restoreTimer.restart();
    }

    Timer {
        id: restoreTimer
        interval: 10
        onTriggered: handler.setFocus(true)
    }
}
