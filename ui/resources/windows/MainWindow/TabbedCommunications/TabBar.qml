import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Controls 2.0
import Tarvent.Styles 2.0
import "tabDrag.js" as TabDrag
import "tabLayout.js" as TabLayout

// The main window's communication tabs: as many as fit at 136 pixels or
// more, the others behind the overflow button "More", whose menu lists them.
FocusScope {
    id: bar
    objectName: "communicationTabBar"

    property var tabs: null
    property bool hidden: false

    readonly property int count: tabs ? tabs.count : 0
    readonly property int overflowWidth: TabLayout.overflowNeeded(width, count) ? 36 : 0
    readonly property int numberOfTabsToFit: TabLayout.tabsToFit(width, overflowWidth)
    readonly property int numberOfVisibleTabs: Math.min(count, numberOfTabsToFit)
    readonly property int maxAvailableWidth: TabLayout.tabWidth(width, overflowWidth, count)
    // Set by the layout pass: the tabs before this position fit.
    property int fittingCount: 0
    readonly property bool overflowVisible: fittingCount < count
    readonly property bool hiddenTabsUnread: hiddenTabsHaveUnread()
    readonly property alias overflowMenuOpen: overflowMenu.visible
    // The item the latest tool tip belongs to, for placing it.
    property Item tooltipSource: null

    signal showTooltip(string text)
    signal hideTooltip

    function tabAt(row) {
        return repeater.itemAt(row);
    }

    function currentRow() {
        for (var i = 0; i < repeater.count; ++i) {
            var tab = repeater.itemAt(i);
            if (tab && tab.isCurrentTab)
                return i;
        }
        return -1;
    }

    function hiddenTabs() {
        var list = [];
        for (var i = fittingCount; i < repeater.count; ++i) {
            var tab = repeater.itemAt(i);
            if (tab && tab.myTabData)
                list.push(tab);
        }
        return list;
    }

    function hiddenTabsHaveUnread() {
        var list = hiddenTabs();
        for (var i = 0; i < list.length; ++i)
            if (list[i].missedChatCount > 0)
                return true;
        return false;
    }

    // Marks the tabs that fit; a current tab that stopped fitting moves to
    // the last visible place.
    function updateLayout() {
        fittingCount = numberOfVisibleTabs;
        var row = currentRow();
        if (row >= fittingCount && fittingCount > 0 && tabs) {
            tabs.moveTab(row, fittingCount - 1);
            tabs.setCurrentIndex(fittingCount - 1);
        }
        overflowMenu.refresh();
    }

    function makeCurrent(tab) {
        console.log("Setting session " + tab.title + " as current session");
        tabs.setCurrentTab(tab.myTabData, true);
    }

    function selectTab(step) {
        if (count === 0)
            return;
        var row = currentRow();
        var next = ((row < 0 ? 0 : row) + step + count) % count;
        if (next >= fittingCount)
            openOverflowMenu();
        else
            tabs.setCurrentIndex(next);
    }

    function openOverflowMenu() {
        overflowMenu.refresh();
        overflowMenu.visible = overflowMenu.entries.length > 0;
    }

    height: hidden ? 0 : 36
    visible: !hidden
    clip: false

    Accessible.role: Accessible.PageTabList
    Accessible.name: qsTr("Communication tabs") + Style.languageChange

    onWidthChanged: layoutTimer.restart()
    onCountChanged: layoutTimer.restart()
    Component.onCompleted: updateLayout()

    Connections {
        target: bar.tabs
        function onSelectNextTab() { bar.selectTab(1); }
        function onSelectPreviousTab() { bar.selectTab(-1); }
    }

    Timer {
        id: layoutTimer
        interval: 10
        onTriggered: bar.updateLayout()
    }

    Rectangle {
        anchors.fill: parent
        color: Style.colors.unselectedTabBackground
    }

    Row {
        id: tabRow
        height: parent.height

        Repeater {
            id: repeater
            model: bar.tabs

            CommunicationTab {
                id: tabDelegate
                height: tabRow.height
                width: TabLayout.widthAt(index, bar.width, bar.overflowWidth, bar.count)
                visible: tabFitsInBar
                tabFitsInBar: index < bar.fittingCount
                visualIndex: index
                maxAvailableWidth: bar.maxAvailableWidth
                myItemType: itemType
                myTabData: tabData
                myCommsTabData: commsSessionUiData || null
                myWebTabData: webTabData || null
                showRightDivider: bar.count === 1 || index < bar.numberOfVisibleTabs - 1
                                  || (isCurrentTab && bar.overflowVisible)
                onShowTooltip: {
                    bar.tooltipSource = tabDelegate;
                    bar.showTooltip(text);
                }
                onHideTooltip: bar.hideTooltip()
                onIsCurrentTabChanged: {
                    if (isCurrentTab && !tabFitsInBar && bar.fittingCount > 0)
                        bar.makeCurrent(tabDelegate);
                }
                onTabFitsInBarChanged: overflowMenu.refresh()
            }
        }
    }

    // The free space right of the tabs: a tab dropped there goes to the end.
    DropArea {
        id: freeSpaceDrop
        anchors.left: tabRow.right
        anchors.right: overflowButton.visible ? overflowButton.left : parent.right
        height: parent.height
        keys: [TabDrag.tabFormat]
        onEntered: drag.accepted = TabDrag.isTabDrag(drag, bar.count)
        onDropped: {
            if (!TabDrag.isTabDrag(drop, bar.count)) {
                drop.accepted = false;
                return;
            }
            bar.tabs.setDragTargetTabData(null, false);
            drop.accept(Qt.MoveAction);
        }

        Rectangle {
            width: 3
            height: parent.height
            visible: freeSpaceDrop.containsDrag
            color: Style.colors.selectedTab
        }
    }

    Button {
        id: overflowButton
        objectName: "tabOverflowButton"
        anchors.right: parent.right
        width: bar.height
        height: bar.height
        visible: bar.overflowVisible
        image_base: Style.brandedImage(overflowMenu.visible ? "windows/MainWindow/Tabs/tab_overflow_down"
                                                             : "windows/MainWindow/Tabs/tab_overflow_right")
        description: qsTr("More") + Style.languageChange
        active: bar.hiddenTabsUnread
        onClicked: {
            bar.hideTooltip();
            if (overflowMenu.visible)
                overflowMenu.visible = false;
            else
                bar.openOverflowMenu();
        }
        onEntered: {
            bar.tooltipSource = overflowButton;
            bar.showTooltip(description);
        }
        onExited: bar.hideTooltip()
    }

    // The hidden tabs; choosing one moves it to the front and makes it current.
    Rectangle {
        id: overflowMenu
        objectName: "tabOverflowMenu"

        property var entries: []

        function refresh() {
            entries = bar.hiddenTabs();
            if (entries.length === 0)
                visible = false;
        }

        function entryText(tab) {
            return tab.missedChatCount > 0 ? qsTr("%1 (%2)").arg(tab.title).arg(tab.missedChatCount)
                                           : tab.title;
        }

        function entryIcon(tab) {
            if (tab.hasVideoCall)
                return Style.brandedImage("windows/MainWindow/Tabs/video.png");
            if (tab.hasCall)
                return Style.brandedImage("windows/MainWindow/Tabs/audio_call.png");
            return "";
        }

        visible: false
        z: 20
        anchors.top: overflowButton.verticalCenter
        anchors.right: overflowButton.horizontalCenter
        width: 240
        height: entryColumn.height + 8
        color: Style.colors.contentBackground
        border.width: 1
        border.color: Style.colors.separators

        Column {
            id: entryColumn
            y: 4
            width: parent.width

            Repeater {
                model: overflowMenu.entries

                Rectangle {
                    objectName: "overflowEntry: " + modelData.title
                    width: entryColumn.width
                    height: 32
                    color: entryMouse.containsMouse ? Style.colors.cellSelectedBackground
                                                    : "transparent"

                    Image {
                        id: entryIcon
                        anchors.left: parent.left
                        anchors.leftMargin: 10
                        anchors.verticalCenter: parent.verticalCenter
                        width: 16
                        height: 16
                        fillMode: Image.PreserveAspectFit
                        source: overflowMenu.entryIcon(modelData)
                    }

                    Text {
                        anchors.left: entryIcon.right
                        anchors.leftMargin: 8
                        anchors.right: parent.right
                        anchors.rightMargin: 10
                        anchors.verticalCenter: parent.verticalCenter
                        text: overflowMenu.entryText(modelData)
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.family: Style.fontFamily
                        font.pixelSize: 13
                        color: Style.colors.primaryContentText
                        renderType: Style.renderType
                    }

                    MouseArea {
                        id: entryMouse
                        anchors.fill: parent
                        hoverEnabled: true
                        onClicked: {
                            overflowMenu.visible = false;
                            bar.makeCurrent(modelData);
                        }
                    }
                }
            }
        }
    }
}
