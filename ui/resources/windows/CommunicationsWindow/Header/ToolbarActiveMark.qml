import QtQuick 2.15
import Tarvent.Styles 2.0

// The small triangle under the toolbar button whose pane is open.
Text {
    anchors.horizontalCenter: parent.horizontalCenter
    anchors.top: parent.bottom
    anchors.topMargin: -8
    visible: parent.active
    text: "\u25B2"
    textFormat: Text.PlainText
    font.pixelSize: 10
    opacity: 0.7
    color: Style.colors.contentSeparator
}
