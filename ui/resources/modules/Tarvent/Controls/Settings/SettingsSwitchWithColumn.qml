import QtQuick 2.15

// A switch whose child controls show while it is on.
SettingsHeaderWithColumn {
    headerSource: Qt.resolvedUrl("SettingsSwitch.qml")
}
