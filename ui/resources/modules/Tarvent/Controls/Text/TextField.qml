import QtQuick 2.15
import QtQuick.Controls 1.4 as Controls
import "textFieldActions.js" as TextFieldActions

// Text field wired to the window's text-field actions.
Controls.TextField {
    id: field

    // The window's text-field actions, when the window has them.
    property var actionsHandler: typeof textFieldActionsHandler !== "undefined"
                                 ? textFieldActionsHandler : null

    onActiveFocusChanged: TextFieldActions.focusChanged(actionsHandler, field)
    onVisibleChanged: TextFieldActions.visibilityChanged(actionsHandler, field)
    onSelectedTextChanged: TextFieldActions.selectionChanged(actionsHandler, field)

    // Shift and Ctrl released together would otherwise reach the window's shortcuts.
    Keys.onReleased: {
        event.accepted = (event.key === Qt.Key_Shift && (event.modifiers & Qt.ControlModifier))
                || (event.key === Qt.Key_Control && (event.modifiers & Qt.ShiftModifier));
    }
}
