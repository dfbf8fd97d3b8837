import QtQuick 2.15
import QtQuick.Controls 1.4
import QtQuick.Controls.Styles 1.4
import Tarvent.Utils 2.0

// Style components of the program's Qt Quick Controls 1 items, and the one
// place QML reads colours, fonts and branded icons from. Colours come from the
// window's style; the fallback palette serves views shown without one
// (previews, tests) so that no control draws with literal colours.
QtObject {
    id: styles

    readonly property bool isOsx: Qt.platform.os === "osx"
    readonly property int renderType: isOsx ? Text.QtRendering : Text.NativeRendering
    readonly property bool hasStyle: typeof newNimbraStyle !== "undefined" && newNimbraStyle !== null
    readonly property string fontFamily: hasStyle ? newNimbraStyle.fontFamily
                                                  : Qt.application.font.family
    // Appended to translated texts so that they follow the interface language.
    readonly property string languageChange: typeof rootWindow !== "undefined" && rootWindow
                                             ? rootWindow.languageChangeProperty : ""

    readonly property var fallbackPalette: ({
        "AccentText": "#0a6ed1",
        "AdvCallMenuIcon": "#0a6ed1",
        "AdvCallMenuText": "#32363a",
        "AppNotificationText": "#32363a",
        "BadgeBackground": "#d0021b",
        "BadgeText": "#ffffff",
        "CallHistoryUnderline": "#0a6ed1",
        "CellSelectedBackground": "#e5f0fa",
        "ContentBackground": "#ffffff",
        "ContentSeparator": "#d9dcdf",
        "DialogHeaderBackground": "#0a6ed1",
        "DimmedText": "#8a8f94",
        "DropdownBackground": "#eef0f2",
        "DropdownText": "#32363a",
        "ErrorText": "#d0021b",
        "FocusRing": "#0a6ed1",
        "HighlightBackground": "#0a6ed1",
        "HighlightText": "#ffffff",
        "HoverBackground": "#000000",
        "Icon": "#6a6d70",
        "IconSeparator": "#d9dcdf",
        "LoginCheckBox": "#ffffff",
        "LoginText": "#32363a",
        "NotificationBackground": "#ffffff",
        "NotificationOutline": "#d9dcdf",
        "NotificationText": "#32363a",
        "OutlineInputField": "#8a8f94",
        "PrimaryBackground": "#0a6ed1",
        "PrimaryButton": "#0a6ed1",
        "PrimaryButtonReverse": "#ffffff",
        "PrimaryContentText": "#32363a",
        "PrimaryText": "#32363a",
        "RadioButtonOff": "#8a8f94",
        "RadioButtonOn": "#0a6ed1",
        "ScrollBar": "#8a8f94",
        "SecondaryContentText": "#6a6d70",
        "SelectedCallHistoryBackground": "#e5f0fa",
        "SelectedIconBar": "#0a6ed1",
        "SelectedTab": "#0a6ed1",
        "Separators": "#d9dcdf",
        "SettingsHeaderBackground": "#eef0f2",
        "SettingsHeaderText": "#32363a",
        "SwitchIndicatorOff": "#ffffff",
        "SwitchIndicatorOn": "#ffffff",
        "SwitchLineOff": "#8a8f94",
        "SwitchLineOn": "#0a6ed1",
        "UnselectedTabBackground": "#f0f0f0",
        "VolumeBarEmpty": "#d9dcdf",
        "conferenceRoomHighlightText": "#9fc4ea",
        "conferenceRoomScrollBar": "#ffffff",
        "conferenceRoomTextSelection": "#0a6ed1",
        "conferenceRoomWhiteBackground": "#ffffff",
        "conferenceRoomWhiteText": "#ffffff"
    })

    function getColor(id) {
        if (hasStyle) {
            var styled = newNimbraStyle.getColor(id);
            if (styled !== "")
                return styled;
        }
        if (fallbackPalette[id] === undefined) {
            console.warn("No colour for identifier:", id);
            return "transparent";
        }
        return fallbackPalette[id];
    }

    // Icons that follow the brand are served by the branded image provider.
    function brandedImage(path) {
        if (typeof brandedImgs === "undefined" || !brandedImgs || path === "")
            return "";
        return brandedImgs.pathPrefix() + path;
    }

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
