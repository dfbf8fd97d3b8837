import QtQuick 2.15
import QtQuick.Controls 1.4 as Controls
import Tarvent.Controls 2.0

// The edit menu of a login window text field: what a text field of the
// control library offers, made the first time the field is right-clicked.
ControlsMenu {
    id: menu

    property TextInput input: null

    readonly property bool hasSelection: !!input && input.selectionStart !== input.selectionEnd
    readonly property bool editable: !!input && !input.readOnly

    Controls.MenuItem {
        text: qsTr("&Undo")
        shortcut: StandardKey.Undo
        iconName: "edit-undo"
        enabled: !!menu.input && menu.input.canUndo
        onTriggered: menu.input.undo()
    }
    Controls.MenuItem {
        text: qsTr("&Redo")
        shortcut: StandardKey.Redo
        iconName: "edit-redo"
        enabled: !!menu.input && menu.input.canRedo
        onTriggered: menu.input.redo()
    }
    Controls.MenuSeparator {}
    Controls.MenuItem {
        text: qsTr("Cu&t")
        shortcut: StandardKey.Cut
        iconName: "edit-cut"
        enabled: menu.editable && menu.hasSelection
        onTriggered: {
            menu.input.cut();
            menu.input.select(menu.input.cursorPosition, menu.input.cursorPosition);
        }
    }
    Controls.MenuItem {
        text: qsTr("&Copy")
        shortcut: StandardKey.Copy
        iconName: "edit-copy"
        enabled: menu.hasSelection
        onTriggered: {
            menu.input.copy();
            menu.input.select(menu.input.cursorPosition, menu.input.cursorPosition);
        }
    }
    Controls.MenuItem {
        text: qsTr("&Paste")
        shortcut: StandardKey.Paste
        iconName: "edit-paste"
        enabled: !!menu.input && menu.input.canPaste
        onTriggered: menu.input.paste()
    }
    Controls.MenuItem {
        text: qsTr("Delete")
        shortcut: StandardKey.Delete
        iconName: "edit-delete"
        enabled: menu.editable && menu.hasSelection
        onTriggered: menu.input.remove(menu.input.selectionStart, menu.input.selectionEnd)
    }
    Controls.MenuItem {
        text: qsTr("Clear")
        shortcut: StandardKey.DeleteCompleteLine
        iconName: "edit-clear"
        enabled: menu.editable && menu.input.length > 0
        onTriggered: menu.input.remove(0, menu.input.length)
    }
    Controls.MenuSeparator {}
    Controls.MenuItem {
        text: qsTr("Select All")
        shortcut: StandardKey.SelectAll
        enabled: !!menu.input
                 && !(menu.input.selectionStart === 0 && menu.input.selectionEnd === menu.input.length)
        onTriggered: menu.input.selectAll()
    }
}
