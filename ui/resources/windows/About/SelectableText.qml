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
    font.family: Style.fontFamily
    font.pixelSize: 12
    color: Style.colors.primaryContentText
    selectionColor: Style.colors.highlightBackground
    selectedTextColor: Style.colors.highlightText

    onActiveFocusChanged: deselect()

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
