import QtQuick 2.15

// A header control over its item and, while the item is on, a column of the
// item's children below it; one busy indicator covers both.
Item {
    id: control

    property var modelData: null
    readonly property int settingsTextId: modelData.textId
    // The file of the header control, which takes `modelData` and `fontPixelSize`.
    property url headerSource
    property int focusMargin: 4

    signal controlFocused(real controlTop, real controlHeight)

    implicitHeight: content.height
    height: implicitHeight
    enabled: modelData.enabled

    Column {
        id: content
        width: control.width
        spacing: 5

        Loader {
            id: header
            width: parent.width
            Component.onCompleted: setSource(control.headerSource,
                                             { "modelData": control.modelData, "fontPixelSize": 12 })
        }

        SettingsColumn {
            id: children
            x: control.focusMargin
            width: parent.width - 2 * control.focusMargin
            visible: control.modelData.on
            spacing: 5
            useBusyIndicator: false
            modelData: control.modelData
            onControlFocused: control.controlFocused(y + controlTop, controlHeight)
        }
    }

    Connections {
        target: header.item
        function onControlFocused(controlTop, controlHeight) {
            control.controlFocused(header.y + controlTop, controlHeight);
        }
    }

    SettingsBusyIndicator {
        anchors.fill: content
        modelData: control.modelData
    }
}
