import QtQuick 2.15
import QtQuick.Controls.Styles 1.4
import Tarvent.Styles 2.0

// The parts every text field style of the program shares: the colours of the
// text and the selection, the font and the rendering.
TextFieldStyle {
    textColor: Style.colors.primaryContentText
    placeholderTextColor: Style.colors.dimmedText
    selectionColor: Style.colors.highlightBackground
    selectedTextColor: Style.colors.highlightText
    renderType: Style.renderType
    font.family: Style.fontFamily
    font.pixelSize: 12
    font.weight: Font.Medium
    background: Item {}
}
