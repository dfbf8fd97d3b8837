import QtQuick 2.15
import QtTest 1.2
import Tarvent 2.0
import "qrc:/windows/MainWindow/CreationUi" as Creation

// A group conversation among the search results: its names' tooltip shows
// under the mouse and goes when the row is chosen (the results close with it).
TestCase {
    id: testCase
    name: "GroupMessagingRow"
    when: windowShown
    width: 300
    height: 120

    Component {
        id: rowComponent
        Creation.GroupMessagingDelegate {
            width: 274
            names: ["Ines Kowalski", "Lars Berg"]
            messagingEntry: ({ address: "group-1" })
        }
    }

    SignalSpy { id: showSpy; signalName: "showTooltip" }
    SignalSpy { id: hideSpy; signalName: "hideTooltip" }
    SignalSpy { id: chosenSpy; signalName: "groupMessagingSelected" }

    function test_tooltipGoesWhenTheRowIsChosen() {
        var row = createTemporaryObject(rowComponent, testCase.parent);
        verify(row);
        showSpy.target = row;
        hideSpy.target = row;
        chosenSpy.target = row;
        showSpy.clear();
        hideSpy.clear();
        chosenSpy.clear();
        mouseMove(row, row.width / 2, row.height / 2);
        tryCompare(showSpy, "count", 1);
        compare(showSpy.signalArguments[0][0], "Ines Kowalski, Lars Berg");
        mouseClick(row);
        compare(chosenSpy.count, 1);
        compare(chosenSpy.signalArguments[0][0].address, "group-1");
        verify(hideSpy.count >= 1, "the tooltip stays after the row was chosen");
    }
}
