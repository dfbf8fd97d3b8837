import QtQuick 2.15
import QtTest 1.2
import "qrc:/windows/CommunicationsWindow/Chat"

// The conversation view over a model with the message model's role names:
// grouped bubbles, plain peer text in the typing line, following the newest
// message, selection across messages by mouse and Ctrl+C.
TestCase {
    id: testCase
    name: "ChatWidget"
    when: windowShown
    width: 520
    height: 420

    readonly property var day: new Date(2026, 11, 17, 9, 0, 0)

    // Stands in for the sorted message model.
    ListModel {
        id: rows
        function getWholeSelection() { return ({}); }
    }

    // Stands in for the message model under the sorted one.
    QtObject {
        id: source
        property string typingNotification: ""
        property int unreadMessageCount: 0
        property int currentHistoryAge: 0
        property var reported: []
        function lastVisibleDateChanged(time) { reported.push(time); }
    }

    // Records what the view hands the text-selection helper.
    QtObject {
        id: helper
        property var spans: ({})
        property int copies: 0
        signal selectAllClicked
        function clearSelection() { spans = {}; }
        function initSelection(row, pos) { spans[row] = ""; }
        function updateSelection(row, text) { spans[row] = text; }
        function deselectIndex(row) { spans[row] = ""; }
        function setSelections(map) { }
        function copy() { ++copies; }
        function selectedRows() {
            return Object.keys(spans).filter(function (row) { return spans[row] !== ""; })
                                      .map(Number).sort(function (a, b) { return a - b; });
        }
    }

    Component {
        id: widgetComponent
        ChatWidget {
            width: testCase.width
            height: testCase.height
            messageModel: rows
            messageSource: source
            textSelectionHelper: helper
        }
    }

    function message(minute, sender, text, direction) {
        var time = new Date(day.getTime() + minute * 60000);
        return { itemType: 0, display: text, sender: sender, direction: direction,
                 timestamp: time, dateString: "Thursday, December 17", isFirstMessage: true,
                 isLastMessage: true, avatarId: "", showReadMoreLink: false };
    }

    // Marks the first and last row of each run from one sender, as the sorted model does.
    function fill(messages) {
        rows.clear();
        for (var i = 0; i < messages.length; ++i) {
            var row = messages[i];
            row.isFirstMessage = i === 0 || messages[i - 1].sender !== row.sender;
            row.isLastMessage = i === messages.length - 1 || messages[i + 1].sender !== row.sender;
            rows.append(row);
        }
    }

    function conversation(count) {
        var messages = [];
        for (var i = 0; i < count; ++i) {
            var own = Math.floor(i / 3) % 2 === 0;
            messages.push(message(i, own ? "" : "Lars Berg",
                                  own ? "Own message number " + i + ", on its way."
                                      : "Message " + i + " from Lars, a little longer to wrap "
                                        + "over more than one line in the bubble.",
                                  own ? 0 : 1));
        }
        return messages;
    }

    function createWidget() {
        var widget = createTemporaryObject(widgetComponent, testCase.parent);
        verify(widget);
        helper.clearSelection();
        helper.copies = 0;
        source.typingNotification = "";
        return widget;
    }

    function bodyOf(widget, row) {
        var item = widget.rowItem(row);
        verify(item, "row " + row + " is made");
        return item.textItem;
    }

    // The widget's point over a character of a row's text.
    function pointIn(widget, row, position) {
        var body = bodyOf(widget, row);
        var rect = body.positionToRectangle(position);
        return body.mapToItem(widget, rect.x + 1, rect.y + rect.height / 2);
    }

    function test_groupsShowNameOnFirstAndTimeOnLast() {
        fill(conversation(6));
        var widget = createWidget();
        waitForRendering(widget);
        var peerFirst = widget.rowItem(3);
        var peerMiddle = widget.rowItem(4);
        var peerLast = widget.rowItem(5);
        verify(findChild(peerFirst, "chatSenderName").visible);
        verify(!findChild(peerMiddle, "chatSenderName").visible);
        verify(!findChild(peerFirst, "chatMessageTime").visible);
        verify(findChild(peerLast, "chatMessageTime").visible);
        var ownBubble = findChild(widget.rowItem(0), "chatBubble");
        var peerBubble = findChild(peerFirst, "chatBubble");
        verify(ownBubble.mapToItem(widget, 0, 0).x > widget.width / 3, "own bubbles on the right");
        compare(peerBubble.mapToItem(widget, 0, 0).x < widget.width / 3, true);
    }

    function test_peerMarkupInTypingLineIsPlainText() {
        fill(conversation(2));
        var widget = createWidget();
        source.typingNotification = "<b>Lars</b> is typing...";
        var line = findChild(widget, "chatTypingLine");
        compare(line.text, "<b>Lars</b> is typing...");
        compare(line.textFormat, Text.PlainText);
    }

    function test_followsNewestUntilScrolledUp() {
        fill(conversation(60));
        var widget = createWidget();
        var list = widget.view;
        tryVerify(function () { return list.atYEnd; });
        var jump = findChild(widget, "chatJumpToNewest");
        verify(!jump.visible);

        rows.append(message(61, "Lars Berg", "A new one while at the bottom.", 1));
        tryVerify(function () { return list.atYEnd; }, 2000, "a new message keeps the view at the end");

        widget.forceActiveFocus();
        keyClick(Qt.Key_PageUp);
        keyClick(Qt.Key_PageUp);
        verify(!list.atYEnd);
        tryVerify(function () { return jump.visible; }, 2000, "the jump button shows when scrolled up");
        var top = list.contentY;
        source.unreadMessageCount = 3;
        rows.append(message(62, "Lars Berg", "Another, while scrolled up.", 1));
        wait(50);
        compare(list.contentY, top, "the view stays where the user scrolled");
        compare(findChild(widget, "chatUnreadBadge").badgeText, "3");
        mouseClick(jump);
        tryVerify(function () { return list.atYEnd && !jump.visible; });
        source.unreadMessageCount = 0;
    }

    function test_dragAcrossTwoMessagesSelectsBothParts() {
        fill(conversation(6));
        var widget = createWidget();
        waitForRendering(widget);
        var start = pointIn(widget, 3, 8);
        var end = pointIn(widget, 4, 7);
        mousePress(widget, start.x, start.y);
        mouseMove(widget, (start.x + end.x) / 2, (start.y + end.y) / 2);
        mouseMove(widget, end.x, end.y);
        mouseRelease(widget, end.x, end.y);
        compare(helper.selectedRows(), [3, 4]);
        compare(helper.spans[3], rows.get(3).display.substring(8));
        compare(helper.spans[4], rows.get(4).display.substring(0, 7));
        compare(bodyOf(widget, 3).selectedText, rows.get(3).display.substring(8));
        keyClick(Qt.Key_C, Qt.ControlModifier);
        compare(helper.copies, 1);
    }

    function test_dragInsideOneMessageSelectsOnlyItsText() {
        fill(conversation(6));
        var widget = createWidget();
        waitForRendering(widget);
        var start = pointIn(widget, 1, 4);
        var end = pointIn(widget, 1, 11);
        mousePress(widget, start.x, start.y);
        mouseMove(widget, end.x, end.y);
        mouseRelease(widget, end.x, end.y);
        compare(helper.selectedRows(), [1]);
        compare(helper.spans[1], rows.get(1).display.substring(4, 11));
    }

    function test_dragBackLeavesOnlyTheFirstRowSelected() {
        fill(conversation(6));
        var widget = createWidget();
        waitForRendering(widget);
        var start = pointIn(widget, 0, 2);
        var far = pointIn(widget, 2, 5);
        var back = pointIn(widget, 0, 9);
        mousePress(widget, start.x, start.y);
        mouseMove(widget, far.x, far.y);
        compare(helper.selectedRows(), [0, 1, 2]);
        mouseMove(widget, back.x, back.y);
        mouseRelease(widget, back.x, back.y);
        compare(helper.selectedRows(), [0]);
        verify(bodyOf(widget, 2).selectedText === "", "the row left is no longer highlighted");
    }

    function test_newPressStartsAFreshSelection() {
        fill(conversation(6));
        var widget = createWidget();
        waitForRendering(widget);
        var a = pointIn(widget, 0, 0);
        var b = pointIn(widget, 1, 3);
        mousePress(widget, a.x, a.y);
        mouseMove(widget, b.x, b.y);
        mouseRelease(widget, b.x, b.y);
        var c = pointIn(widget, 4, 1);
        mouseClick(widget, c.x, c.y);
        compare(helper.selectedRows(), []);
        compare(bodyOf(widget, 0).selectedText, "");
    }

    function test_lastVisibleTimeReportedOnlyWhileWindowActive() {
        fill(conversation(20));
        source.reported = [];
        var widget = createWidget();
        tryVerify(function () { return widget.view.atYEnd; });
        if (!widget.windowActive)
            skip("the test window is not active on this display");
        tryVerify(function () { return source.reported.length > 0; });
        compare(source.reported[source.reported.length - 1].getTime(),
                rows.get(19).timestamp.getTime());
    }

    ListModel {
        id: ages
        ListElement { display: "Yesterday"; historyLink: 0 }
        ListElement { display: "7 days"; historyLink: 1 }
        ListElement { display: "All"; historyLink: 4 }
    }

    // Choosing an age in the history row writes it to the message model.
    function test_historyLinkWritesTheAge() {
        var messages = conversation(3);
        messages.unshift({ itemType: 4, display: "", sender: "", direction: 1,
                           timestamp: undefined, dateString: "", showReadMoreLink: false,
                           isFirstMessage: true, isLastMessage: true });
        fill(messages);
        var widget = createWidget();
        widget.historyLinksModel = ages;
        source.currentHistoryAge = 0;
        widget.positionAtOldest();
        waitForRendering(widget);
        var row = widget.rowItem(0);
        verify(row);
        var links = [];
        function collect(item) {
            for (var c = 0; c < item.children.length; ++c) {
                if (item.children[c].objectName === "chatHistoryLink")
                    links.push(item.children[c]);
                collect(item.children[c]);
            }
        }
        collect(row);
        compare(links.length, 3);
        verify(links[0].font.bold, "the current age stands out");
        var p = links[2].mapToItem(widget, links[2].width / 2, links[2].height / 2);
        mouseClick(widget, p.x, p.y);
        compare(source.currentHistoryAge, 4);
    }

    function test_selectAllAndOldestByKeys() {
        fill(conversation(30));
        var widget = createWidget();
        tryVerify(function () { return widget.view.atYEnd; });
        widget.forceActiveFocus();
        keyClick(Qt.Key_A, Qt.ControlModifier);
        compare(bodyOf(widget, 29).selectedText, rows.get(29).display);
        keyClick(Qt.Key_Home, Qt.ControlModifier);
        tryVerify(function () { return widget.view.atYBeginning; });
        verify(findChild(widget, "chatJumpToNewest").visible);
        compare(bodyOf(widget, 0).selectedText, rows.get(0).display, "rows made later are selected too");
    }

    // A tab's user interface: built asynchronously and hidden until built.
    Component {
        id: asyncTabComponent
        Loader {
            width: testCase.width
            height: testCase.height
            asynchronous: true
            active: false
            visible: status === Loader.Ready
            sourceComponent: Item {
                ChatWidget {
                    anchors.fill: parent
                    messageModel: rows
                    messageSource: source
                    textSelectionHelper: helper
                }
                // More to build than the conversation, as a tab has: far more
                // than the test's halfway mark, so a slow poll under load
                // still finds the build unfinished.
                Repeater {
                    model: 20000
                    Rectangle { width: 4; height: 4 }
                }
            }
        }
    }

    function findList(item) {
        if (!item)
            return null;
        if (item.objectName === "chatMessageList")
            return item;
        for (var i = 0; i < item.children.length; ++i) {
            var found = findList(item.children[i]);
            if (found)
                return found;
        }
        return null;
    }

    // A long history arriving in one insertion while the tab's interface is
    // still being built, or before: the build completes and the newest
    // message shows.
    function test_historyArrivingWhileTabLoads_data() {
        return [
            { tag: "during the build", before: false },
            { tag: "before the build", before: true }
        ];
    }

    function test_historyArrivingWhileTabLoads(data) {
        var history = conversation(3000);
        rows.clear();
        rows.append(message(0, "", "The first line.", 0));
        if (data.before)
            rows.insert(0, history);
        var tab = createTemporaryObject(asyncTabComponent, testCase.parent);
        verify(tab);
        tab.active = true;
        if (!data.before) {
            // Halfway through the build: the list is complete, the rest not.
            tryVerify(function () {
                var list = findList(tab);
                return list && list.parent.parent.children.length > 1000;
            }, 10000, "the build is halfway");
            compare(tab.status, Loader.Loading);
            rows.insert(0, history);
        }
        tryCompare(tab, "status", Loader.Ready, 60000);
        var list = findList(tab);
        verify(list.visible);
        compare(list.count, history.length + 1);
        tryVerify(function () {
            var newest = list.itemAtIndex(list.count - 1);
            return newest && newest.y + newest.height > list.contentY
                    && newest.y < list.contentY + list.height;
        }, 10000, "the newest message shows");
    }

    // Only the rows near the view are made, however long the conversation.
    function test_longConversationMakesOnlyVisibleRows() {
        fill(conversation(3000));
        var widget = createWidget();
        tryVerify(function () { return widget.view.atYEnd; }, 10000);
        wait(200);
        var made = widget.view.contentItem.children.length;
        verify(made < 200, made + " rows made");
        keyClick(Qt.Key_Home, Qt.ControlModifier);
        widget.forceActiveFocus();
        keyClick(Qt.Key_Home, Qt.ControlModifier);
        tryVerify(function () { return widget.view.atYBeginning; });
        verify(widget.view.contentItem.children.length < 400);
    }

    function test_screenshotOfAGroupedConversation() {
        var messages = conversation(14);
        messages.splice(6, 0, { itemType: 1, display: "<b>Lars Berg</b> joined the chat.",
                                sender: "", direction: 1, timestamp: messages[5].timestamp,
                                dateString: "Thursday, December 17", showReadMoreLink: false,
                                isFirstMessage: true, isLastMessage: true });
        fill(messages);
        var widget = createWidget();
        source.typingNotification = "Lars Berg is typing...";
        tryVerify(function () { return widget.view.atYEnd; });
        waitForRendering(widget);
        var saved = false;
        widget.grabToImage(function (result) {
            saved = result.saveToFile(screenshotDir + "/chat_conversation.png");
        });
        tryVerify(function () { return saved; });
    }
}
