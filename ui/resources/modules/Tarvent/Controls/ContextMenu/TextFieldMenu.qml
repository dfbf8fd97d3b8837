import QtQuick 2.15
import QtQuick.Controls 1.4 as Controls
import Tarvent.Styles 2.0
import "../Menu"

// Cut, Copy, Paste and Select All of a text control.
ControlsMenu {
    id: menu

    property var control: null

    readonly property bool hasSelection: !!control && !!control.selectedText
    readonly property bool isPassword: !!control && control.echoMode !== undefined
                                       && control.echoMode !== TextInput.Normal
    readonly property bool isReadOnly: !!control && !!control.readOnly

    Controls.MenuItem {
        text: qsTr("Cut") + Style.languageChange
        enabled: menu.hasSelection && !menu.isPassword && !menu.isReadOnly
        onTriggered: menu.control.cut()
    }
    Controls.MenuItem {
        text: qsTr("Copy") + Style.languageChange
        enabled: menu.hasSelection && !menu.isPassword
        onTriggered: menu.control.copy()
    }
    Controls.MenuItem {
        text: qsTr("Paste") + Style.languageChange
        enabled: !!menu.control && !!menu.control.canPaste
        // Every control the menu serves pastes by its own paste(); fields
        // that paste their own way (handlingPaste) are served by the window's
        // text-field actions, not by this menu.
        onTriggered: menu.control.paste()
    }
    Controls.MenuSeparator {}
    Controls.MenuItem {
        text: qsTr("Select All") + Style.languageChange
        enabled: !!menu.control && (!!menu.control.length || !!menu.control.count)
        onTriggered: menu.control.selectAll()
    }
}
