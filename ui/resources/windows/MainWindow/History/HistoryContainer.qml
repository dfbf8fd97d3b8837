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

    ControlStyles {
        id: styles
    }

    Rectangle {
        id: header
        objectName: "historyHeader"
        visible: !container.chatHistory && tabs.count > 0
        width: parent.width
        height: visible ? 40 : 0
        color: styles.getColor("ContentBackground")

        Row {
            anchors.left: parent.left
            anchors.leftMargin: 8
            anchors.bottom: parent.bottom
            spacing: 4

            Repeater {
                id: tabs
                model: container.tabsModel

                delegate: Item {
                    id: tab
                    readonly property int type: model.filterType
                    readonly property bool current: container.filterType === type
                    objectName: "historyTab_" + type
                    width: tabLabel.implicitWidth + 44
                    height: 36
                    activeFocusOnTab: true
                    Accessible.role: Accessible.PageTab
                    Accessible.name: tabLabel.text

                    Keys.onSpacePressed: container.filterRequested(type)

                    Image {
                        id: tabIcon
                        anchors.left: parent.left
                        anchors.leftMargin: 10
                        anchors.verticalCenter: parent.verticalCenter
                        width: 16
                        height: 16
                        sourceSize: Qt.size(16, 16)
                        source: {
                            var path = String(model.display);
                            if (path === "")
                                return "";
                            if (path.indexOf("image://") !== 0)
                                path = styles.brandedImage(path);
                            return path.indexOf(".png") < 0 ? path + "_normal.png" : path;
                        }
                    }

                    Text {
                        id: tabLabel
                        textFormat: Text.PlainText
                        anchors.left: tabIcon.right
                        anchors.leftMargin: 6
                        anchors.verticalCenter: parent.verticalCenter
                        text: (tab.type === EmptyStates.FilterVoiceMail ? qsTr("Voicemail")
                                                                       : qsTr("Calls"))
                              + styles.languageChange
                        font.family: styles.fontFamily
                        font.pixelSize: 13
                        font.weight: tab.current ? Font.DemiBold : Font.Normal
                        color: tab.current ? styles.getColor("AccentText")
                                           : styles.getColor("SecondaryContentText")
                        renderType: styles.renderType
                    }

                    Rectangle {
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: 3
                        visible: tab.current
                        color: styles.getColor("PrimaryButton")
                    }

                    MouseArea {
                        anchors.fill: parent
                        onClicked: container.filterRequested(tab.type)
                    }
                }
            }
        }

        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: styles.getColor("Separators")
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
        text: container.emptyText + styles.languageChange
    }
}
