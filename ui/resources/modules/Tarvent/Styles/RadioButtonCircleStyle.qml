import QtQuick 2.15
import QtQuick.Controls.Styles 1.4
import Tarvent.Utils 2.0

// A radio button drawn as a circle with a dot while checked.
RadioButtonStyle {
    id: radioStyle

    property QtObject controlStyles: null
    property int labelSize: 11
    property int circleSize: 11

    label: Text {
        text: control.text
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        renderType: radioStyle.controlStyles.renderType
        font.family: radioStyle.controlStyles.fontFamily
        font.pixelSize: radioStyle.labelSize
        font.weight: Font.Medium
        color: radioStyle.controlStyles.getColor("PrimaryContentText")
    }
    indicator: Rectangle {
        implicitWidth: radioStyle.circleSize
        implicitHeight: radioStyle.circleSize
        radius: width / 2
        color: "transparent"
        border.width: FocusRingHelper.isFocusedByKeyboard(control) ? 2 : 1
        border.color: control.activeFocus ? radioStyle.controlStyles.getColor("FocusRing")
                                          : radioStyle.controlStyles.getColor(control.checked ? "RadioButtonOn"
                                                                                         : "RadioButtonOff")

        Rectangle {
            anchors.centerIn: parent
            width: parent.width / 2
            height: width
            radius: width / 2
            visible: control.checked
            color: radioStyle.controlStyles.getColor("RadioButtonOn")
        }
    }
}
