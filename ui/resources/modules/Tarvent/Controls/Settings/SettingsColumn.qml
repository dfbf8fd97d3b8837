import QtQuick 2.15
import Tarvent 2.0
import "controlFiles.js" as ControlFiles

// A column of settings controls, one per item, chosen by the item's kind;
// the column's own item adds its error text and a busy indicator.
Item {
    id: settingsColumn

    // The item whose children the column shows; null for a section's items.
    property var modelData: null
    readonly property int settingsTextId: modelData ? modelData.textId : SettingsItemTextId.Invalid
    property var model: modelData ? modelData.childItems : []
    property real spacing: 10
    property bool useBusyIndicator: true
    // How many controls the column holds.
    readonly property alias count: repeater.count

    signal controlFocused(real controlTop, real controlHeight)

    // The control of the item at the index; null when its kind has none.
    function controlAt(index) {
        var loader = repeater.itemAt(index);
        return loader ? loader.item : null;
    }

    implicitHeight: errorLabel.visible ? errorLabel.y + errorLabel.height : column.height
    height: implicitHeight
    enabled: !modelData || modelData.enabled !== false

    Column {
        id: column
        width: settingsColumn.width
        spacing: settingsColumn.spacing

        Repeater {
            id: repeater
            // Read as a plain array: over the list property itself the loaders
            // did not keep the widths given to them.
            model: Array.prototype.slice.call(settingsColumn.model)

            Loader {
                id: loader

                readonly property var itemData: modelData
                readonly property real margin: ControlFiles.isWidened(itemData.type) ? 4 : 0

                x: -margin
                width: column.width + 2 * margin

                Component.onCompleted: {
                    var type = itemData.type;
                    console.log("type: " + type);
                    var file = ControlFiles.columnFile(type);
                    if (file === "") {
                        console.log("no file for type: " + type);
                        return;
                    }
                    var properties = { "modelData": itemData };
                    if (type === SettingsItemType.Column)
                        properties.spacing = settingsColumn.spacing;
                    setSource(file, properties);
                }

                Connections {
                    target: loader.item
                    ignoreUnknownSignals: true

                    function onControlFocused(controlTop, controlHeight) {
                        settingsColumn.controlFocused(loader.y + controlTop, controlHeight);
                    }

                    function onActiveFocusChanged() {
                        if (loader.item.activeFocus
                                && !ControlFiles.reportsOwnFocus(loader.itemData.type))
                            settingsColumn.controlFocused(loader.y, loader.height);
                    }
                }
            }
        }
    }

    SettingsErrorLabel {
        id: errorLabel
        y: column.height + 5
        width: settingsColumn.width
        modelData: settingsColumn.modelData
        onControlFocused: settingsColumn.controlFocused(y + controlTop, controlHeight)
    }

    SettingsBusyIndicator {
        anchors.fill: column
        visible: settingsColumn.useBusyIndicator && repeater.count > 0 && waiting
        modelData: settingsColumn.modelData
    }
}
