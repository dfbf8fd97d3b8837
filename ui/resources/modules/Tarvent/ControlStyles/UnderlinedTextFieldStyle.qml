import QtQuick 2.15
import Tarvent.Styles 2.0

// A text field on the content background with a line under it: 1 px in
// Separators, or 2 px in PrimaryBackground reaching 1 px below while the
// field has the focus.
BaseTextFieldStyle {
    id: fieldStyle

    placeholderTextColor: Style.colors.secondaryContentText
    font.pixelSize: 13
    font.weight: Font.Normal
    padding.top: 0
    padding.bottom: 1
    padding.left: 2
    padding.right: 0
    background: Rectangle {
        color: Style.colors.contentBackground

        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.bottomMargin: control.activeFocus ? -1 : 0
            height: control.activeFocus ? 2 : 1
            color: control.activeFocus ? Style.colors.primaryBackground
                                       : Style.colors.separators
        }
    }
}
