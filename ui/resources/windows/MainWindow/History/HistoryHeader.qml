import QtQuick 2.15
import "../emptyStates.js" as EmptyStates

// The head of the call history: its tab strip (calls, voice mail) when
// there are two tabs or more.
Item {
    id: header
    objectName: "historyHeader"

    property alias tabsModel: selection.tabsModel
    property alias filterType: selection.filterType
    property alias missedCallsCount: selection.missedCallsCount
    property alias unreadVoiceMailsCount: selection.unreadVoiceMailsCount
    property alias listEmpty: selection.listEmpty
    readonly property alias selection: selection

    signal tabClicked(int row, int type)
    signal focusList

    function takeFocus() {
        selection.takeFocus();
    }

    height: selection.visible ? selection.height : 0

    TimelineSelection {
        id: selection
        width: parent.width
        onTabClicked: header.tabClicked(row, type)
        onFocusList: header.focusList()
    }
}
