import QtQuick 2.15
import QtTest 1.2
import "qrc:/windows/MainWindow/TabbedCommunications/tabDrag.js" as TabDrag

// Drags of communication tabs: the MIME data a tab carries, and which
// drags the tab bar takes (a tab index of this bar, or -1 for the tab of a
// communications window); other texts, as another program may send, are refused.
TestCase {
    name: "TabDrag"

    function drag(formats, text) {
        return {
            formats: formats,
            getDataAsString: function (format) { return format === TabDrag.tabFormat ? text : ""; }
        };
    }

    function test_mimeData_data() {
        return [
            { tag: "tab of the bar", index: 3, window: false, tab: "3", action: String(Qt.MoveAction) },
            { tag: "tab of a window", index: 0, window: true, tab: "-1",
              action: String(Qt.IgnoreAction) }
        ];
    }

    function test_mimeData(data) {
        var mime = TabDrag.mimeData(data.index, data.window);
        compare(mime["nimbra/communication-tab"], data.tab);
        compare(mime["nimbra/overridden-drop-action"], data.action);
    }

    function test_accepts_data() {
        var tab = [TabDrag.tabFormat];
        return [
            { tag: "first tab", formats: tab, text: "0", accepted: true },
            { tag: "last tab", formats: tab, text: "4", accepted: true },
            { tag: "window tab", formats: tab, text: "-1", accepted: true },
            { tag: "past the last tab", formats: tab, text: "5", accepted: false },
            { tag: "other negative", formats: tab, text: "-2", accepted: false },
            { tag: "not a number", formats: tab, text: "abc", accepted: false },
            { tag: "number with text", formats: tab, text: "1; drop", accepted: false },
            { tag: "decimal fraction", formats: tab, text: "1.5", accepted: false },
            { tag: "empty", formats: tab, text: "", accepted: false },
            { tag: "huge", formats: tab, text: "99999999999999", accepted: false },
            { tag: "other format", formats: ["text/plain"], text: "1", accepted: false }
        ];
    }

    function test_accepts(data) {
        compare(TabDrag.isTabDrag(drag(data.formats, data.text), 5), data.accepted);
    }
}
