import QtQuick 2.15
import QtQuick.Controls 1.4 as Controls
import Tarvent 2.0
import "../Menu"
import "../Menu/menuModelRows.js" as Rows

// Menu bound to one item of a menu model: its entries are the rows of the
// item's own model and follow that model's changes.
ControlsMenu {
    id: menu

    property var item: null
    property var window: null
    property var parentMenu: null
    property var menuModel: item ? item.menuModel : null
    // A context menu rebuilds itself instead of following single rows.
    property bool followsRowChanges: true
    property bool logsTriggers: false

    readonly property int windowContext: window ? window.windowContext : 0
    readonly property int itemType: item ? item.itemType : -1

    signal entryTypeChanged(var entry)

    // Without a window every row counts as shown in it.
    function sharesWindowContext(mask) {
        return !window || (mask & windowContext) !== 0;
    }

    function shows(modelItem) {
        return !!modelItem && modelItem.visible && sharesWindowContext(modelItem.visibilityContext);
    }

    function createEntry(modelItem) {
        var properties = { modelItem: modelItem, ownerMenu: menu };
        switch (modelItem.itemType) {
        case ItemType.ESeparator:
            return separatorComponent.createObject(menu, properties);
        case ItemType.EMenu:
            return subMenuComponent.createObject(menu, {
                item: modelItem, window: window, parentMenu: menu, logsTriggers: logsTriggers
            });
        default:
            return entryComponent.createObject(menu, properties);
        }
    }

    function refill() {
        Rows.clear(menu);
        Rows.fill(menu, menuModel);
    }

    function trigger(modelItem) {
        if (logsTriggers)
            console.log("item: " + modelItem);
        modelItem.deferredTrigger();
    }

    // A context menu has neither an item nor a window; a menu of the menu
    // bar without an item has nothing to show.
    title: item ? item.text : ""
    enabled: item ? item.enabled : !window
    visible: item ? shows(item) : !window

    // A new model for the item: the menu is emptied and filled again.
    onMenuModelChanged: refill()
    onEntryTypeChanged: Rows.replaceEntry(menu, entry, entry.modelItem || entry.item)
    onItemTypeChanged: {
        if (parentMenu && itemType !== ItemType.EMenu)
            parentMenu.entryTypeChanged(menu);
    }
    Component.onCompleted: refill()

    property Connections rowChanges: Connections {
        target: menu.followsRowChanges ? menu.menuModel : null
        function onRowsInserted(parent, first, last) {
            Rows.insertRows(menu, menu.menuModel, first, last);
        }
        function onRowsRemoved(parent, first, last) {
            Rows.removeRows(menu, first, last);
        }
        function onRowsMoved(parent, start, end, destination, row) {
            Rows.moveRows(menu, start, end, row);
        }
        function onModelReset() {
            menu.refill();
        }
    }

    // Created at run time: a sub-menu is a menu of this same type.
    readonly property Component subMenuComponent: Qt.createComponent("Menu.qml")

    property Component entryComponent: Component {
        Controls.MenuItem {
            property var modelItem: null
            property var ownerMenu: null
            readonly property int itemType: modelItem ? modelItem.itemType : -1
            property int createdType: -1

            text: modelItem ? modelItem.text : "no item"
            enabled: !!modelItem && modelItem.enabled
            checkable: !!modelItem && modelItem.checkable
            checked: !!modelItem && modelItem.checked
            iconSource: modelItem ? modelItem.iconSource : ""
            visible: ownerMenu.shows(modelItem)
            // A hidden row gives its key up to the rows that share it; a
            // disabled row keeps its key text (greyed), and its action, being
            // disabled, takes no part in the key's match.
            shortcut: !!modelItem && modelItem.visible
                      && ownerMenu.sharesWindowContext(modelItem.windowContext)
                      ? modelItem.shortcutText : ""
            onTriggered: ownerMenu.trigger(modelItem)
            onItemTypeChanged: {
                if (createdType >= 0 && itemType !== createdType)
                    ownerMenu.entryTypeChanged(this);
            }
            Component.onCompleted: createdType = itemType
        }
    }

    property Component separatorComponent: Component {
        Controls.MenuSeparator {
            property var modelItem: null
            property var ownerMenu: null
            readonly property int itemType: modelItem ? modelItem.itemType : -1
            property int createdType: -1

            visible: ownerMenu.shows(modelItem)
            onItemTypeChanged: {
                if (createdType >= 0 && itemType !== createdType)
                    ownerMenu.entryTypeChanged(this);
            }
            Component.onCompleted: createdType = itemType
        }
    }
}
