import QtQuick 2.15
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.4
import Tarvent.Utils 2.0

// Style components of the program's Qt Quick Controls 1 items, over the
// colours and fonts of BaseControlStyles.
BaseControlStyles {
    id: styles

    property Component passwordEditStyle: UnderlinedTextFieldStyle {
        controlStyles: styles
        font.weight: Font.Medium
        passwordCharacter: "\u25CF"
    }

    property Component loginWindowTextFieldStyle: UnderlinedTextFieldStyle {
        controlStyles: styles
    }

    property Component materialDesignTextFieldStyle: UnderlinedTextFieldStyle {
        controlStyles: styles
        padding.bottom: 10
    }

    property Component textFieldStyle: BaseTextFieldStyle {
        controlStyles: styles
    }

    property Component callParkTextFieldStyle: BaseTextFieldStyle {
        controlStyles: styles
        font.pixelSize: 14
        font.weight: Font.Normal
    }

    property Component settingsTextFieldStyle: SettingsTextFieldStyle {
        controlStyles: styles
    }

    property Component settingsCallForwardingTextFieldStyle: SettingsTextFieldStyle {
        controlStyles: styles
        font.pixelSize: 9
    }

    property Component settingsSelectableLabelStyle: BaseTextFieldStyle {
        controlStyles: styles
        padding.left: 0
        padding.right: 0
    }

    property Component liveMeetingGuestEditStyle: BaseTextFieldStyle {
        controlStyles: styles
        font.pixelSize: 14
        font.weight: Font.Normal
        padding.left: 6
        background: Rectangle {
            radius: 5
            color: styles.getColor("ContentBackground")
            border.color: FocusRingHelper.getTextInputFocusRingColor(control, styles)
            border.width: FocusRingHelper.getTextInputFocusRingWidth(control)
        }
    }

    property Component textAreaStyle: TextAreaStyle {
        textColor: styles.getColor("PrimaryContentText")
        selectionColor: styles.getColor("HighlightBackground")
        selectedTextColor: styles.getColor("HighlightText")
        backgroundColor: styles.getColor("ContentBackground")
        renderType: styles.renderType
        font.family: styles.fontFamily
        font.pixelSize: 12
        font.weight: Font.Medium
        textMargin: 0
        frame: Item {}
        transientScrollBars: true
        handle: TransientScrollBarHandle {
            controlStyles: styles
            handleSize: 6
            horizontal: styleData.horizontal
        }
        scrollBarBackground: TransientScrollBarTrack {
            controlStyles: styles
            hovered: styleData.hovered
        }
    }

    property Component scrollViewStyle: ScrollViewStyle {
        transientScrollBars: true
        frame: Item {}
        handle: TransientScrollBarHandle {
            controlStyles: styles
            horizontal: styleData.horizontal
        }
        scrollBarBackground: TransientScrollBarTrack {
            controlStyles: styles
            hovered: styleData.hovered
        }
    }

    property Component loginWindowComboBoxStyle: ComboBoxStyle {
        renderType: styles.renderType
        font.family: styles.fontFamily
        font.pixelSize: 12
        font.weight: Font.Medium
        textColor: styles.getColor("PrimaryContentText")
        selectionColor: styles.getColor("HighlightBackground")
        selectedTextColor: styles.getColor("HighlightText")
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
                source: styles.brandedImage("ar6.png")
            }
        }
    }

    property Component settingsComboBoxStyle: ComboBoxStyle {
        renderType: styles.renderType
        font.family: styles.fontFamily
        font.pixelSize: 10
        font.weight: Font.Medium
        font.underline: false
        textColor: styles.getColor("DropdownText")
        selectionColor: styles.getColor("HighlightBackground")
        selectedTextColor: styles.getColor("HighlightText")
        background: Rectangle {
            implicitWidth: 125
            implicitHeight: 25
            radius: 4
            color: styles.getColor("DropdownBackground")
            border.width: FocusRingHelper.isFocusedByKeyboard(control) ? 2 : 0
            border.color: styles.getColor("FocusRing")

            Image {
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                width: 8
                height: 8
                source: styles.brandedImage("windows/MainWindow/settings_dropdown_arrow.png")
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
            renderType: styles.renderType
            font.family: styles.fontFamily
            font.pixelSize: 11
            font.weight: Font.Medium
            opacity: control.enabled ? 1 : 0.5
            color: styles.getColor(control.isForLoginWindow === true ? "LoginText" : "PrimaryContentText")
        }
        indicator: Rectangle {
            implicitWidth: 14
            implicitHeight: 15
            radius: 4
            color: styles.getColor(control.checked ? "PrimaryButton" : "LoginCheckBox")
            border.color: styles.getColor(FocusRingHelper.isFocusedByKeyboard(control) ? "FocusRing"
                                                                                       : "Separators")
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
                color: styles.getColor("LoginCheckBox")

                Rectangle {
                    anchors.left: parent.left
                    anchors.top: parent.top
                    width: 3
                    height: 7
                    color: styles.getColor("PrimaryButton")
                }
            }
        }
    }

    property Component settingsRadioButtonStyle: RadioButtonCircleStyle {
        controlStyles: styles
    }

    property Component callParkRadioButtonStyle: RadioButtonCircleStyle {
        controlStyles: styles
        labelSize: 14
        circleSize: 14
    }

    property Component settingsSwitchStyle: SwitchStyle {
        handle: Rectangle {
            implicitWidth: 10
            implicitHeight: 10
            radius: width / 2
            color: styles.getColor(control.checked ? "SwitchIndicatorOn" : "SwitchIndicatorOff")
        }
        groove: Item {
            implicitWidth: 25
            implicitHeight: 10

            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width
                height: parent.height / 2
                radius: height / 2
                color: styles.getColor(control.checked ? "SwitchLineOn" : "SwitchLineOff")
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
                sweepColor: styles.getColor("PrimaryBackground")
            }

            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: "transparent"
                border.width: 5
                border.color: styles.getColor("ContentBackground")
            }

            Rectangle {
                anchors.fill: parent
                anchors.margins: 5
                radius: width / 2
                color: "transparent"
                border.width: 3
                border.color: styles.getColor(parent.fraction >= 1 ? "PrimaryBackground"
                                                                   : "ContentBackground")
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
                sweepColor: styles.getColor("Icon")
            }

            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: "transparent"
                border.width: 2
                border.color: styles.getColor("IconSeparator")
            }
        }
    }
}
