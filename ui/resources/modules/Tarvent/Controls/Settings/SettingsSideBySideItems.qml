import QtQuick 2.15
import Tarvent.Styles 2.0
import "controlFiles.js" as ControlFiles

// A settings item shown as its label and a row of its children, each as wide
// as its share of the row.
Item {
    id: control

    property var modelData: null
    readonly property int settingsTextId: modelData.textId
    readonly property int childCount: modelData.childItems.length

    signal controlFocused(real controlTop, real controlHeight)

    implicitHeight: column.height
    height: implicitHeight
    enabled: modelData.enabled

    Column {
        id: column
        width: control.width
        spacing: 5

        Text {
            width: parent.width
            visible: text !== ""
            text: control.modelData.description
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            renderType: Style.renderType
            font.family: Style.fontFamily
            font.pixelSize: 11
            color: Style.colors.primaryContentText
        }

        Row {
            id: row
            width: parent.width
            spacing: 5

            Repeater {
                model: Array.prototype.slice.call(control.modelData.childItems)

                Loader {
                    id: loader
                    readonly property var itemData: modelData
                    width: row.width * itemData.widthRatio - row.spacing / control.childCount
                    Component.onCompleted: {
                        var file = ControlFiles.sideFile(itemData.type);
                        if (file !== "")
                            setSource(file, { "modelData": itemData });
                    }

                    Connections {
                        target: loader.item
                        function onActiveFocusChanged() {
                            if (loader.item.activeFocus)
                                control.controlFocused(row.y, loader.height);
                        }
                    }
                }
            }
        }

        SettingsErrorLabel {
            width: parent.width
            modelData: control.modelData
            onControlFocused: control.controlFocused(y + controlTop, controlHeight)
        }
    }

    SettingsBusyIndicator {
        anchors.fill: column
        modelData: control.modelData
    }
}
