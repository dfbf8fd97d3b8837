import QtQuick 2.15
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
    property bool accepting: true
    // While true the queue waits (full screen); clearing it resumes.
    property bool paused: false

    property var pending: []
    property var current: null
    readonly property bool showing: current !== null
    readonly property string shownText: current ? current.text : ""

    // Controls that need no visible item: the bubble shows without a connector.
    readonly property var freeControls: ["callControls", "none"]

    signal noticeShown(string kind, string text)

    function enqueue(kind, text, control) {
        if (!accepting)
            return;
        var notice = { kind: kind, text: text, control: control };
        var list = pending.slice();
        if (kind === "microphone") {
            list = list.filter(function (n) { return n.kind !== "microphone"; });
            if (current && current.kind === "microphone")
                finishCurrent();
        }
        var last = list.length > 0 ? list[list.length - 1] : null;
        if (last && last.kind === "startVideo" && kind !== "startVideo")
            list.splice(list.length - 1, 0, notice);
        else
            list.push(notice);
        pending = list;
        if (!current)
            showNext();
    }

    // Ends the shown notice of that kind at once (a guest-link notice when
    // its panel closes).
    function cutShort(kind) {
        if (current && current.kind === kind)
            finishCurrent();
    }

    function clear() {
        pending = [];
        finishCurrent();
    }

    function finishCurrent() {
        displayTimer.stop();
        current = null;
        bubble.visible = false;
        showNext();
    }

    function targetShown(notice) {
        if (freeControls.indexOf(notice.control) !== -1)
            return true;
        var target = resolveTarget(notice.control);
        return !!target && target.visible;
    }

    function showNext() {
        if (current || paused || !queue.visible)
            return;
        var list = pending.slice();
        while (list.length > 0) {
            var next = list.shift();
            if (targetShown(next)) {
                pending = list;
                show(next);
                return;
            }
        }
        pending = [];
    }

    function show(notice) {
        current = notice;
        bubble.label = notice.text;
        place(notice);
        bubble.visible = true;
        bubble.startFadeIn();
        displayTimer.restart();
        noticeShown(notice.kind, notice.text);
    }

    function place(notice) {
        var target = freeControls.indexOf(notice.control) === -1 ? resolveTarget(notice.control)
                                                                 : null;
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
