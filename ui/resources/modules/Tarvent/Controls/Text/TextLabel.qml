import QtQuick 2.15
import QtQuick.Controls 1.4 as Controls
import Tarvent.Styles 2.0
import "../Focus"

// The label used for all text of the program.
Controls.Label {
    id: label

    property real focusIndicatorLeftMargin: -5

    signal enterPressed

    textFormat: Text.PlainText
    renderType: Style.renderType
    font.family: Style.fontFamily

    Keys.onReturnPressed: enterPressed()
    Keys.onEnterPressed: enterPressed()

    // A label takes the focus only by the keyboard, so the ring always shows.
    FocusRing {
        anchors.fill: parent
        anchors.leftMargin: label.focusIndicatorLeftMargin
        anchors.rightMargin: -5
        anchors.topMargin: -3
        anchors.bottomMargin: -3
        radius: 3
        visible: label.activeFocus
    }
}
