import QtQuick 2.15
import QtTest 1.2
import "qrc:/windows/MainWindow"

// The search bar above the contacts, rooms and directory.
TestCase {
    id: testCase
    name: "SearchBar"
    when: windowShown
    width: 300
    height: 60

    Component {
        id: barComponent
        SearchBar {
            width: 288
        }
    }

    SignalSpy {
        id: editedSpy
        signalName: "searchTextEdited"
    }

    SignalSpy {
        id: defaultSpy
        signalName: "defaultActionTriggered"
    }

    SignalSpy {
        id: firstSpy
        signalName: "selectFirstTriggered"
    }

    SignalSpy {
        id: upSpy
        signalName: "moveSelectionUpTriggered"
    }

    function createBar(properties) {
        var bar = createTemporaryObject(barComponent, testCase.parent, properties || {});
        verify(bar);
        [editedSpy, defaultSpy, firstSpy, upSpy].forEach(function (spy) {
            spy.target = bar;
            spy.clear();
        });
        bar.focusField();
        return bar;
    }

    function typeText(text) {
        for (var i = 0; i < text.length; ++i)
            keyClick(text.charAt(i));
    }

    function test_placeholder_data() {
        return [
            { tag: "contacts", roomsView: false, loading: false, expected: "Search and Dial" },
            { tag: "rooms", roomsView: true, loading: false, expected: "Search Rooms" },
            { tag: "directory loading", roomsView: false, loading: true,
              expected: "Directory loading, please wait" }
        ];
    }

    function test_placeholder(data) {
        var bar = createBar({ roomsView: data.roomsView, loading: data.loading });
        compare(findChild(bar, "searchPlaceholder").text, data.expected);
        compare(bar.enabled, !data.loading);
    }

    function test_everyChangeSearches() {
        var bar = createBar();
        typeText("ann");
        compare(editedSpy.count, 3);
        compare(editedSpy.signalArguments[2][0], "ann");
    }

    function test_atMostAHundredCharacters() {
        var bar = createBar();
        var longText = "";
        for (var i = 0; i < 120; ++i)
            longText += String.fromCharCode(97 + i % 26);
        typeText(longText);
        compare(bar.text.length, 100);
        compare(bar.text, longText.substring(0, 100));
    }

    function test_escapeEmpties() {
        var bar = createBar();
        typeText("bob");
        keyClick(Qt.Key_Escape);
        compare(bar.text, "");
        compare(editedSpy.signalArguments[editedSpy.count - 1][0], "");
    }

    function test_enter_data() {
        return [
            { tag: "contacts: the default action", roomsView: false, key: Qt.Key_Return, count: 1 },
            { tag: "keypad enter", roomsView: false, key: Qt.Key_Enter, count: 1 },
            { tag: "rooms: nothing", roomsView: true, key: Qt.Key_Return, count: 0 }
        ];
    }

    function test_enter(data) {
        var bar = createBar({ roomsView: data.roomsView });
        typeText("5550100");
        keyClick(data.key);
        compare(defaultSpy.count, data.count);
        if (data.count > 0)
            compare(defaultSpy.signalArguments[0][0], "5550100");
    }

    function test_arrowsMoveIntoTheList() {
        var bar = createBar();
        keyClick(Qt.Key_Down);
        compare(firstSpy.count, 1);
        compare(upSpy.count, 0);
        keyClick(Qt.Key_Up);
        compare(upSpy.count, 1);
        compare(firstSpy.count, 1);
    }

    function test_clearButton() {
        var bar = createBar();
        var clear = findChild(bar, "searchClearButton");
        compare(clear.visible, false);
        typeText("carl");
        verify(clear.visible);
        compare(clear.Accessible.name, "Clear the search and dial text.");
        mouseClick(clear);
        compare(bar.text, "");
        verify(bar.field.activeFocus, "the field keeps the focus");
    }
}
