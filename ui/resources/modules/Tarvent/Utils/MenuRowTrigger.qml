import QtQuick 2.15

// Runs `action` whenever the user chooses a menu row of a handler.
QtObject {
    id: trigger

    property var handler: null
    property int rowId: -1
    property var action: null

    // Kept inside: handlers of a Connections type are lost on a derived type
    // that declares properties of its own.
    property Connections connection: Connections {
        target: trigger.handler ? trigger.handler.getMenuItem(trigger.rowId) : null
        ignoreUnknownSignals: true

        function onTriggered() {
            trigger.action();
        }
    }
}
