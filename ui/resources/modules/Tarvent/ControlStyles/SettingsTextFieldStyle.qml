import QtQuick 2.15
import Tarvent.Utils 2.0
import Tarvent.Styles 2.0

// The pill-shaped text field of the settings pages.
BaseTextFieldStyle {
    id: fieldStyle

    font.pixelSize: 10
    font.underline: false
    padding.left: 8
    // Room for the clear button while the field can be edited.
    padding.right: control.readOnly ? 8 : 16
    background: Rectangle {
        implicitHeight: 20
        radius: height / 2
        color: "transparent"
        border.color: FocusRingHelper.getTextInputFocusRingColor(control, Style.colors)
        border.width: FocusRingHelper.getTextInputFocusRingWidth(control)
    }
}
