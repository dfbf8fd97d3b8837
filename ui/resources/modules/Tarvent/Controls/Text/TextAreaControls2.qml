import QtQuick 2.15
import QtQuick.Controls 2.15 as Controls2
import "textFieldActions.js" as TextFieldActions

// Qt Quick Controls 2 text area wired to the window's text-field actions.
Controls2.TextArea {
    id: area

    // The window's text-field actions, when the window has them.
    property var actionsHandler: typeof textFieldActionsHandler !== "undefined"
                                 ? textFieldActionsHandler : null

    selectByMouse: true

    onActiveFocusChanged: TextFieldActions.focusChanged(actionsHandler, area)
    onVisibleChanged: TextFieldActions.visibilityChanged(actionsHandler, area)
    onSelectedTextChanged: TextFieldActions.selectionChanged(actionsHandler, area)
}
