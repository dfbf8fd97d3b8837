import QtQuick 2.15
import QtTest 1.2
import "qrc:/windows/MainWindow/TabbedCommunications"

// The tab view keeps the user interfaces of the ten most recently used tabs:
// an eleventh unloads the oldest; a tab used again moves to the most recent
// place; a closed tab leaves the list.
TestCase {
    id: testCase
    name: "LoadedTabs"

    Component {
        id: viewComponent
        TabbedCommunicationView {
            width: 603
            height: 436
        }
    }

    function createView() {
        var view = createTemporaryObject(viewComponent, testCase);
        verify(view);
        return view;
    }

    function ids(from, to) {
        var list = [];
        for (var i = from; i <= to; ++i)
            list.push("tab" + i);
        return list;
    }

    function test_remembered_data() {
        return [
            { tag: "ten tabs", used: ids(1, 10), kept: ids(1, 10) },
            { tag: "eleventh unloads the oldest", used: ids(1, 11), kept: ids(2, 11) },
            { tag: "used again moves last", used: ids(1, 10).concat(["tab1", "tab11"]),
              kept: ids(3, 10).concat(["tab1", "tab11"]) },
            { tag: "twenty tabs", used: ids(1, 20), kept: ids(11, 20) }
        ];
    }

    function test_remembered(data) {
        var view = createView();
        for (var i = 0; i < data.used.length; ++i)
            view.rememberTab(data.used[i]);
        compare(view.recentTabIds, data.kept);
        compare(view.isRemembered(data.kept[0]), true);
    }

    function test_closedTabLeaves() {
        var view = createView();
        view.rememberTab("tab1");
        view.rememberTab("tab2");
        view.forgetTab("tab1");
        compare(view.recentTabIds, ["tab2"]);
        verify(!view.isRemembered("tab1"));
    }

    function test_minimumSize() {
        var view = createView();
        compare(view.minimumWidth, 603);
        compare(view.minimumHeight, 436);
    }
}
