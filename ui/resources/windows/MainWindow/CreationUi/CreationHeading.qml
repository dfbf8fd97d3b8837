import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Styles 2.0

// The heading of a page of the "New..." tab.
Text {
    height: 40
    verticalAlignment: Text.AlignVCenter
    textFormat: Text.PlainText
    font.family: Style.fontFamily
    font.pixelSize: 15
    font.weight: Font.Medium
    color: Style.colors.primaryContentText
    renderType: Style.renderType
}
