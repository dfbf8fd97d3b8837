import QtQuick 2.15
import "../Menu"

// Popup menu built from one of the program's menu models.
ControlsMenu {
    id: menu

    property var menuModel: null
    readonly property int modelCount: menuModel ? menuModel.count : 0

    // Items are removed one by one: the menu is never cleared in one call.
    function removeAllItems() {
        while (items.length > 0)
            removeItem(items[items.length - 1]);
    }

    function addModelRow(modelItem) {
        var entry = addItem(modelItem.text);
        entry.triggered.connect(function () {
            console.log("item: " + modelItem);
            modelItem.deferredTrigger();
        });
    }

    function rebuild() {
        removeAllItems();
        for (var i = 0; i < modelCount; ++i) {
            var modelItem = menuModel.getItemAt(i);
            if (modelItem)
                addModelRow(modelItem);
            else
                console.log("Can't add menu item, i: " + i + " " + modelItem + " " + menu);
        }
    }

    onMenuModelChanged: rebuild()
    onModelCountChanged: rebuild()
}
