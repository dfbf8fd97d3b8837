import QtQuick 2.15
import QtQuick.Window 2.15
import Tarvent.Controls 2.0
import Tarvent.Styles 2.0
import "chatSelection.js" as ChatSelection

// The conversation of a session: day sections, grouped bubbles, information
// lines, file transfers and the history row, over the sorted message model.
// It keeps to the newest message unless the user scrolled up (a button then
// jumps back and counts the unread messages), reports the newest visible
// message while its window is active, and selects across messages with the
// mouse for Ctrl+C through the text-selection helper.
FocusScope {
    id: chatWidget
    objectName: "chatWidget"

    property var messageModel: null
    property var textSelectionHelper: null
    property var historyLinksModel: null

    // The message model under the sorted one.
    property var messageSource: messageModel ? messageModel.sourceModel : null
    readonly property string typingText: messageSource && messageSource.typingNotification
                                         ? String(messageSource.typingNotification) : ""
    readonly property int unreadMessageCount: messageSource && messageSource.unreadMessageCount
                                              ? messageSource.unreadMessageCount : 0
    readonly property bool windowActive: !!Window.window && Window.window.active
    // The view follows new messages while it shows the newest.
    property bool followNewest: true
    // The list gets its rows once the conversation has been on the screen.
    // Inside an asynchronous loader that is still building the view (a tab's
    // user interface) the rows the list makes become part of that build; a
    // row the list drops before it is finished, as when a long history
    // arrives and the view jumps to its end, leaves the build waiting for
    // ever, and the tab stays empty. The loader keeps its content hidden
    // until the build is done, so the rows are made after it.
    property bool hasBeenShown: false
    readonly property alias view: list

    // The selection: from anchor to current point, each {row, pos}.
    property var selectionAnchor: null
    property var selectionCurrent: null
    property var lastReportedTime: null

    signal readMoreClicked
    signal openFile(string path)
    signal showInFolder(string path)

    function positionAtNewest() {
        followNewest = true;
        list.positionViewAtEnd();
    }

    // A later pass of the event loop keeps to the newest message unless the
    // user has scrolled away meanwhile.
    function keepNewest() {
        if (followNewest)
            list.positionViewAtEnd();
    }

    function positionAtOldest() {
        followNewest = false;
        list.positionViewAtBeginning();
    }

    function rowItem(row) {
        var wrapper = list.itemAtIndex(row);
        return wrapper ? wrapper.item : null;
    }

    // The row and the text position under a point of the widget.
    function pointAt(x, y) {
        var contentPoint = mapToItem(list.contentItem, x, y);
        var row = list.indexAt(Math.max(0, Math.min(contentPoint.x, list.width - 1)), contentPoint.y);
        if (row < 0)
            row = contentPoint.y < 0 ? 0 : list.count - 1;
        var item = rowItem(row);
        var pos = 0;
        if (item && item.textItem) {
            var textPoint = mapToItem(item.textItem, x, y);
            pos = item.textItem.positionAt(textPoint.x, textPoint.y);
        }
        return { row: row, pos: pos };
    }

    function spanOf(row, length) {
        return ChatSelection.spanOf(row, length, selectionAnchor, selectionCurrent);
    }

    // Hands the selected span of every row between anchor and current point
    // to the helper; rows the selection left are deselected there.
    function publishSelection(previousRows) {
        if (!textSelectionHelper)
            return;
        var rows = ChatSelection.rowsOf(selectionAnchor, selectionCurrent);
        for (var i = 0; i < previousRows.length; ++i) {
            if (rows.indexOf(previousRows[i]) < 0)
                textSelectionHelper.deselectIndex(previousRows[i]);
        }
        for (var j = 0; j < rows.length; ++j) {
            var item = rowItem(rows[j]);
            if (!item || !item.textItem)
                continue;
            var span = spanOf(rows[j], item.textItem.length);
            var text = item.textItem.getText(span[0], span[1]);
            if (item.rowTimestamp)
                textSelectionHelper.updateSelection(rows[j], text, span[0], span[1], item.rowSender,
                                                    item.rowTimestamp);
            else
                textSelectionHelper.updateSelection(rows[j], text, span[0], span[1]);
        }
    }

    function startSelection(point) {
        if (textSelectionHelper)
            textSelectionHelper.clearSelection();
        selectionAnchor = point;
        selectionCurrent = point;
        if (textSelectionHelper)
            textSelectionHelper.initSelection(point.row, point.pos);
    }

    function extendSelection(point) {
        var previous = ChatSelection.rowsOf(selectionAnchor, selectionCurrent);
        selectionCurrent = point;
        publishSelection(previous);
    }

    // Double click: the word under the point.
    function selectWordAt(x, y) {
        var point = pointAt(x, y);
        var item = rowItem(point.row);
        if (!item || !item.textItem)
            return;
        item.textItem.cursorPosition = point.pos;
        item.textItem.selectWord();
        startSelection({ row: point.row, pos: item.textItem.selectionStart });
        extendSelection({ row: point.row, pos: item.textItem.selectionEnd });
    }

    function selectAll() {
        if (list.count === 0)
            return;
        if (textSelectionHelper) {
            textSelectionHelper.clearSelection();
            if (messageModel)
                textSelectionHelper.setSelections(messageModel.getWholeSelection());
        }
        selectionAnchor = { row: 0, pos: 0 };
        selectionCurrent = { row: list.count - 1, pos: Number.MAX_SAFE_INTEGER };
    }

    function clearSelection() {
        selectionAnchor = null;
        selectionCurrent = null;
        if (textSelectionHelper)
            textSelectionHelper.clearSelection();
    }

    function copySelection() {
        if (textSelectionHelper)
            textSelectionHelper.copy();
    }

    // A click that did not select: a row's own control, else a web link of
    // the text (only http and https are opened).
    function clickAt(x, y) {
        var point = pointAt(x, y);
        var item = rowItem(point.row);
        if (!item)
            return;
        if (item.clickAt(mapToItem(item, x, y).x, mapToItem(item, x, y).y))
            return;
        if (!item.textItem)
            return;
        var textPoint = mapToItem(item.textItem, x, y);
        var link = item.textItem.linkAt(textPoint.x, textPoint.y);
        if (link !== "" && ChatSelection.isOpenableLink(link))
            Qt.openUrlExternally(link);
        else if (link !== "")
            console.warn("Not opening a chat link that is not http or https");
    }

    // The newest visible message's time goes to the message model while the
    // window is active, so that it counts as read.
    function reportLastVisible() {
        if (!windowActive || !visible || !messageSource || list.count === 0)
            return;
        var row = list.indexAt(1, list.contentY + list.height - 2);
        if (row < 0)
            row = list.count - 1;
        var item = rowItem(row);
        var time = item ? item.rowTimestamp : undefined;
        if (!time || (lastReportedTime && time.getTime() === lastReportedTime.getTime()))
            return;
        lastReportedTime = time;
        messageSource.lastVisibleDateChanged(time);
    }

    // The window's Copy and Select All act on the conversation while it has the focus.
    readonly property var actionsHandler: typeof textFieldActionsHandler !== "undefined"
                                          ? textFieldActionsHandler : null

    function offerActions() {
        if (actionsHandler && textSelectionHelper)
            actionsHandler.setEnabled(activeFocus && visible, textSelectionHelper);
    }

    onActiveFocusChanged: offerActions()
    onWindowActiveChanged: Qt.callLater(reportLastVisible)
    Component.onCompleted: hasBeenShown = visible
    onVisibleChanged: {
        if (visible)
            hasBeenShown = true;
        offerActions();
        Qt.callLater(reportLastVisible);
    }
    onMessageModelChanged: {
        selectionAnchor = null;
        selectionCurrent = null;
        lastReportedTime = null;
        followNewest = true;
        Qt.callLater(positionAtNewest);
    }

    Keys.onPressed: {
        if (event.matches(StandardKey.Copy)) {
            copySelection();
            event.accepted = true;
        } else if (event.matches(StandardKey.SelectAll)) {
            selectAll();
            event.accepted = true;
        } else if (event.key === Qt.Key_Home && event.modifiers & Qt.ControlModifier) {
            positionAtOldest();
            event.accepted = true;
        } else if (event.key === Qt.Key_End && event.modifiers & Qt.ControlModifier) {
            positionAtNewest();
            event.accepted = true;
        } else if (event.key === Qt.Key_PageUp || event.key === Qt.Key_PageDown) {
            var step = event.key === Qt.Key_PageUp ? -list.height : list.height;
            list.contentY = Math.max(list.originY, Math.min(list.contentY + step,
                                                            list.originY + list.contentHeight
                                                            - list.height));
            followNewest = list.atYEnd;
            event.accepted = true;
        }
    }

    Connections {
        target: chatWidget.textSelectionHelper
        ignoreUnknownSignals: true
        function onSelectAllClicked() { chatWidget.selectAll(); }
        function onSelectedTextChanged() {
            var handler = chatWidget.actionsHandler;
            if (handler && handler.checkContext(chatWidget.textSelectionHelper))
                handler.selectedText = chatWidget.textSelectionHelper.selectedText;
        }
    }

    Rectangle {
        anchors.fill: parent
        color: Style.colors.contentBackground
    }

    ListView {
        id: list
        objectName: "chatMessageList"
        anchors.fill: parent
        anchors.bottomMargin: typingLine.height
        clip: true
        model: chatWidget.hasBeenShown ? chatWidget.messageModel : null
        boundsBehavior: Flickable.StopAtBounds
        // Rows are made only for what is shown: rows made ahead of time
        // (asynchronously) kept a 100,000-row conversation from ever drawing.
        cacheBuffer: 0
        reuseItems: false
        currentIndex: -1

        section.property: "dateString"
        section.criteria: ViewSection.FullString
        section.delegate: ChatDaySection {
            width: ListView.view.width
        }

        delegate: Loader {
            id: rowLoader
            width: ListView.view.width
            readonly property int rowIndex: index
            readonly property int rowType: model.itemType !== undefined ? model.itemType : 0
            source: rowType === 4 ? "ChatHistoryRow.qml"
                  : rowType === 1 ? "ChatInfoLine.qml"
                  : rowType === 2 || rowType === 3 ? "ChatTransferRow.qml"
                  : "ChatMessageDelegate.qml"
            onLoaded: {
                item.width = Qt.binding(function () { return rowLoader.width; });
                if ("historyLinksModel" in item) {
                    item.historyLinksModel = Qt.binding(function () {
                        return chatWidget.historyLinksModel;
                    });
                    item.messageSource = Qt.binding(function () { return chatWidget.messageSource; });
                }
                if (item.readMoreClicked)
                    item.readMoreClicked.connect(chatWidget.readMoreClicked);
                if (item.openFile)
                    item.openFile.connect(chatWidget.openFile);
                if (item.showInFolder)
                    item.showInFolder.connect(chatWidget.showInFolder);
                applySelection();
            }

            // The highlighted span follows the conversation's selection, also
            // for rows created while scrolling.
            function applySelection() {
                if (!item || !item.textItem)
                    return;
                var span = chatWidget.spanOf(rowIndex, item.textItem.length);
                if (span)
                    item.textItem.select(span[0], span[1]);
                else
                    item.textItem.deselect();
            }

            Connections {
                target: chatWidget
                function onSelectionCurrentChanged() { rowLoader.applySelection(); }
                function onSelectionAnchorChanged() { rowLoader.applySelection(); }
            }
        }

        onCountChanged: {
            if (chatWidget.followNewest)
                Qt.callLater(chatWidget.keepNewest);
            Qt.callLater(chatWidget.reportLastVisible);
        }
        // Rows measured after a jump change the content's height: the view
        // goes back to the end, once per pass of the event loop.
        onContentHeightChanged: {
            if (chatWidget.followNewest && !moving && !atYEnd)
                Qt.callLater(chatWidget.keepNewest);
        }
        // A resized window keeps showing the newest message.
        onHeightChanged: {
            if (chatWidget.followNewest)
                Qt.callLater(chatWidget.keepNewest);
        }
        onMovementEnded: {
            chatWidget.followNewest = atYEnd;
            chatWidget.reportLastVisible();
        }
    }

    ScrollBar {
        anchors.top: list.top
        anchors.bottom: list.bottom
        anchors.right: list.right
        width: 12
        flickableArea: list
        onScrollEnded: {
            chatWidget.followNewest = list.atYEnd;
            chatWidget.reportLastVisible();
        }
    }

    // Selection by mouse; wheel events go on to the list.
    MouseArea {
        id: selectionArea
        anchors.fill: list
        anchors.rightMargin: 14
        acceptedButtons: Qt.LeftButton
        preventStealing: true
        cursorShape: Qt.IBeamCursor
        property bool dragged: false

        onPressed: {
            chatWidget.forceActiveFocus();
            dragged = false;
            chatWidget.startSelection(chatWidget.pointAt(mouse.x, mouse.y));
        }
        onPositionChanged: {
            if (!pressed)
                return;
            dragged = true;
            chatWidget.extendSelection(chatWidget.pointAt(mouse.x, mouse.y));
            autoScroll.direction = mouse.y < 0 ? -1 : mouse.y > height ? 1 : 0;
        }
        onReleased: autoScroll.direction = 0
        onWheel: wheel.accepted = false
        onClicked: {
            if (!dragged)
                chatWidget.clickAt(mouse.x, mouse.y);
        }
        onDoubleClicked: chatWidget.selectWordAt(mouse.x, mouse.y)
    }

    // While a selection is dragged past the top or bottom, the list scrolls.
    Timer {
        id: autoScroll
        property int direction: 0
        interval: 50
        repeat: true
        running: direction !== 0 && selectionArea.pressed && chatWidget.visible
        onTriggered: {
            list.contentY = Math.max(list.originY,
                                     Math.min(list.contentY + direction * 24,
                                              list.originY + list.contentHeight - list.height));
            chatWidget.extendSelection(chatWidget.pointAt(selectionArea.mouseX, selectionArea.mouseY));
        }
    }

    // Back to the newest message, with the count of unread ones.
    Rectangle {
        id: jumpButton
        objectName: "chatJumpToNewest"
        visible: !chatWidget.followNewest && list.count > 0
        anchors.right: parent.right
        anchors.rightMargin: 22
        anchors.bottom: list.bottom
        anchors.bottomMargin: 12
        width: 36
        height: 36
        radius: 18
        color: Style.colors.primaryBackground
        border.color: Style.colors.separators

        Text {
            anchors.centerIn: parent
            text: "\u2193"
            textFormat: Text.PlainText
            font.pixelSize: 18
            color: Style.colors.primaryContentText
        }

        Badge {
            objectName: "chatUnreadBadge"
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.rightMargin: -4
            anchors.topMargin: -4
            visible: chatWidget.unreadMessageCount > 0
            badgeText: chatWidget.unreadMessageCount > 99 ? "99+"
                                                         : String(chatWidget.unreadMessageCount)
        }

        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: chatWidget.positionAtNewest()
        }
    }

    Text {
        id: typingLine
        objectName: "chatTypingLine"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        leftPadding: 14
        rightPadding: 14
        height: 22
        verticalAlignment: Text.AlignVCenter
        text: chatWidget.typingText
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.family: Style.fontFamily
        font.pixelSize: 11
        font.italic: true
        color: Style.colors.secondaryContentText
        renderType: Style.renderType
    }

    Text {
        objectName: "chatEmptyText"
        anchors.centerIn: list
        visible: list.count === 0 || (list.count === 1 && !!chatWidget.historyLinksModel)
        text: qsTr("No messages yet. Say hello!") + Style.languageChange
        textFormat: Text.PlainText
        font.family: Style.fontFamily
        font.pixelSize: 12
        color: Style.colors.dimmedText
        renderType: Style.renderType
    }
}
