import QtQuick 2.15

// A fold-out header whose child controls show while it is open.
SettingsHeaderWithColumn {
    headerSource: Qt.resolvedUrl("SettingsDropDown.qml")
}
