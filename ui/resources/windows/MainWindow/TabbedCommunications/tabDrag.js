.pragma library

// The drag-and-drop keys of communication tabs.
var tabFormat = "nimbra/communication-tab";
var dropActionFormat = "nimbra/overridden-drop-action";

// The MIME data a dragged tab carries: its visual index (-1 for the tab of
// a communications window) and the drop action the drop should report.
function mimeData(visualIndex, inCommsWindow) {
    var data = {};
    data[tabFormat] = String(inCommsWindow ? -1 : visualIndex);
    data[dropActionFormat] = String(inCommsWindow ? Qt.IgnoreAction : Qt.MoveAction);
    return data;
}

// Whether a drag is a tab of this program: its index is a decimal number
// naming a tab of the bar (0 to tabCount - 1) or -1, the tab of a
// communications window. Drags of other programs with another text are refused.
function isTabDrag(drag, tabCount) {
    if (!drag || !drag.formats || drag.formats.indexOf(tabFormat) === -1)
        return false;
    var text = drag.getDataAsString(tabFormat);
    if (!/^-?[0-9]{1,9}$/.test(text))
        return false;
    var index = parseInt(text, 10);
    return index === -1 || (index >= 0 && index < tabCount);
}
