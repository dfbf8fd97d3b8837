import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Controls 2.0
import Tarvent.Styles 2.0
import ".."
import "../emptyStates.js" as EmptyStates

// The call or chat history: the tabs of the call history (calls,
// voicemails) and the list of entries, or the text of an empty list.
FocusScope {
    id: container

    property var model: null
    property var selectionHandler: null
    property var tabsModel: null
    property bool chatHistory: false
    // The timeline filter shown (chat 0, call 1, voicemail 2).
    property int filterType: EmptyStates.FilterCall
    property bool callLogsFailed: false
    property bool voiceMailsFailed: false
    property bool networkAvailable: true
    property bool showAvatars: true
    property int missedCallsCount: 0
    property int unreadVoiceMailsCount: 0
    readonly property alias list: list
    readonly property string emptyText: EmptyStates.historyText(filterType, callLogsFailed,
                                                                voiceMailsFailed)

    signal filterRequested(int filterType)
    signal entryActivated(var entry)
    signal voicemailDeleteKey(int key)
    // A right-click on an entry: the selection holds it, the menu is to open.
    signal contextMenuRequested

    objectName: "historyContainer"

    function selectFirst() {
        if (list.count > 0)
            selectRow(0, 0);
    }

    function selectRow(row, modifiers) {
        if (selectionHandler)
            selectionHandler.select(row, modifiers);
        list.currentIndex = row;
    }

    onActiveFocusChanged: {
        if (!activeFocus && selectionHandler)
            selectionHandler.clearSelection();
    }

    HistoryHeader {
        id: header
        visible: !container.chatHistory
        width: parent.width
        height: visible ? implicitHeightOfStrip : 0
        readonly property real implicitHeightOfStrip: selection.visible ? selection.height : 0
        tabsModel: container.tabsModel
        filterType: container.filterType
        missedCallsCount: container.missedCallsCount
        unreadVoiceMailsCount: container.unreadVoiceMailsCount
        listEmpty: list.count === 0
        onTabClicked: container.filterRequested(type)
        onFocusList: {
            list.forceActiveFocus();
            if (list.currentIndex < 0)
                container.selectFirst();
        }
    }

    ListView {
        id: list
        objectName: "historyList"
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        focus: true
        model: container.model
        currentIndex: -1
        boundsBehavior: Flickable.StopAtBounds

        delegate: HistoryDelegate {
            width: ListView.view.width
            entry: model.entry !== undefined ? model.entry : null
            text: model.text !== undefined ? model.text : ""
            peerName: model.name !== undefined ? model.name : ""
            seconds: model.durationSec !== undefined ? model.durationSec : 0
            missed: !!model.missed
            isSelected: !!model.selected || list.currentIndex === index
            showAvatar: container.showAvatars
            onSelected: {
                if (mouse && mouse.button === Qt.RightButton) {
                    if (!model.selected)
                        container.selectRow(index, 0);
                    container.contextMenuRequested();
                } else {
                    container.selectRow(index, mouse ? mouse.modifiers : 0);
                }
            }
            onActivated: container.entryActivated(entry)
        }

        Keys.onUpPressed: container.selectRow(Math.max(0, list.currentIndex - 1), 0)
        Keys.onDownPressed: container.selectRow(Math.min(list.count - 1, list.currentIndex + 1), 0)
        Keys.onPressed: {
            if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter) && list.currentItem) {
                container.entryActivated(list.currentItem.entry);
                event.accepted = true;
            } else if ((event.key === Qt.Key_Delete || event.key === Qt.Key_Backspace)
                       && container.filterType === EmptyStates.FilterVoiceMail) {
                container.voicemailDeleteKey(event.key);
                event.accepted = true;
            }
        }
    }

    ScrollBar {
        anchors.top: list.top
        anchors.bottom: list.bottom
        anchors.right: list.right
        width: 10
        flickableArea: list
    }

    EmptyListText {
        anchors.fill: list
        visible: list.count === 0 && container.networkAvailable
        text: container.emptyText + Style.languageChange
    }
}
