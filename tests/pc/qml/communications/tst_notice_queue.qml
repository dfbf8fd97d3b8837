import QtQuick 2.15
import QtTest 1.2
import "qrc:/windows/CommunicationsWindow"

// The notices of a session's view: shown one after the other under the
// header, each only while the control it points at is shown; a microphone
// notice replaces a waiting or shown one, "start your video" stays last,
// nothing is queued while the own video preview is open, full screen holds
// the queue.
TestCase {
    id: testCase
    name: "NoticeQueue"
    when: windowShown
    width: 600
    height: 300

    Item {
        id: header
        width: 600
        height: 64

        Item { id: infoButton; x: 500; width: 36; height: 36 }
        Item { id: muteButton; x: 100; width: 36; height: 36 }
        Item { id: videoButton; x: 150; width: 36; height: 36; visible: false }
    }

    Component {
        id: queueComponent
        NoticeQueue {
            width: 600
            height: 300
            headerItem: header
            resolveTarget: function (name) {
                return { infoButton: infoButton, muteButton: muteButton,
                         videoButton: videoButton }[name] || null;
            }
        }
    }

    SignalSpy {
        id: shownSpy
        signalName: "noticeShown"
    }

    function createQueue() {
        // The header and the queue live in the shown window (a test case is hidden).
        header.parent = testCase.parent;
        var queue = createTemporaryObject(queueComponent, testCase.parent);
        verify(queue);
        shownSpy.target = queue;
        shownSpy.clear();
        videoButton.visible = false;
        return queue;
    }

    // The texts in the order they show, the queue run to its end.
    function shownTexts(queue) {
        while (queue.showing)
            queue.finishCurrent();
        var texts = [];
        for (var i = 0; i < shownSpy.count; ++i)
            texts.push(shownSpy.signalArguments[i][1]);
        return texts;
    }

    function test_joinsShowOneAfterTheOther() {
        var queue = createQueue();
        queue.enqueue("join", "Ann has joined.", "infoButton");
        queue.enqueue("join", "Bo has joined.", "infoButton");
        queue.enqueue("join", "Cy has joined.", "infoButton");
        compare(queue.shownText, "Ann has joined.");
        compare(queue.pending.length, 2);
        compare(shownTexts(queue), ["Ann has joined.", "Bo has joined.", "Cy has joined."]);
        verify(!queue.showing);
    }

    function test_order_data() {
        return [
            { tag: "microphone replaces the one shown",
              notices: [["microphone", "You are muted.", "muteButton"],
                        ["microphone", "You are unmuted.", "muteButton"]],
              shown: ["You are muted.", "You are unmuted."], last: "You are unmuted." },
            { tag: "microphone replaces the one waiting",
              notices: [["join", "Ann has joined.", "infoButton"],
                        ["microphone", "You are muted.", "muteButton"],
                        ["microphone", "You are unmuted.", "muteButton"]],
              shown: ["Ann has joined.", "You are unmuted."], last: "You are unmuted." },
            { tag: "start video stays last",
              notices: [["startVideo", "Select to start your video.", "infoButton"],
                        ["join", "Ann has joined.", "infoButton"],
                        ["join", "Bo has joined.", "infoButton"]],
              shown: ["Select to start your video.", "Ann has joined.", "Bo has joined."],
              last: "Bo has joined." },
            { tag: "hidden control is skipped",
              notices: [["join", "Ann has joined.", "infoButton"],
                        ["sendingVideo", "You are sending your video.", "videoButton"],
                        ["leave", "Bo has left.", "infoButton"]],
              shown: ["Ann has joined.", "Bo has left."], last: "Bo has left." },
            { tag: "missing control is skipped",
              notices: [["audio", "Audio Connected.", "hangUpButton"],
                        ["leave", "Bo has left.", "infoButton"]],
              shown: ["Bo has left."], last: "Bo has left." },
            { tag: "join request needs no control",
              notices: [["joinRequest", "You received a request to join your room.",
                         "callControls"]],
              shown: ["You received a request to join your room."],
              last: "You received a request to join your room." }
        ];
    }

    function test_order(data) {
        var queue = createQueue();
        for (var i = 0; i < data.notices.length; ++i)
            queue.enqueue(data.notices[i][0], data.notices[i][1], data.notices[i][2]);
        compare(shownTexts(queue), data.shown);
        compare(shownSpy.signalArguments[shownSpy.count - 1][1], data.last);
    }

    function test_startVideoWaitsBehindLaterNotices() {
        var queue = createQueue();
        queue.enqueue("join", "Ann has joined.", "infoButton");
        queue.enqueue("startVideo", "Select to start your video.", "infoButton");
        queue.enqueue("leave", "Bo has left.", "infoButton");
        compare(shownTexts(queue), ["Ann has joined.", "Bo has left.",
                                    "Select to start your video."]);
    }

    function test_nothingQueuedWhilePreviewing() {
        var queue = createQueue();
        queue.accepting = false;
        queue.enqueue("join", "Ann has joined.", "infoButton");
        verify(!queue.showing);
        compare(queue.pending.length, 0);
    }

    function test_fullScreenHoldsTheQueueUntilLeft() {
        var queue = createQueue();
        queue.paused = true;
        queue.enqueue("join", "Ann has joined.", "infoButton");
        verify(!queue.showing);
        compare(queue.pending.length, 1);
        queue.paused = false;
        compare(queue.shownText, "Ann has joined.");
    }

    function test_bubbleHangsUnderItsControlInsideTheHeader() {
        var queue = createQueue();
        queue.enqueue("join", "Ann has joined.", "infoButton");
        var bubble = findChild(queue, "noticeBubble");
        verify(bubble.visible);
        verify(bubble.x + bubble.width <= header.width - 5, "5 pixels inside the right edge");
        compare(Math.round(bubble.x + bubble.bubbleConnectorPosition), 518);
        compare(bubble.y, header.height - bubble.bubbleConnectorHeight / 2, "overlapping the header");
        tryCompare(bubble, "opacity", 1);
        var saved = false;
        testCase.parent.grabToImage(function (result) {
            saved = result.saveToFile(screenshotDir + "/communication_notice.png");
        });
        tryVerify(function () { return saved; });
    }

    function test_cutShortEndsOnlyThatKind() {
        var queue = createQueue();
        queue.enqueue("linkReset", "Meeting link has been updated.", "infoButton");
        queue.cutShort("linkCopied");
        verify(queue.showing);
        queue.cutShort("linkReset");
        verify(!queue.showing);
    }
}
