import QtQuick 2.15
import QtTest 1.2
import Tarvent 2.0
import "qrc:/windows/CommunicationsWindow/ContactSelection" as Selection
import "qrc:/windows/MainWindow/CreationUi" as Creation

// Picking a person and one of their numbers: the numbers' order, the extra
// height of a long list, the typed number without a contact, and the rows
// the call itself already reaches.
TestCase {
    id: testCase
    name: "ContactSelection"
    when: windowShown
    width: 600
    height: 600

    Component {
        id: uiDataComponent
        FakeUiData {}
    }

    Component {
        id: widgetComponent
        Selection.ContactSelectionWidget {
            width: 274
            height: 444 + numberListExtraHeight
            buttonOneVisible: true
            buttonOneText: "Transfer Now"
        }
    }

    Component {
        id: groupMessagingComponent
        Creation.GroupMessagingDelegate {
            width: 274
        }
    }

    Component {
        id: delegateComponent
        Selection.ContactDelegate {
            width: 274
            disableDelegatesWithSameNumber: true
        }
    }

    SignalSpy {
        id: buttonSpy
        signalName: "buttonOneClicked"
    }

    function person(numbers) {
        var contact = { id: 7, name: "Oskar Haugen", jid: "oskar.haugen@orvik.example",
                        workPhone: "", extension: "", mobilePhone: "", homePhone: "" };
        for (var key in numbers)
            contact[key] = numbers[key];
        return contact;
    }

    function makeWidget(properties) {
        var uiData = createTemporaryObject(uiDataComponent, testCase);
        var values = properties || {};
        values.uiData = uiData;
        var widget = createTemporaryObject(widgetComponent, testCase.parent, values);
        buttonSpy.target = widget;
        buttonSpy.clear();
        return widget;
    }

    // The call is with Lars (id 3 in the user's contacts); rows of another
    // store may carry the same id.
    function test_rowsReachingTheCallsPeerAreDisabled_data() {
        var lars = { id: 3, name: "Lars Berg", jid: "lars.berg@orvik.example",
                     workPhone: "+47 22 40 10 02", extension: "", mobilePhone: "", homePhone: "" };
        return [
            { tag: "the peer's own contact", contact: lars, peer: lars, disabled: true },
            { tag: "the peer found in the directory",
              contact: { id: 0, name: "Lars Berg", jid: "lars.berg@orvik.example",
                         workPhone: "+47 22 40 10 02", extension: "", mobilePhone: "",
                         homePhone: "" }, peer: lars, disabled: true },
            { tag: "someone else with the peer's id", contact: person({ workPhone: "1003" }),
              peer: { id: 7, name: "Lars Berg", jid: "lars.berg@orvik.example" },
              disabled: false },
            { tag: "only number is the call's",
              contact: { id: 9, name: "Front Desk", jid: "", workPhone: "+47 22 40 10 02",
                         extension: "", mobilePhone: "", homePhone: "" },
              peer: null, disabled: true },
            { tag: "another number besides the call's", contact: person({
                  workPhone: "+47 22 40 10 02", mobilePhone: "+47 900 00 003" }),
              peer: null, disabled: false },
            { tag: "without a chat address on either side", contact: person({ workPhone: "1" }),
              peer: { id: 1, name: "Caller", jid: "" }, disabled: false }
        ];
    }

    function test_rowsReachingTheCallsPeerAreDisabled(data) {
        var row = createTemporaryObject(delegateComponent, testCase.parent, {
            contact: data.contact,
            session: { contact: data.peer, call: { phoneNumber: "+4722401002" } } });
        compare(row.disabled, data.disabled);
        compare(row.opacity, data.disabled ? 0.5 : 1);
    }

    function numberTypes(widget) {
        var list = findChild(widget, "numberList");
        var types = [];
        for (var i = 0; i < list.count; ++i)
            types.push(list.model.get(i).type);
        return types;
    }

    function test_numbersInTheirOrder_data() {
        return [
            { tag: "all four", numbers: { homePhone: "4", mobilePhone: "3", extension: "1003",
                                          workPhone: "+47 22 40 10 03" },
              types: ["Work Phone", "Work Extension", "Mobile Phone", "Personal Phone"] },
            { tag: "mobile and home only", numbers: { homePhone: "4", mobilePhone: "3" },
              types: ["Mobile Phone", "Personal Phone"] },
            { tag: "extension only", numbers: { extension: "1003" }, types: ["Work Extension"] }
        ];
    }

    function test_numbersInTheirOrder(data) {
        var widget = makeWidget();
        widget.setContact(person(data.numbers), true);
        compare(numberTypes(widget), data.types);
        verify(widget.showNumberList);
        verify(!widget.showContactList);
        compare(widget.searchText, "Oskar Haugen");
        compare(widget.selectedNumber, 0);
        compare(findChild(widget, "selectNumberHeading").text, "Select Number");
    }

    function test_extraHeightOfALongNumberList_data() {
        return [
            { tag: "two", numbers: { workPhone: "1", mobilePhone: "3" }, extra: 0 },
            { tag: "three", numbers: { workPhone: "1", extension: "2", mobilePhone: "3" },
              extra: 30 - 21 },
            { tag: "four", numbers: { workPhone: "1", extension: "2", mobilePhone: "3",
                                      homePhone: "4" }, extra: 42 + 30 - 21 }
        ];
    }

    function test_extraHeightOfALongNumberList(data) {
        var widget = makeWidget();
        compare(widget.numberListExtraHeight, 0);
        widget.setContact(person(data.numbers), false);
        compare(widget.numberListExtraHeight, data.extra);
        widget.searchText = "";
        compare(widget.numberListExtraHeight, 0, "the list went with the search text");
    }

    function test_enterWithoutAContactSendsTheTypedNumber() {
        var widget = makeWidget();
        var search = findChild(widget, "contactSelectionSearch");
        search.forceActiveFocus();
        keyClick(Qt.Key_Return);
        compare(buttonSpy.count, 0, "nothing typed");
        search.text = "+47 22 40 10 09";
        verify(widget.showContactList);
        keyClick(Qt.Key_Return);
        compare(buttonSpy.count, 1);
        compare(buttonSpy.signalArguments[0][0], "+4722401009");
        compare(buttonSpy.signalArguments[0][1], -1);
        compare(widget.searchText, "", "cleared when activated");
    }

    // With nobody found the panel says so, and the typed number still goes.
    function test_aNumberNobodyHasShowsNoMatches_data() {
        return [
            { tag: "nobody found", rows: [], noMatches: true },
            { tag: "the directory searching", rows: [{ isGroup: true, name: "Directory",
                                                       open: true, searching: true }],
              noMatches: false }
        ];
    }

    function test_aNumberNobodyHasShowsNoMatches(data) {
        var widget = makeWidget();
        widget.uiData.contactModel = createTemporaryQmlObject(
            "import QtQuick 2.15; ListModel {}", testCase);
        for (var i = 0; i < data.rows.length; ++i)
            widget.uiData.contactModel.append(data.rows[i]);
        var noMatches = findChild(widget, "contactSelectionNoMatches");
        verify(!noMatches.visible, "nothing typed yet");
        var search = findChild(widget, "contactSelectionSearch");
        search.forceActiveFocus();
        search.text = "+47 22 40 10 09";
        tryCompare(noMatches, "visible", data.noMatches);
        if (data.noMatches)
            compare(noMatches.text, "No matches found");
        verify(!findChild(widget, "contactSelectionDescription").visible);
        keyClick(Qt.Key_Return);
        compare(buttonSpy.signalArguments[0][0], "+4722401009");
        verify(!noMatches.visible, "cleared when activated");
    }

    function test_chosenNumberGoesWithTheContact() {
        var widget = makeWidget({ clearWhenActivated: false });
        widget.setContact(person({ workPhone: "+47 22 40 10 03", mobilePhone: "+47 900 00 003" }),
                          true);
        waitForRendering(widget);
        widget.selectedNumber = 1;
        mouseClick(findChild(widget, "contactSelectionButtonOne"));
        compare(buttonSpy.signalArguments[0][0], "+4790000003");
        compare(buttonSpy.signalArguments[0][1], 7);
        compare(widget.uiData.attendedNumber, "+47 22 40 10 03",
                "the attended number follows what was chosen before the click");
    }

    function test_theCallsOwnNumberCannotBeChosen() {
        var widget = makeWidget({ disableDelegatesWithSameNumber: true,
                                  sameAsActiveCallNumberWarningText: "Already in this call" });
        // The session's call goes to +47 22 40 10 02.
        widget.setContact(person({ workPhone: "+47 22 40 10 02", mobilePhone: "+47 900 00 002" }),
                          true);
        compare(widget.selectedNumber, 1, "the first number that is not the call's");
        verify(widget.numberDisabled("+4722401002"));
        verify(!widget.numberDisabled("+47 900 00 002"));
        var list = findChild(widget, "numberList");
        waitForRendering(list);
        var first = list.itemAtIndex(0);
        verify(first.disabled);
        compare(first.opacity, 1);
        mouseClick(first);
        compare(widget.selectedNumber, 1, "a disabled number is not chosen");
    }

    function test_groupConversationRowCountsTheOthers() {
        var row = createTemporaryObject(groupMessagingComponent, testCase.parent,
                                        { names: ["Ann", "Bo", "Cy", "Di", "<b>Ed</b>"] });
        compare(row.shownNames, "Ann, Bo, Cy, + 2 more");
        compare(row.allNames, "Ann, Bo, Cy, Di, <b>Ed</b>");
        compare(findChild(row, "groupMessagingNames").textFormat, Text.PlainText);
    }
}
