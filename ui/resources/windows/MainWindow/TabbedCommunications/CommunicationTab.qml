import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Controls 2.0
import Tarvent.Styles 2.0
import "tabDrag.js" as TabDrag

// One communication tab: of the main window's tab bar, or the single tab in
// the header of a communications window (usedInCommsWindow). Titles come from
// peers and are shown as plain text.
FocusScope {
    id: tab
    objectName: "tab: " + title

    // Set by the bar (or the communications window) from its row.
    property bool tabFitsInBar: true
    property bool usedInCommsWindow: false
    property bool showRightDivider: false
    property int maxAvailableWidth: 136
    property int visualIndex: -1
    property var myCommsTabData: typeof commsSessionUiData !== "undefined" ? commsSessionUiData
                                                                           : null
    property var myWebTabData: null
    property var myTabData: myCommsTabData ? myCommsTabData
                                           : typeof creationUiData !== "undefined" ? creationUiData
                                                                                   : null
    property int myItemType: myCommsTabData ? TabbedCommunicationsModel.CommsSessionTab
                                            : TabbedCommunicationsModel.CreationUiTab

    readonly property bool isCurrentTab: !!myTabData && myTabData.isActiveTab
    readonly property var session: myCommsTabData ? myCommsTabData.session : null
    readonly property var call: session ? session.call : null
    readonly property bool hasCall: !!call
    readonly property bool hasVideoCall: hasCall && isVideoType(call.type)
    readonly property var messageSource: myCommsTabData && myCommsTabData.messageModel
                                         ? myCommsTabData.messageModel.sourceModel : null
    readonly property int missedChatCount: messageSource ? messageSource.unreadMessageCount : 0
    readonly property string title: myTabData ? myTabData.title : ""
    readonly property bool highlighted: isCurrentTab || usedInCommsWindow
    readonly property var host: typeof rootWindow !== "undefined" ? rootWindow : null
    readonly property var tabs: host ? host.tabbedCommunicationsModel : null
    readonly property bool showBadge: myItemType === TabbedCommunicationsModel.CommsSessionTab
                                      && !chatDisabledByApi()

    signal showTooltip(string text)
    signal hideTooltip

    function isVideoType(type) {
        return type === Call.Video || type === Call.VideoConference
                || type === Call.VideoShareSending || type === Call.VideoShareReceiving;
    }

    function chatDisabledByApi() {
        return !!session && session.hasApiDisabledAction(Action.Chat);
    }

    function activateTab() {
        if (usedInCommsWindow || isCurrentTab || !tabs)
            return;
        tabs.setCurrentIndex(visualIndex);
        if (myItemType === TabbedCommunicationsModel.CommsSessionTab && myCommsTabData
                && myCommsTabData.historyLinksModel)
            myCommsTabData.historyLinksModel.initializeLinks();
    }

    function badgeText(count) {
        return count > 99 ? "99+" : String(count);
    }

    function accessibleName() {
        if (missedChatCount > 0)
            return qsTr("%1, %2 %3.").arg(title).arg(missedChatCount)
                    .arg(missedChatCount === 1 ? qsTr("new unread message")
                                               : qsTr("new unread messages")) + Style.languageChange;
        return (isCurrentTab ? qsTr("%1 tab selected. To switch tabs, press Control Tab.")
                             : qsTr("%1 tab not selected. To switch tabs, press Control Tab."))
                .arg(title) + Style.languageChange;
    }

    // The drag image: with the 2D renderer through the flipped image provider.
    function grabDragImage() {
        tab.grabToImage(function (result) {
            var flipped = host ? host.flippedImages : null;
            dragProxy.Drag.imageSource = AppInfo.is2dRendererEnabled && flipped
                    ? flipped.toImageSource(result) : result.url;
        });
    }

    function onDragFinished(dropAction) {
        if (!tabs)
            return;
        if (dropAction !== Qt.MoveAction && !usedInCommsWindow) {
            tabs.setDraggedTabData(null);
            myTabData.detachTab();
        } else if (dropAction !== Qt.IgnoreAction) {
            tabs.finalizeDragAsync();
        } else {
            tabs.setDraggedTabData(null);
        }
    }

    enabled: tabFitsInBar
    activeFocusOnTab: true

    Accessible.role: Accessible.PageTab
    Accessible.name: accessibleName()
    Accessible.onPressAction: activateTab()

    Keys.onPressed: {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter
                || event.key === Qt.Key_Space) {
            activateTab();
            event.accepted = true;
        }
    }

    Rectangle {
        id: background
        anchors.fill: parent
        color: tab.highlighted ? Style.colors.contentBackground : Style.colors.unselectedTabBackground
        border.width: tab.activeFocus ? 2 : 0
        border.color: Style.colors.focusRing
    }

    Rectangle {
        objectName: "activeTabIndicator"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: 4
        visible: tab.highlighted
        color: Style.colors.selectedTab
    }

    Rectangle {
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        height: 1
        visible: !tab.highlighted
        color: Style.colors.selectedTab
    }

    Rectangle {
        objectName: "tabRightDivider"
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.right: parent.right
        width: 1
        visible: tab.showRightDivider
        color: Style.colors.selectedTab
    }

    // Sees the pointer over the whole tab, its close button included.
    HoverHandler {
        id: tabHover
    }

    MouseArea {
        id: mouseArea
        anchors.fill: parent
        hoverEnabled: true
        drag.target: dragProxy
        drag.threshold: 8

        onPressed: {
            tab.hideTooltip();
            tab.activateTab();
            tab.grabDragImage();
        }
        onEntered: tab.showTooltip(tab.title)
        onExited: tab.hideTooltip()
        onReleased: {
            dragProxy.x = 0;
            dragProxy.y = 0;
        }
    }

    // Stands for the tab while it is dragged; the drag itself is the
    // platform's, so that it can leave the window.
    Item {
        id: dragProxy
        width: tab.width
        height: tab.height
        Drag.active: mouseArea.drag.active
        Drag.dragType: Drag.Automatic
        Drag.supportedActions: Qt.MoveAction | Qt.CopyAction | Qt.IgnoreAction
        Drag.proposedAction: Qt.MoveAction
        Drag.hotSpot.x: mouseArea.mouseX
        Drag.hotSpot.y: mouseArea.mouseY
        Drag.mimeData: TabDrag.mimeData(tab.visualIndex, tab.usedInCommsWindow)
        Drag.onDragStarted: {
            if (tab.tabs)
                tab.tabs.setDraggedTabData(tab.myTabData);
        }
        Drag.onDragFinished: tab.onDragFinished(dropAction)
    }

    Row {
        id: content
        anchors.left: parent.left
        anchors.leftMargin: 8
        anchors.right: closeButton.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8

        Image {
            id: icon
            anchors.verticalCenter: parent.verticalCenter
            source: tab.myTabData && tab.myTabData.iconPath ? tab.myTabData.iconPath : ""
            width: sourceSize.width / 2
            height: sourceSize.height / 2
            visible: source != ""
        }

        Text {
            id: titleText
            objectName: "tabTitle"
            anchors.verticalCenter: parent.verticalCenter
            width: content.width - (icon.visible ? icon.width + content.spacing : 0)
                   - (badge.visible ? badge.width + content.spacing : 0)
            text: tab.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.family: Style.fontFamily
            font.pixelSize: 13
            font.weight: Font.Medium
            color: Style.colors.primaryContentText
            renderType: Style.renderType
        }

        Badge {
            id: badge
            objectName: "tabChatBadge"
            anchors.verticalCenter: parent.verticalCenter
            visible: tab.showBadge
            opacity: tab.missedChatCount > 0 ? 1 : 0
            badgeText: tab.badgeText(tab.missedChatCount)
            useExtendedMargin: tab.missedChatCount > 9
        }
    }

    Button {
        id: closeButton
        objectName: "tabCloseButton"
        anchors.right: parent.right
        anchors.rightMargin: 5
        anchors.verticalCenter: parent.verticalCenter
        width: 13
        height: 13
        image_base: Style.brandedImage("controls/CloseButton/close")
        enabled: tab.isCurrentTab || tabHover.hovered
        visible: enabled
        description: qsTr("Close %1").arg(tab.title) + Style.languageChange
        readonly property string tooltipText: qsTr("Close") + Style.languageChange
        onEntered: tab.showTooltip(tooltipText)
        onExited: tab.hideTooltip()
        onClicked: {
            tab.hideTooltip();
            if (tab.myTabData)
                tab.myTabData.closeUi();
        }
    }

    DropArea {
        id: dropArea
        anchors.fill: parent
        enabled: !tab.usedInCommsWindow
        keys: [TabDrag.tabFormat]
        readonly property bool dropBefore: drag.x < tab.width / 2

        onEntered: drag.accepted = TabDrag.isTabDrag(drag, tab.tabs ? tab.tabs.count : 0)
        onDropped: {
            if (!TabDrag.isTabDrag(drop, tab.tabs ? tab.tabs.count : 0)) {
                drop.accepted = false;
                return;
            }
            drop.acceptProposedAction();
            drop.accept(Qt.MoveAction);
            tab.tabs.setDragTargetTabData(tab.myTabData, drop.x < tab.width / 2);
        }
    }

    Rectangle {
        objectName: "tabDropIndicator"
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        x: dropArea.dropBefore ? 0 : tab.width - width
        width: 3
        visible: dropArea.containsDrag
        color: Style.colors.selectedTab
    }
}
