import QtQuick 2.15
import QtTest 1.2
import Tarvent 2.0
import "qrc:/windows/CommunicationsWindow"

// The media bar under a communication's large view: which media it offers,
// which one is marked as shown, what choosing one (by click, key or the
// arrow keys' next/previous) writes to the session's state, the missed-chat
// badge and the remote video's name.
TestCase {
    id: testCase
    name: "MediaThumbnails"
    when: windowShown
    width: 560
    height: 124

    QtObject {
        id: fakeSession
        property bool isGroup: false
        property bool isSessionOwner: true
        property bool isMyRoom: false
    }

    QtObject {
        id: fakeUiData
        property int commsUIState: CommsUIDefs.CommsChat
        property var session: fakeSession
        property string title: "Lars Berg"
    }

    Component {
        id: barComponent
        MediaThumbnailBar {
            width: 560
            height: 124
            uiData: fakeUiData
            chatVisible: true
            remoteVideoAvailable: true
            remoteVideoVisible: true
            localVideoVisible: true
        }
    }

    function createBar() {
        fakeUiData.commsUIState = CommsUIDefs.CommsChat;
        fakeSession.isGroup = false;
        fakeSession.isMyRoom = false;
        var bar = createTemporaryObject(barComponent, testCase.parent);
        verify(bar);
        return bar;
    }

    function marked(bar) {
        var names = [];
        var items = [bar.chatThumbnail, bar.shareThumbnail, bar.remoteVideoThumbnail,
                     bar.localVideoThumbnail];
        for (var i = 0; i < items.length; ++i) {
            if (items[i].activeIndicatorVisible)
                names.push(items[i].objectName);
        }
        return names;
    }

    function test_offersTheMediaInOrder() {
        var bar = createBar();
        compare(bar.chatThumbnail.visible, true);
        compare(bar.shareThumbnail.visible, false);
        compare(bar.remoteVideoThumbnail.visible, true);
        compare(bar.localVideoThumbnail.visible, true);
        verify(bar.chatThumbnail.x < bar.remoteVideoThumbnail.x);
        verify(bar.remoteVideoThumbnail.x < bar.localVideoThumbnail.x);
        compare(marked(bar), ["chatThumbnail"]);
        // Only the marked one shows its name and icon until hovered or focused.
        compare(bar.chatThumbnail.textAndIconVisible, true);
        compare(bar.localVideoThumbnail.textAndIconVisible, false);
    }

    function test_choosingWritesTheState_data() {
        return [
            { tag: "click", how: "click" },
            { tag: "Return", how: Qt.Key_Return },
            { tag: "Space", how: Qt.Key_Space }
        ];
    }

    function test_choosingWritesTheState(data) {
        var bar = createBar();
        if (data.how === "click") {
            mouseClick(bar.remoteVideoThumbnail);
        } else {
            bar.remoteVideoThumbnail.forceActiveFocus();
            keyClick(data.how);
        }
        compare(fakeUiData.commsUIState, CommsUIDefs.CommsRemoteVideo);
        compare(marked(bar), ["remoteVideoThumbnail"]);
        compare(bar.remoteVideoThumbnail.Accessible.name, "Video - Lars Berg - selected");
    }

    // Next and previous skip what is hidden and wrap around.
    function test_nextAndPreviousSkipHiddenMedia() {
        var bar = createBar();
        bar.selectMediaThumbnail(true);
        compare(fakeUiData.commsUIState, CommsUIDefs.CommsRemoteVideo);
        bar.selectMediaThumbnail(true);
        compare(fakeUiData.commsUIState, CommsUIDefs.CommsLocalVideo);
        bar.selectMediaThumbnail(true);
        compare(fakeUiData.commsUIState, CommsUIDefs.CommsChat);
        bar.selectMediaThumbnail(false);
        compare(fakeUiData.commsUIState, CommsUIDefs.CommsLocalVideo);
    }

    function test_missedChatBadge_data() {
        return [
            { tag: "none", count: 0, shown: false, text: "" },
            { tag: "three", count: 3, shown: true, text: "3" },
            { tag: "nine", count: 9, shown: true, text: "9" },
            { tag: "eleven", count: 11, shown: true, text: "9+" }
        ];
    }

    function test_missedChatBadge(data) {
        var bar = createBar();
        bar.missedChatCount = data.count;
        var badge = findChild(bar.chatThumbnail, "thumbnailBadge");
        compare(badge.visible, data.shown);
        if (data.shown)
            compare(findChild(bar.chatThumbnail, "thumbnailBadgeText").text, data.text);
    }

    function test_remoteVideoName_data() {
        return [
            { tag: "one-to-one", group: false, myRoom: false, text: "Lars Berg" },
            { tag: "own group", group: true, myRoom: false, text: "Group" },
            { tag: "own room", group: true, myRoom: true, text: "My Room" }
        ];
    }

    function test_remoteVideoName(data) {
        var bar = createBar();
        fakeSession.isGroup = data.group;
        fakeSession.isMyRoom = data.myRoom;
        compare(bar.remoteVideoThumbnail.text, data.text);
    }

    function test_fadesInFullScreenUnlessTheControlsShow() {
        var bar = createBar();
        bar.fullScreen = true;
        tryCompare(bar, "visible", false);
        bar.fullScreenControlsShown = true;
        tryCompare(bar, "opacity", 1);
    }

    function test_screenshot() {
        var bar = createBar();
        bar.missedChatCount = 11;
        mouseMove(bar.localVideoThumbnail, 10, 10);
        wait(50);
        var saved = false;
        testCase.parent.grabToImage(function (result) {
            saved = result.saveToFile(screenshotDir + "/media_thumbnail_bar.png");
        });
        tryVerify(function () { return saved; });
    }
}
