import QtQuick 2.15

// A settings item shown as a secondary text button, in the text button's size.
SettingsButton {
    textPixelSize: 13
}
