import QtQuick 2.15
import QtTest 1.2
import Tarvent 2.0
import "qrc:/windows/CommunicationsWindow/Dialpad" as DialpadView
import "qrc:/windows/CommunicationsWindow/CallPark" as ParkView
import "qrc:/windows/CommunicationsWindow/CallTransfer" as TransferView
import "qrc:/windows/Notifications" as Overlays

// The dialpad, park and transfer panels of a call and the overlay that
// hosts them: what they send to the session and what they show.
TestCase {
    id: testCase
    name: "CallPanels"
    when: windowShown
    width: 600
    height: 560

    Component {
        id: uiDataComponent
        FakeUiData {}
    }

    Component {
        id: dialpadComponent
        DialpadView.Dialpad {}
    }

    Component {
        id: parkComponent
        ParkView.CallParkWidget {}
    }

    Component {
        id: transferComponent
        TransferView.CallTransferWidget {
            width: 274
            height: 444 + numberListExtraHeight
        }
    }

    Component {
        id: overlayComponent
        Overlays.NotificationsWidget {}
    }

    function makeUiData() {
        return createTemporaryObject(uiDataComponent, testCase);
    }

    function screenshot(name) {
        var saved = false;
        testCase.parent.grabToImage(function (result) {
            saved = result.saveToFile(screenshotDir + "/" + name);
        });
        tryVerify(function () { return saved; });
    }

    function test_dialpadShowsAndSendsTheKeys() {
        var uiData = makeUiData();
        uiData.dialpadVisible = true;
        var dialpad = createTemporaryObject(dialpadComponent, testCase.parent, { uiData: uiData });
        mouseClick(findChild(dialpad, "dialpadKey_*"));
        mouseClick(findChild(dialpad, "dialpadKey_5"));
        compare(findChild(dialpad, "dialpadDisplay").text, "*5");
        compare(uiData.session.call.tones, [10, 5]);
        dialpad.appendText("12#");
        compare(findChild(dialpad, "dialpadDisplay").text, "*512#");
        compare(uiData.session.call.sequences, ["12#"]);
        // The right button sends nothing.
        mouseClick(findChild(dialpad, "dialpadKey_0"), 5, 5, Qt.RightButton);
        compare(uiData.session.call.tones, [10, 5]);
        screenshot("in_call_dialpad.png");
        mouseClick(findChild(dialpad, "overlayCloseButton"));
        verify(!uiData.dialpadVisible);
    }

    function test_dialpadSendsNothingOnceTheCallEnded() {
        var uiData = makeUiData();
        uiData.session.call.state = Call.NotInACall;
        var dialpad = createTemporaryObject(dialpadComponent, testCase.parent, { uiData: uiData });
        dialpad.sendKey("5");
        dialpad.appendText("12");
        compare(findChild(dialpad, "dialpadDisplay").text, "");
        compare(uiData.session.call.tones, []);
        compare(uiData.session.call.sequences, []);
    }

    function test_parkOnTheOwnOrATypedExtension() {
        var uiData = makeUiData();
        uiData.callParkVisible = true;
        var park = createTemporaryObject(parkComponent, testCase.parent, { uiData: uiData });
        var own = findChild(park, "ownExtensionRadio");
        var other = findChild(park, "otherExtensionRadio");
        var field = findChild(park, "extensionField");
        var button = findChild(park, "parkButton");
        verify(own.checked);
        verify(button.enabled);
        screenshot("in_call_park.png");
        mouseClick(button);
        compare(uiData.session.parked, [""]);
        verify(!uiData.callParkVisible);

        uiData.callParkVisible = true;
        park.reset();
        // Choosing the second choice by mouse puts the typing into its field.
        mouseClick(other);
        verify(other.checked);
        verify(field.activeFocus, "the field takes the typing");
        verify(!button.enabled, "the second choice with an empty field");
        keyClick(Qt.Key_1);
        keyClick(Qt.Key_2);
        keyClick(Qt.Key_Space);
        keyClick(Qt.Key_A);
        keyClick(Qt.Key_3);
        compare(field.text, "123");
        verify(other.checked);
        verify(button.enabled);
        keyClick(Qt.Key_Return);
        compare(uiData.session.parked, ["", "123"]);
        // Choosing the own extension again empties the field.
        park.reset();
        field.text = "77";
        verify(other.checked);
        own.checked = true;
        compare(field.text, "");
    }

    function test_transferButtonsFollowTheTransferType_data() {
        return [
            { tag: "none", type: ConfigXML.NoCT, now: false, attended: false },
            { tag: "talk first", type: ConfigXML.TalkFirstCT, now: false, attended: true },
            { tag: "blind", type: ConfigXML.BlindCT, now: true, attended: false },
            { tag: "full", type: ConfigXML.FullCT, now: true, attended: true }
        ];
    }

    function test_transferButtonsFollowTheTransferType(data) {
        var uiData = makeUiData();
        uiData.transferType = data.type;
        var panel = createTemporaryObject(transferComponent, testCase.parent, { uiData: uiData });
        var now = findChild(panel, "contactSelectionButtonOne");
        var attended = findChild(panel, "attendedAudioButton");
        compare(now.visible, data.now);
        compare(now.label, "Transfer Now");
        compare(attended.visible, data.attended);
        compare(attended.label, "Attended Audio");
        compare(attended.toolTip, "Audio call to selected contact");
        compare(findChild(panel, "contactSelectionDescription").text,
                "Search a contact to transfer");
        verify(findChild(panel, "contactSelectionEmptyImage").visible);
        if (!data.attended)
            return;
        panel.searchText = "Oskar";
        mouseClick(attended);
        compare(uiData.session.secondCalls, [true]);
        compare(uiData.attendedNumber, "Oskar");
        if (!data.now)
            return;
        panel.setContact({ id: 3, name: "Oskar Haugen", workPhone: "+47 22 40 10 03",
                           extension: "1003", mobilePhone: "+47 900 00 003", homePhone: "" },
                         true);
        waitForRendering(panel);
        screenshot("in_call_transfer_numbers.png");
    }

    function test_attendedCallOfADeskPhoneCall() {
        var uiData = makeUiData();
        uiData.session.call.type = Call.Jask;
        var panel = createTemporaryObject(transferComponent, testCase.parent, { uiData: uiData });
        compare(findChild(panel, "attendedAudioButton").label, "Attended Audio from Phone");
        verify(!findChild(panel, "attendedVideoButton").visible);
    }

    function test_typedNumberTransfersAndAFailureLeavesThePanelUsable() {
        var uiData = makeUiData();
        uiData.callTransferVisible = true;
        var panel = createTemporaryObject(transferComponent, testCase.parent, { uiData: uiData });
        var search = findChild(panel, "contactSelectionSearch");
        search.forceActiveFocus();
        search.text = "+47 22 40 10 09";
        keyClick(Qt.Key_Return);
        compare(uiData.session.transfers, ["+4722401009"]);
        verify(!panel.enabled, "waits for the server");
        uiData.session.transferFailed(uiData.session.call, 486);
        verify(panel.enabled);
        verify(uiData.callTransferVisible);
        compare(search.text, "+47 22 40 10 09", "what the user typed is kept");
        mouseClick(findChild(panel, "contactSelectionButtonOne"));
        compare(uiData.session.transfers.length, 2);
        uiData.session.transferDone(uiData.session.call);
        verify(panel.enabled);
        verify(!uiData.callTransferVisible);
    }

    function test_theSearchFieldTakesTheKeysWhenThePanelOpens() {
        var uiData = makeUiData();
        var panel = createTemporaryObject(transferComponent, testCase.parent, { uiData: uiData });
        var search = findChild(panel, "contactSelectionSearch");
        tryVerify(function () { return search.activeFocus; });
        panel.visible = false;
        testCase.forceActiveFocus();
        verify(!search.activeFocus);
        panel.visible = true;
        verify(search.activeFocus);
        keyClick(Qt.Key_4);
        compare(search.text, "4");
    }

    function test_cancelClearsTheTransferLinks() {
        var uiData = makeUiData();
        var other = createTemporaryObject(uiDataComponent, testCase).session;
        uiData.session.setCallTransferAssociatedSession(other, true);
        other.setCallTransferAssociatedSession(uiData.session, false);
        uiData.callTransferVisible = true;
        var panel = createTemporaryObject(transferComponent, testCase.parent, { uiData: uiData });
        verify(panel.hasAssociatedSecondCall);
        verify(!findChild(panel, "contactSelectionSearch").enabled);
        verify(!findChild(panel, "attendedAudioButton").enabled);
        mouseClick(findChild(panel, "overlayCloseButton"));
        verify(!uiData.callTransferVisible);
        compare(uiData.session.linked, null);
        compare(other.linked, null);
        verify(!panel.hasAssociatedSecondCall);
    }

    function test_overlayHostsOnePanel_data() {
        return [
            { tag: "transfer before park", transfer: true, park: true, add: false,
              state: Call.InACall, hosted: "transfer", width: 274, height: 444 },
            { tag: "calling: park instead", transfer: true, park: true, add: false,
              state: Call.WaitingForThem, hosted: "park", width: 370, height: 140 },
            { tag: "ringing: nothing to transfer yet", transfer: true, park: false, add: false,
              state: Call.Ringing, hosted: "", width: 274, height: 0 },
            { tag: "add participant", transfer: false, park: false, add: true,
              state: Call.InACall, hosted: "addParticipant", width: 274, height: 354 },
            { tag: "nothing asked", transfer: false, park: false, add: false,
              state: Call.InACall, hosted: "", width: 274, height: 0 }
        ];
    }

    function test_overlayHostsOnePanel(data) {
        var uiData = makeUiData();
        uiData.session.call.state = data.state;
        uiData.callTransferVisible = data.transfer;
        uiData.callParkVisible = data.park;
        uiData.addParticipantsVisible = data.add;
        var overlay = createTemporaryObject(overlayComponent, testCase.parent, { uiData: uiData });
        compare(overlay.hosted, data.hosted);
        compare(overlay.width, data.width);
        compare(overlay.height, data.height);
        compare(overlay.visible, data.height !== 0);
    }

    function test_overlayWithoutACallIsHidden() {
        var uiData = makeUiData();
        uiData.session.call = null;
        uiData.callParkVisible = true;
        var overlay = createTemporaryObject(overlayComponent, testCase.parent, { uiData: uiData });
        compare(overlay.height, 0);
        verify(!overlay.visible);
    }
}
