import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Controls 2.0

// Short text notices of a session's view, one after the other in a bubble
// under the header, each pointing at the control it is about. A notice
// whose control is missing or hidden is skipped.
Item {
    id: queue

    // The item a notice points at, by its control name; null when the
    // control does not exist. Set by the view.
    property var resolveTarget: function (name) { return null; }
    // The header the bubble hangs under (its bottom edge and right edge).
    property Item headerItem: null
    // While false nothing is queued (the own video preview is open).
    property alias accepting: rules.accepting
    // While true the queue waits (full screen); clearing it resumes.
    property bool paused: false

    // Which notice comes next is the rules' choice.
    readonly property var pending: rules.pending
    readonly property var current: rules.current.kind ? rules.current : null
    readonly property bool showing: current !== null
    readonly property string shownText: current ? current.text : ""

    signal noticeShown(string kind, string text)

    function enqueue(kind, text, control) {
        rules.enqueue(kind, text, control);
        showNext();
    }

    // Ends the shown notice of that kind at once (a guest-link notice when
    // its panel closes).
    function cutShort(kind) {
        if (current && current.kind === kind)
            finishCurrent();
    }

    function clear() {
        rules.clear();
    }

    function finishCurrent() {
        rules.finishCurrent();
        showNext();
    }

    function targetShown(control) {
        var target = resolveTarget(control);
        return !!target && target.visible;
    }

    function showNext() {
        if (showing || paused || !queue.visible)
            return;
        if (rules.takeNext(targetShown))
            show(current);
    }

    function show(notice) {
        bubble.label = notice.text;
        place(notice);
        bubble.visible = true;
        bubble.startFadeIn();
        displayTimer.restart();
        noticeShown(notice.kind, notice.text);
    }

    function place(notice) {
        var target = rules.needsNoControl(notice.control) ? null : resolveTarget(notice.control);
        var headerBottom = headerItem ? headerItem.mapToItem(queue, 0, headerItem.height).y : 0;
        var rightEdge = headerItem ? headerItem.mapToItem(queue, headerItem.width, 0).x : queue.width;
        var centre = target ? target.mapToItem(queue, target.width / 2, 0).x : rightEdge / 2;
        var x = Math.max(0, Math.min(centre - bubble.width / 2, rightEdge - 5 - bubble.width));
        bubble.x = Math.round(x);
        bubble.bubbleConnectorVisible = !!target;
        bubble.bubbleConnectorPosition = centre - x;
        bubble.y = Math.round(target ? headerBottom - bubble.bubbleConnectorHeight / 2
                                     : headerBottom + 4);
    }

    onPausedChanged: if (!paused) showNext()
    onVisibleChanged: {
        if (!visible)
            displayTimer.stop();
        else if (current)
            displayTimer.restart();
        else
            showNext();
    }

    NoticeQueueRules {
        id: rules
        // A notice that ends without its time running out hides at once.
        onCurrentChanged: {
            if (!queue.showing) {
                displayTimer.stop();
                bubble.visible = false;
            }
        }
    }

    TextNotificationBubble {
        id: bubble
        objectName: "noticeBubble"
        visible: false
    }

    // The bubble's own time-out less 50 ms, so that the next notice follows
    // without a gap.
    Timer {
        id: displayTimer
        interval: bubble.textTimeout - 50
        onTriggered: queue.finishCurrent()
    }
}
