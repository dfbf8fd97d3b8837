import QtQuick 2.15
import QtQuick.Controls.Styles 1.4
import Tarvent.Utils 2.0
import Tarvent.Styles 2.0

// A radio button drawn as a circle with a dot while checked.
RadioButtonStyle {
    id: radioStyle

    property int labelSize: 11
    property int circleSize: 11

    label: Text {
        text: control.text
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        renderType: Style.renderType
        font.family: Style.fontFamily
        font.pixelSize: radioStyle.labelSize
        font.weight: Font.Medium
        color: Style.colors.primaryContentText
    }
    indicator: Rectangle {
        implicitWidth: radioStyle.circleSize
        implicitHeight: radioStyle.circleSize
        radius: width / 2
        color: "transparent"
        border.width: FocusRingHelper.isFocusedByKeyboard(control) ? 2 : 1
        border.color: control.activeFocus ? Style.colors.focusRing
                                          : (control.checked ? Style.colors.radioButtonOn : Style.colors.radioButtonOff)

        Rectangle {
            anchors.centerIn: parent
            width: parent.width / 2
            height: width
            radius: width / 2
            visible: control.checked
            color: Style.colors.radioButtonOn
        }
    }
}
