import QtQuick 2.15
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.4
import Tarvent.Utils 2.0
import Tarvent.Styles 2.0

// The style components of the program's Qt Quick Controls 1 items, over the
// colours and fonts of Style. Each view that styles such items makes its own
// set: a new colour clears the engine's component cache, and components kept
// from before would expect the controls' types of the old compilation.
QtObject {
    property Component passwordEditStyle: UnderlinedTextFieldStyle {
        font.weight: Font.Medium
        passwordCharacter: "\u25CF"
    }

    property Component loginWindowTextFieldStyle: UnderlinedTextFieldStyle {
    }

    property Component materialDesignTextFieldStyle: UnderlinedTextFieldStyle {
        padding.bottom: 10
    }

    property Component textFieldStyle: BaseTextFieldStyle {
    }

    property Component callParkTextFieldStyle: BaseTextFieldStyle {
        font.pixelSize: 14
        font.weight: Font.Normal
    }

    property Component settingsTextFieldStyle: SettingsTextFieldStyle {
    }

    property Component settingsCallForwardingTextFieldStyle: SettingsTextFieldStyle {
        font.pixelSize: 9
    }

    property Component settingsSelectableLabelStyle: BaseTextFieldStyle {
        padding.left: 0
        padding.right: 0
    }

    property Component liveMeetingGuestEditStyle: BaseTextFieldStyle {
        font.pixelSize: 14
        font.weight: Font.Normal
        padding.left: 6
        background: Rectangle {
            radius: 5
            color: Style.colors.contentBackground
            border.color: FocusRingHelper.getTextInputFocusRingColor(control, Style.colors)
            border.width: FocusRingHelper.getTextInputFocusRingWidth(control)
        }
    }

    property Component textAreaStyle: TextAreaStyle {
        textColor: Style.colors.primaryContentText
        selectionColor: Style.colors.highlightBackground
        selectedTextColor: Style.colors.highlightText
        backgroundColor: Style.colors.contentBackground
        renderType: Style.renderType
        font.family: Style.fontFamily
        font.pixelSize: 12
        font.weight: Font.Medium
        textMargin: 0
        frame: Item {}
        transientScrollBars: true
        handle: TransientScrollBarHandle {
            handleSize: 6
            horizontal: styleData.horizontal
        }
        scrollBarBackground: TransientScrollBarTrack {
            hovered: styleData.hovered
        }
    }

    property Component scrollViewStyle: ScrollViewStyle {
        transientScrollBars: true
        frame: Item {}
        handle: TransientScrollBarHandle {
            horizontal: styleData.horizontal
        }
        scrollBarBackground: TransientScrollBarTrack {
            hovered: styleData.hovered
        }
    }

    property Component loginWindowComboBoxStyle: ComboBoxStyle {
        renderType: Style.renderType
        font.family: Style.fontFamily
        font.pixelSize: 12
        font.weight: Font.Medium
        textColor: Style.colors.primaryContentText
        selectionColor: Style.colors.highlightBackground
        selectedTextColor: Style.colors.highlightText
        padding.top: 0
        padding.bottom: 1
        padding.left: 2
        padding.right: 0
        background: Item {
            implicitWidth: 100
            implicitHeight: 25

            Image {
                anchors.right: parent.right
                anchors.rightMargin: dropDownButtonWidth / 2
                anchors.verticalCenter: parent.verticalCenter
                width: 10
                height: 10
                visible: !!control.menu
                opacity: control.enabled ? 1 : 0.3
                source: Style.brandedImage("ar6.png")
            }
        }
    }

    property Component settingsComboBoxStyle: ComboBoxStyle {
        renderType: Style.renderType
        font.family: Style.fontFamily
        font.pixelSize: 10
        font.weight: Font.Medium
        font.underline: false
        textColor: Style.colors.dropdownText
        selectionColor: Style.colors.highlightBackground
        selectedTextColor: Style.colors.highlightText
        background: Rectangle {
            implicitWidth: 125
            implicitHeight: 25
            radius: 4
            color: Style.colors.dropdownBackground
            border.width: FocusRingHelper.isFocusedByKeyboard(control) ? 2 : 0
            border.color: Style.colors.focusRing

            Image {
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                width: 8
                height: 8
                source: Style.brandedImage("windows/MainWindow/settings_dropdown_arrow.png")
            }
        }
    }

    property Component checkBoxStyle: CheckBoxStyle {
        padding.top: control.verticalPadding !== undefined ? control.verticalPadding : 0
        padding.bottom: control.verticalPadding !== undefined ? control.verticalPadding : 0
        label: Text {
            topPadding: 1
            text: control.text
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            renderType: Style.renderType
            font.family: Style.fontFamily
            font.pixelSize: 11
            font.weight: Font.Medium
            opacity: control.enabled ? 1 : 0.5
            color: control.isForLoginWindow === true ? Style.colors.loginText : Style.colors.primaryContentText
        }
        indicator: Rectangle {
            implicitWidth: 14
            implicitHeight: 15
            radius: 4
            color: control.checked ? Style.colors.primaryButton : Style.colors.loginCheckBox
            border.color: FocusRingHelper.isFocusedByKeyboard(control) ? Style.colors.focusRing : Style.colors.separators
            border.width: FocusRingHelper.getTextInputFocusRingWidth(control)

            // The tick: a bar turned by 45 degrees with a smaller bar in its
            // corner, which leaves the hook.
            Rectangle {
                anchors.centerIn: parent
                anchors.verticalCenterOffset: -1
                width: 5
                height: 9
                rotation: 45
                visible: control.checked
                color: Style.colors.loginCheckBox

                Rectangle {
                    anchors.left: parent.left
                    anchors.top: parent.top
                    width: 3
                    height: 7
                    color: Style.colors.primaryButton
                }
            }
        }
    }

    property Component settingsRadioButtonStyle: RadioButtonCircleStyle {
    }

    property Component callParkRadioButtonStyle: RadioButtonCircleStyle {
        labelSize: 14
        circleSize: 14
    }

    property Component settingsSwitchStyle: SwitchStyle {
        handle: Rectangle {
            implicitWidth: 10
            implicitHeight: 10
            radius: width / 2
            color: control.checked ? Style.colors.switchIndicatorOn : Style.colors.switchIndicatorOff
        }
        groove: Item {
            implicitWidth: 25
            implicitHeight: 10

            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                height: parent.height / 2
                radius: height / 2
                color: control.checked ? Style.colors.switchLineOn : Style.colors.switchLineOff
            }
        }
    }

    // A 40 px ring; below 100 % the progress sweeps inside it.
    property Component progressIndicatorStyle: ProgressBarStyle {
        panel: Item {
            readonly property real fraction: control.maximumValue > control.minimumValue
                                             ? (control.value - control.minimumValue)
                                               / (control.maximumValue - control.minimumValue) : 0

            implicitWidth: 40
            implicitHeight: 40

            ProgressSweep {
                anchors.fill: parent
                visible: parent.fraction < 1
                fraction: parent.fraction
                sweepColor: Style.colors.primaryBackground
            }

            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: "transparent"
                border.width: 5
                border.color: Style.colors.contentBackground
            }

            Rectangle {
                anchors.fill: parent
                anchors.margins: 5
                radius: width / 2
                color: "transparent"
                border.width: 3
                border.color: parent.fraction >= 1 ? Style.colors.primaryBackground : Style.colors.contentBackground
            }
        }
    }

    // A 16 px ring swept up to value / maximum.
    property Component busyIndicatorStyle: ProgressBarStyle {
        panel: Item {
            implicitWidth: 16
            implicitHeight: 16

            ProgressSweep {
                anchors.fill: parent
                fraction: control.maximumValue > 0 ? control.value / control.maximumValue : 0
                sweepColor: Style.colors.icon
            }

            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: "transparent"
                border.width: 2
                border.color: Style.colors.iconSeparator
            }
        }
    }
}
