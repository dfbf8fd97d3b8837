import QtQuick 2.15
import QtQuick.Controls 1.4 as Controls
import "textFieldActions.js" as TextFieldActions

// Text area wired to the window's text-field actions.
Controls.TextArea {
    id: area

    // The window's text-field actions, when the window has them.
    property var actionsHandler: typeof textFieldActionsHandler !== "undefined"
                                 ? textFieldActionsHandler : null

    onActiveFocusChanged: TextFieldActions.focusChanged(actionsHandler, area)
    onVisibleChanged: TextFieldActions.visibilityChanged(actionsHandler, area)
    onSelectedTextChanged: TextFieldActions.selectionChanged(actionsHandler, area)
}
