import QtQuick 2.15
import QtQuick.Controls.Styles 1.4

// The parts every text field style of the program shares: the colours of the
// text and the selection, the font and the rendering.
TextFieldStyle {
    property QtObject controlStyles: null

    textColor: controlStyles.getColor("PrimaryContentText")
    placeholderTextColor: controlStyles.getColor("DimmedText")
    selectionColor: controlStyles.getColor("HighlightBackground")
    selectedTextColor: controlStyles.getColor("HighlightText")
    renderType: controlStyles.renderType
    font.family: controlStyles.fontFamily
    font.pixelSize: 12
    font.weight: Font.Medium
    background: Item {}
}
