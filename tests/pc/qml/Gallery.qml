import QtQuick 2.15
import QtQuick.Controls 1.4 as Controls1
import Tarvent 2.0
import Tarvent.Controls 2.0
import Tarvent.ControlStyles 2.0
import Tarvent.Styles 2.0
import Tarvent.Utils 2.0

// One of each control of the program's QML modules, under a window root with
// its menu bar, for a picture to look at.
Window {
    id: gallery

    width: 960
    height: 780
    windowContext: 1
    menuModel: galleryMenuModel

    MenuModelFakes {
        id: fakes
    }

    readonly property var galleryMenuModel: fakes.model.createObject(gallery, {
        rows: ["File", "Edit", "View", "Call", "Help"].map(function (text) {
            return fakes.item.createObject(gallery, { text: text, itemType: ItemType.EMenu });
        })
    })

    QtObject {
        id: volumeHelper
        property int systemVolume: 60
        property bool systemMute: false
        function setSystemVolume(value) { systemVolume = value; }
        function setSystemMute(value) { systemMute = value; }
    }

    QtObject {
        id: audioHelper
        property bool usingHeadset: true
        function setIsUsingHeadset(value) { usingHeadset = value; }
    }

    QtObject {
        id: startUpSection
        property string header: "Start-up"
        property bool visible: true
        property var items: []
    }

    QtObject {
        id: settingsModel
        property var activePage: ({ type: 0, title: "General",
                                     iconBase: Style.brandedImage(
                                                   "windows/MainWindow/settings_general"),
                                     sections: [startUpSection] })
        function activatePage(type) {}
        function nextPageType() { return -1; }
        function prevPageType() { return -1; }
    }

    Rectangle {
        anchors.fill: parent
        color: Style.colors.contentBackground
    }

    NetworkUnavailableNotification {
        id: networkBar
        width: parent.width
        networkAvailable: false
    }

    Flow {
        anchors.top: networkBar.bottom
        anchors.left: parent.left
        anchors.right: settingsPage.left
        anchors.margins: 12
        spacing: 14

        GalleryCell {
            title: "Badge"
            Row {
                spacing: 6
                Badge { badgeText: "7" }
                Badge { badgeText: "42" }
                Badge { badgeText: "100" }
                Badge { badgeText: "3"; hasBorder: true }
            }
        }
        GalleryCell {
            title: "Button"
            Row {
                spacing: 6
                Button { width: 32; height: 32; image_base: "qrc:/tests/images/toggle" }
                Button { width: 32; height: 32; image_base: "qrc:/tests/images/toggle"; active: true; showActiveIndicator: true }
            }
        }
        GalleryCell {
            title: "TextButton"
            TextButton { label: "Sign In" }
        }
        GalleryCell {
            title: "TextFieldClearButton"
            TextFieldClearButton {}
        }
        GalleryCell {
            title: "Checkbox"
            Checkbox { label: "Remember me"; checked: true; imgSourse: "qrc:/tests/images/plain_normal.png"; imgSourseChecked: "qrc:/tests/images/toggle_active.png" }
        }
        GalleryCell {
            title: "CommunicationButtons"
            CommunicationButtons { model: [] }
        }
        GalleryCell {
            title: "RoundAvatar"
            Row {
                spacing: 6
                RoundAvatar { width: 40; height: 40; contactSource: ({ displayName: "Ann Lee" }) }
                RoundAvatar { width: 40; height: 40; contactSource: ({ firstName: "Max", lastName: "Roe" }) }
            }
        }
        GalleryCell {
            title: "TextLabel"
            TextLabel { text: "A label for all text" }
        }
        GalleryCell {
            title: "TextLabelWithDotAnimation"
            TextLabelWithDotAnimation { baseText: "Connecting" }
        }
        GalleryCell {
            title: "TextField"
            TextField { width: 170; placeholderText: "Search"; style: controlStyles.loginWindowTextFieldStyle }
        }
        GalleryCell {
            title: "TextArea"
            TextArea { width: 170; height: 50; text: "Quick Controls 1 area"; style: controlStyles.textAreaStyle }
        }
        GalleryCell {
            title: "TextArea2"
            TextArea2 { width: 170; text: "Quick Controls 2 area" }
        }
        GalleryCell {
            title: "BackgroundTextEdit"
            BackgroundTextEdit { width: 170; height: 50; emptyText: "Type a message" }
        }
        GalleryCell {
            title: "VolumeSlider"
            VolumeSlider { volumeHelper: volumeHelper }
        }
        GalleryCell {
            title: "AudioDeviceToggler"
            AudioDeviceToggler { width: 180; mediaAudioHelper: audioHelper }
        }
        GalleryCell {
            title: "DialogBox"
            DialogBox {
                width: 170
                height: 50
                TextLabel { anchors.centerIn: parent; text: "Dialog content" }
            }
        }
        GalleryCell {
            title: "NotificationBubble"
            NotificationBubble {
                width: 150
                height: 40
                TextLabel { text: "Bubble content" }
            }
        }
        GalleryCell {
            title: "TextNotificationBubble"
            TextNotificationBubble { label: "Link copied to the clipboard" }
        }
        GalleryCell {
            title: "ScrollBar (shown while moving)"
            Item {
                width: 170
                height: 80
                Flickable {
                    id: flickable
                    anchors.fill: parent
                    contentWidth: 600
                    contentHeight: 400
                    clip: true
                    Rectangle { width: 600; height: 400; color: Style.colors.cellSelectedBackground }
                }
                ScrollBar { anchors.right: parent.right; height: parent.height; flickableArea: flickable; usedWithListView: false; visibilityOverride: true; sliderColor: Style.colors.primaryButton }
                HScrollBar { anchors.bottom: parent.bottom; width: parent.width - 11; flickableArea: flickable; visibilityOverride: true }
            }
        }
        GalleryCell {
            title: "NetworkUnavailableTextLabel"
            NetworkUnavailableTextLabel { width: 170; networkAvailable: false }
        }
        GalleryCell {
            title: "BusyIndicator"
            BusyIndicator { width: 60; height: 30; waiting: true }
        }
        GalleryCell {
            title: "Styled Controls 1"
            Column {
                spacing: 4
                Controls1.ComboBox { model: ["Ring 1", "Ring 2"]; style: controlStyles.settingsComboBoxStyle }
                Controls1.CheckBox { text: "Check box"; checked: true; style: controlStyles.checkBoxStyle }
                Controls1.RadioButton { text: "Radio button"; checked: true; style: controlStyles.settingsRadioButtonStyle }
                Controls1.Switch { checked: true; style: controlStyles.settingsSwitchStyle }
            }
        }
        GalleryCell {
            title: "Progress rings"
            Row {
                spacing: 8
                Controls1.ProgressBar { value: 0.6; style: controlStyles.progressIndicatorStyle }
                Controls1.ProgressBar { value: 0.3; style: controlStyles.busyIndicatorStyle }
            }
        }
    }

    Rectangle {
        id: settingsPage
        anchors.top: networkBar.bottom
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        width: 220
        border.width: 1
        border.color: Style.colors.separators

        SettingsContainer {
            model: settingsModel
        }
    }

    ControlStyles {
        id: controlStyles
    }
}
