import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Styles 2.0

// The monitored lines of the team-telephony window: one row per colleague
// with the line's state, at most ten and a half rows high before it scrolls.
Rectangle {
    id: container

    readonly property int delegateHeight: 26
    property int minimumHeight: delegateHeight
    readonly property string ringingText: typeof rootWindow !== "undefined" && rootWindow
                                          ? rootWindow.ringingAccessibleText : ""

    function itemCountChanged() {
        minimumHeight = delegateHeight * Math.max(1, Math.min(list.count, 10.5));
        rootWindow.resizeWindow();
    }

    width: 250
    height: minimumHeight
    color: Style.colors.contentBackground
    Accessible.name: ringingText !== "" ? ringingText : qsTr("Team Telephony Window")

    ToolTip {
        id: lineToolTip
    }

    ListView {
        id: list

        anchors.fill: parent
        clip: true
        focus: true
        model: blfSelectionModel
        boundsBehavior: Flickable.StopAtBounds
        Component.onCompleted: {
            container.itemCountChanged();
            blfSelectionHandler.currentIndex = 0;
        }
        // The handler's current row and the list's follow each other.
        currentIndex: blfSelectionHandler.currentIndex

        delegate: BlfDelegate {
            width: ListView.view.width
            height: container.delegateHeight
            contact: model.contact
            rowIndex: index
            current: ListView.isCurrentItem
            toolTip: lineToolTip
            onSelectRequested: {
                blfSelectionHandler.select(index, modifiers);
                list.forceActiveFocus();
            }
        }

        Keys.onUpPressed: rootWindow.moveSelection(true)
        Keys.onDownPressed: rootWindow.moveSelection(false)
        Keys.onReturnPressed: {
            if (currentItem)
                currentItem.answer();
        }
    }
}
