import QtQuick 2.15
import QtQml 2.15

// Sets the text of a menu row of a handler; without the row it does nothing.
Binding {
    property var handler: null
    property int rowId: -1

    readonly property var row: handler ? handler.getMenuItem(rowId) : null

    target: row
    property: "text"
    when: !!row
    restoreMode: Binding.RestoreNone
}
