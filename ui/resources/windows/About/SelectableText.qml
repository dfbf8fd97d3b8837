import QtQuick 2.15
import Tarvent.Controls 2.0
import Tarvent.Styles 2.0

// Read-only, wrapped rich text of the About pages that the mouse can select.
TextEdit {
    id: selectable

    readOnly: true
    selectByMouse: true
    wrapMode: TextEdit.Wrap
    textFormat: TextEdit.RichText
    font.family: styles.fontFamily
    font.pixelSize: 12
    color: styles.getColor("PrimaryContentText")
    selectionColor: styles.getColor("HighlightBackground")
    selectedTextColor: styles.getColor("HighlightText")

    onActiveFocusChanged: deselect()

    ControlStyles {
        id: styles
    }

    TextFieldMenu {
        id: menu
        control: selectable
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.RightButton
        cursorShape: selectable.hoveredLink ? Qt.PointingHandCursor : Qt.IBeamCursor
        onClicked: menu.popup()
    }
}
