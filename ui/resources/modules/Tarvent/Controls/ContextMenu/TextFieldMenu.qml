import QtQuick 2.15
import QtQuick.Controls 1.4 as Controls
import Tarvent.Styles 2.0
import "../Menu"

// Cut, Copy, Paste and Select All of a text control.
ControlsMenu {
    id: menu

    property var control: null
    property bool handlingPaste: false

    readonly property bool hasSelection: !!control && !!control.selectedText
    readonly property bool isPassword: !!control && control.echoMode !== undefined
                                       && control.echoMode !== TextInput.Normal
    readonly property bool isReadOnly: !!control && !!control.readOnly
    readonly property ControlStyles styles: ControlStyles {}

    Controls.MenuItem {
        text: qsTr("Cut") + menu.styles.languageChange
        enabled: menu.hasSelection && !menu.isPassword && !menu.isReadOnly
        onTriggered: menu.control.cut()
    }
    Controls.MenuItem {
        text: qsTr("Copy") + menu.styles.languageChange
        enabled: menu.hasSelection && !menu.isPassword
        onTriggered: menu.control.copy()
    }
    Controls.MenuItem {
        text: qsTr("Paste") + menu.styles.languageChange
        enabled: !!menu.control && !!menu.control.canPaste
        onTriggered: {
            if (menu.handlingPaste)
                menu.control.handlePaste();
            else
                menu.control.paste();
        }
    }
    Controls.MenuSeparator {}
    Controls.MenuItem {
        text: qsTr("Select All") + menu.styles.languageChange
        enabled: !!menu.control && (!!menu.control.length || !!menu.control.count)
        onTriggered: menu.control.selectAll()
    }
}
