import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Controls 2.0
import Tarvent.Styles 2.0

// The chat rooms of the rooms view; Tab, Backtab, Up and Down move the
// current room. While the rooms are fetched a loading note shows.
FocusScope {
    id: rooms

    property var model: null
    property string searchText: ""
    readonly property bool fetching: !!model && !!model.fetching
    readonly property alias list: list

    signal roomsSelectionChanged(int index)
    // A right-click on a room, and a double-click or Enter on one.
    signal roomContextMenu(string roomJid, string roomName)
    signal roomActivated(string roomJid)

    objectName: "roomsList"

    function move(step) {
        var row = Math.max(0, Math.min(list.count - 1, list.currentIndex + step));
        list.currentIndex = row;
        rooms.roomsSelectionChanged(row);
    }

    function activateCurrent() {
        if (list.currentItem)
            rooms.roomActivated(list.currentItem.roomJid);
    }

    ListView {
        id: list
        objectName: "roomsListView"
        anchors.fill: parent
        clip: true
        focus: true
        model: rooms.model
        currentIndex: -1
        boundsBehavior: Flickable.StopAtBounds
        visible: !rooms.fetching

        delegate: ChatRoomDelegate {
            width: ListView.view.width
            roomName: model.roomName !== undefined ? model.roomName : ""
            roomJid: model.roomJid !== undefined ? model.roomJid : ""
            isSelected: list.currentIndex === index
            onSelected: {
                list.currentIndex = index;
                rooms.roomsSelectionChanged(index);
            }
            onContextMenuRequested: rooms.roomContextMenu(roomJid, roomName)
            onActivated: rooms.roomActivated(roomJid)
        }

        Keys.onUpPressed: rooms.move(-1)
        Keys.onDownPressed: rooms.move(1)
        Keys.onTabPressed: rooms.move(1)
        Keys.onBacktabPressed: rooms.move(-1)
        Keys.onReturnPressed: rooms.activateCurrent()
        Keys.onEnterPressed: rooms.activateCurrent()
    }

    ScrollBar {
        anchors.top: list.top
        anchors.bottom: list.bottom
        anchors.right: list.right
        width: 10
        flickableArea: list
    }

    Column {
        objectName: "roomsLoading"
        visible: rooms.fetching
        anchors.horizontalCenter: parent.horizontalCenter
        y: rooms.searchText === "" ? 90 : 36
        spacing: 10

        AnimatedImage {
            anchors.horizontalCenter: parent.horizontalCenter
            source: "qrc:/loading_icon.gif"
            playing: rooms.fetching
        }

        Text {
            textFormat: Text.PlainText
            text: qsTr("Searching for rooms") + Style.languageChange
            font.family: Style.fontFamily
            font.pixelSize: 13
            color: Style.colors.secondaryContentText
            renderType: Style.renderType
        }
    }

    Text {
        textFormat: Text.PlainText
        anchors.top: parent.top
        anchors.topMargin: 40
        anchors.horizontalCenter: parent.horizontalCenter
        visible: !rooms.fetching && list.count === 0
        text: qsTr("No rooms found") + Style.languageChange
        font.family: Style.fontFamily
        font.pixelSize: 13
        color: Style.colors.secondaryContentText
        renderType: Style.renderType
    }
}
