import QtQuick 2.15

// Stand-ins for the program's menu model and its rows, with the same
// properties, functions and row signals the QML menus read.
QtObject {
    property Component item: Component {
        QtObject {
            property string text
            property bool enabled: true
            property bool visible: true
            property int visibilityContext: 1
            property int windowContext: 1
            property int itemType: 0
            property bool checkable: false
            property bool checked: false
            property string iconSource: ""
            property string shortcutText: ""
            property var menuModel: null
            property int triggers: 0

            function deferredTrigger() {
                ++triggers;
            }
        }
    }

    property Component model: Component {
        QtObject {
            property var rows: []
            readonly property int count: rows.length

            signal rowsInserted(var parent, int first, int last)
            signal rowsRemoved(var parent, int first, int last)
            signal rowsMoved(var parent, int start, int end, var destination, int row)
            signal modelReset

            function getItemAt(row) {
                return row >= 0 && row < rows.length ? rows[row] : null;
            }
        }
    }
}
