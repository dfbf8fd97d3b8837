import QtQuick 2.15

// The links of a web button in their groups. Up and Down move the current
// row (not with Alt); the list keeps about two rows visible around it.
ListView {
    id: list
    objectName: "webLinks"

    property var uiHelper: null

    signal linkClicked(string url, bool targetMain)

    clip: true
    focus: true
    currentIndex: -1
    keyNavigationEnabled: false
    boundsBehavior: Flickable.StopAtBounds
    highlightRangeMode: ListView.ApplyRange
    preferredHighlightBegin: 2 * 34
    preferredHighlightEnd: height - 2 * 34
    highlightMoveDuration: 0

    function move(step) {
        var next = currentIndex;
        do {
            next += step;
        } while (next >= 0 && next < count && itemAtIndex(next) && !itemAtIndex(next).visible);
        if (next >= 0 && next < count)
            currentIndex = next;
    }

    Keys.onPressed: {
        if (event.modifiers & Qt.AltModifier)
            return;
        if (event.key === Qt.Key_Up) {
            move(-1);
            event.accepted = true;
        } else if (event.key === Qt.Key_Down) {
            move(1);
            event.accepted = true;
        }
    }

    delegate: Loader {
        id: row
        width: ListView.view.width
        readonly property var rowModel: model
        readonly property int rowIndex: index
        readonly property bool isCurrent: ListView.isCurrentItem
        focus: isCurrent
        // A collapsed group's links and a group without a name take no room.
        visible: model.type === 0 ? model.name !== "" : model.expanded !== false
        sourceComponent: model.type === 0 ? groupRow : linkRow

        Component {
            id: groupRow
            WebGroupDelegate {
                name: row.rowModel.name
                count: row.rowModel.count !== undefined ? row.rowModel.count : 0
                expanded: row.rowModel.expanded !== false
                current: row.isCurrent
                hidden: row.rowModel.name === ""
                focus: true
                onToggle: {
                    list.currentIndex = row.rowIndex;
                    list.model.toggleExpanded(row.rowIndex);
                }
            }
        }

        Component {
            id: linkRow
            WebLinkDelegate {
                link: row.rowModel.link
                uiHelper: list.uiHelper
                expanded: row.rowModel.expanded !== false
                current: row.isCurrent
                focus: true
                onActiveFocusChanged: {
                    if (activeFocus)
                        list.currentIndex = row.rowIndex;
                }
                onLinkClicked: list.linkClicked(url, targetMain)
            }
        }
    }
}
