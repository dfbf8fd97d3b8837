import QtQuick 2.15

// Gives the focus to a control when the settings are opened at its item.
Connections {
    property Item focusTarget: null

    ignoreUnknownSignals: true

    function onActivated() {
        if (focusTarget)
            focusTarget.forceActiveFocus(Qt.OtherFocusReason);
    }
}
