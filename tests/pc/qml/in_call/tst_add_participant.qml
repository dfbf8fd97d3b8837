import QtQuick 2.15
import QtTest 1.2
import Tarvent 2.0
import "qrc:/windows/Notifications" as Overlays

// The add-participant panel of a call, as the overlay hosts it: its texts,
// whom "Call" (or Enter) asks to add, the call's own number refused, and
// closing without adding anybody.
TestCase {
    id: testCase
    name: "AddParticipant"
    when: windowShown
    width: 600
    height: 560

    Component {
        id: uiDataComponent
        FakeUiData {}
    }

    Component {
        id: overlayComponent
        Overlays.NotificationsWidget {}
    }

    readonly property var oskar: ({ id: 3, name: "Oskar Haugen", workPhone: "+47 22 40 10 03",
                                    extension: "1003", mobilePhone: "+47 900 00 003",
                                    homePhone: "" })

    function screenshot(name) {
        var saved = false;
        testCase.parent.grabToImage(function (result) {
            saved = result.saveToFile(screenshotDir + "/" + name);
        });
        tryVerify(function () { return saved; });
    }

    // The overlay with the panel shown, and the panel itself.
    function openPanel() {
        var uiData = createTemporaryObject(uiDataComponent, testCase);
        uiData.addParticipantsVisible = true;
        var overlay = createTemporaryObject(overlayComponent, testCase.parent, { uiData: uiData });
        compare(overlay.hosted, "addParticipant");
        var panel = null;
        tryVerify(function () {
            panel = findChild(overlay, "addParticipantWidget");
            return panel !== null && panel.visible;
        });
        return { uiData: uiData, overlay: overlay, panel: panel };
    }

    function test_theEmptyPanelSaysWhatToDo() {
        var view = openPanel();
        var panel = view.panel;
        compare(findChild(panel, "overlayTitle").text, "Conference with...");
        compare(findChild(panel, "contactSelectionHelp").text,
                "Call the person you want to add. Once connected, click the Merge icon to "
                + "finish adding them to the existing call.");
        compare(findChild(panel, "contactSelectionDescription").text, "Search a contact to add");
        var call = findChild(panel, "contactSelectionButtonOne");
        verify(call.visible);
        compare(call.label, "Call");
        verify(!call.enabled, "nobody to call yet");
        verify(!findChild(panel, "attendedAudioButton").visible);
        tryVerify(function () { return findChild(panel, "contactSelectionSearch").activeFocus; });
        waitForRendering(view.overlay);
        screenshot("add_participant_empty.png");
    }

    // How the user names the person, and what the panel asks the UI data.
    function test_whomCallAsksToAdd_data() {
        return [
            { tag: "typed number, Enter", typed: "+47 22 40 10 09", contact: null, key: true,
              added: [["+4722401009", -1]] },
            { tag: "typed number, Call", typed: "22401009", contact: null, key: false,
              added: [["22401009", -1]] },
            { tag: "chosen contact, work phone", typed: "", contact: oskar, key: false,
              added: [["+4722401003", 3]] },
            { tag: "chosen contact, Enter", typed: "", contact: oskar, key: true,
              added: [["+4722401003", 3]] }
        ];
    }

    function test_whomCallAsksToAdd(data) {
        var view = openPanel();
        var panel = view.panel;
        var search = findChild(panel, "contactSelectionSearch");
        if (data.contact) {
            panel.setContact(data.contact, !data.key);
            compare(panel.searchText, "Oskar Haugen");
            verify(findChild(panel, "selectNumberHeading").visible);
        } else {
            search.forceActiveFocus();
            search.text = data.typed;
        }
        if (data.key)
            keyClick(Qt.Key_Return);
        else
            mouseClick(findChild(panel, "contactSelectionButtonOne"));
        compare(view.uiData.added, data.added);
        verify(!view.uiData.addParticipantsVisible, "the panel closes");
        compare(view.overlay.height, 0);
        compare(panel.searchText, "", "the next opening starts empty");
    }

    // The call already reaches this number, written in any way.
    function test_theCallsOwnNumberCannotBeCalled_data() {
        return [
            { tag: "as the call has it", typed: "+47 22 40 10 02", enabled: false },
            { tag: "without blanks", typed: "+4722401002", enabled: false },
            { tag: "another number", typed: "+47 22 40 10 05", enabled: true }
        ];
    }

    function test_theCallsOwnNumberCannotBeCalled(data) {
        var view = openPanel();
        var search = findChild(view.panel, "contactSelectionSearch");
        search.forceActiveFocus();
        search.text = data.typed;
        var call = findChild(view.panel, "contactSelectionButtonOne");
        compare(call.enabled, data.enabled);
        compare(view.panel.buttonOneToolTip,
                data.enabled ? "Call" : "There is already an active call to this number");
        keyClick(Qt.Key_Return);
        compare(view.uiData.added.length, data.enabled ? 1 : 0);
        compare(view.uiData.addParticipantsVisible, !data.enabled);
    }

    function test_closingAddsNobody_data() {
        return [
            { tag: "close button" },
            { tag: "Escape" }
        ];
    }

    function test_closingAddsNobody(data) {
        var view = openPanel();
        var search = findChild(view.panel, "contactSelectionSearch");
        search.forceActiveFocus();
        search.text = "Oskar";
        if (data.tag === "Escape")
            keyClick(Qt.Key_Escape);
        else
            mouseClick(findChild(view.panel, "overlayCloseButton"));
        verify(!view.uiData.addParticipantsVisible);
        compare(view.uiData.added, []);
        compare(view.panel.searchText, "");
    }

    function test_theChosenContactsNumbersGrowThePanel() {
        var view = openPanel();
        view.panel.setContact(oskar, true);
        // Three numbers and their heading: 9 px more; a fourth number: a row more.
        compare(view.overlay.height, 354 + 9);
        waitForRendering(view.overlay);
        screenshot("add_participant_numbers.png");
        var four = Object.assign({}, oskar, { homePhone: "+47 22 40 10 33" });
        view.panel.setContact(four, true);
        compare(view.overlay.height, 354 + 9 + 42);
        // Closed with the numbers shown, the panel opens again at its own height.
        mouseClick(findChild(view.panel, "overlayCloseButton"));
        compare(view.overlay.height, 0);
        view.uiData.addParticipantsVisible = true;
        compare(view.overlay.height, 354);
    }

    SignalSpy {
        id: shownTips
        signalName: "showTooltip"
    }

    SignalSpy {
        id: hiddenTips
        signalName: "hideTooltip"
    }

    // The button's tool tip goes when the panel closes under the pointer.
    function test_theToolTipGoesWithThePanel() {
        var view = openPanel();
        shownTips.target = view.overlay;
        hiddenTips.target = view.overlay;
        shownTips.clear();
        hiddenTips.clear();
        var search = findChild(view.panel, "contactSelectionSearch");
        search.forceActiveFocus();
        search.text = "+47 22 40 10 09";
        var call = findChild(view.panel, "contactSelectionButtonOne");
        mouseMove(call, call.width / 2, call.height / 2);
        tryCompare(shownTips, "count", 1);
        compare(shownTips.signalArguments[0][0], "Call");
        var hiddenBefore = hiddenTips.count;
        mouseClick(call);
        verify(!view.uiData.addParticipantsVisible);
        verify(hiddenTips.count > hiddenBefore);
    }

    function test_notOfferedWhereNobodyMayBeInvited() {
        var uiData = createTemporaryObject(uiDataComponent, testCase);
        uiData.session.allowedToInvite = false;
        uiData.addParticipantsVisible = true;
        var overlay = createTemporaryObject(overlayComponent, testCase.parent, { uiData: uiData });
        compare(overlay.hosted, "");
        verify(!overlay.visible);
    }
}
