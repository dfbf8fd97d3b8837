import QtQuick 2.15
import QtTest 1.2
import Tarvent 2.0
import "qrc:/windows/CommunicationsWindow/LiveMeeting"

// A meeting's large view without chat: the welcome, how many joined, the
// dial-in number and meeting id, and the other countries' numbers behind a
// link that opens them under it and closes them again.
TestCase {
    id: testCase
    name: "LiveMeetingDetails"
    when: windowShown
    width: 500
    height: 420

    QtObject {
        id: ownContact
        property string name: "Ann Lind"
    }

    QtObject {
        id: roomContact
        property string myRoomConfNumber: "+47 22 40 10 00"
        property string myRoomConfPin1: "4471 9902"
    }

    QtObject {
        id: participants
        property var ownParticipant: QtObject {
            property var contact: ownContact
        }
    }

    QtObject {
        id: fakeSession
        property var contact: roomContact
        property var participants: participants
        property var pstnNumbersModel: []
    }

    QtObject {
        id: grouped
        property int count: 1
    }

    QtObject {
        id: fakeUiData
        property var session: fakeSession
        property var groupedParticipants: grouped
    }

    readonly property var numbers: [
        {"description": "Norway (Oslo)", "phoneNumber": "+47 22 40 10 00"},
        {"description": "Sweden (Stockholm)", "phoneNumber": "+46 8 505 100 00"},
        {"description": "Germany (Berlin)", "phoneNumber": "+49 30 2000 1000"}
    ]

    // The large view's background behind the details.
    Rectangle {
        parent: testCase.parent
        anchors.fill: parent
        color: "white"
    }

    Component {
        id: detailsComponent
        LiveMeetingDetails {
            width: 500
            height: 236
            uiData: fakeUiData
        }
    }

    function createDetails(count, confNumber, pstn) {
        grouped.count = count;
        roomContact.myRoomConfNumber = confNumber;
        fakeSession.pstnNumbersModel = pstn;
        var details = createTemporaryObject(detailsComponent, testCase.parent);
        verify(details);
        return details;
    }

    function shown(details, name) {
        var item = findChild(details, name);
        return !!item && item.visible;
    }

    function test_texts_data() {
        return [
            {tag: "alone", count: 1, number: "+47 22 40 10 00",
             countText: "You are the first participant.", numberShown: true},
            {tag: "three", count: 3, number: "+47 22 40 10 00",
             countText: "Meeting has 3 participants.", numberShown: true},
            {tag: "no dial-in number", count: 2, number: "",
             countText: "Meeting has 2 participants.", numberShown: false}
        ];
    }

    function test_texts(data) {
        var details = createDetails(data.count, data.number, []);
        compare(findChild(details, "liveMeetingWelcome").text, "Welcome, Ann Lind.");
        compare(findChild(details, "liveMeetingParticipantCount").text, data.countText);
        compare(shown(details, "liveMeetingDialInNumber"), data.numberShown);
        if (data.numberShown)
            compare(findChild(details, "liveMeetingDialInNumber").text,
                    "Dial-in Number: +47 22 40 10 00");
        compare(findChild(details, "liveMeetingId").text, "Meeting ID: 4471 9902");
        verify(!shown(details, "alternateNumbersLink"));
    }

    function test_countFollowsTheParticipants() {
        var details = createDetails(1, "", []);
        grouped.count = 4;
        compare(findChild(details, "liveMeetingParticipantCount").text,
                "Meeting has 4 participants.");
    }

    function test_linkOpensTheNumbersUnderIt() {
        var details = createDetails(2, "+47 22 40 10 00", numbers);
        var link = findChild(details, "alternateNumbersLink");
        verify(link && link.visible);
        verify(!findChild(details, "liveMeetingDialInNumbers"));
        mouseClick(link);
        var list = findChild(details, "liveMeetingDialInNumbers");
        verify(list);
        compare(findChild(list, "dialInNumbersTitle").text, "International Dial-in Numbers");
        tryCompare(list, "activeFocus", true);
        // Under the link, inside the view with 8 pixels to spare on the right.
        var linkBottom = link.mapToItem(details, 0, link.height).y;
        var listTop = list.mapToItem(details, 0, 0).y;
        verify(listTop >= linkBottom, listTop + " under " + linkBottom);
        verify(list.mapToItem(details, list.width, 0).x <= details.width - 8);
        // Its connector points at the link's arrow.
        var connector = findChild(list, "dialInNumbersConnector");
        var tip = link.mapToItem(details, link.downArrowPosition.x, 0).x;
        var connectorCentre = connector.mapToItem(details, connector.width / 2, 0).x;
        verify(Math.abs(connectorCentre - tip) <= 2, connectorCentre + " at " + tip);
        var rows = findChild(list, "dialInNumbersRows");
        compare(rows.count, 3);
        compare(rows.itemAt(1).children[0].text, "Sweden (Stockholm)");
        compare(rows.itemAt(1).children[1].text, "+46 8 505 100 00");
        // A click on the list closes it.
        mouseClick(list);
        tryVerify(function () { return !findChild(details, "liveMeetingDialInNumbers"); });
    }

    function test_listClosesOnAResizeOrAPressOutside_data() {
        return [{tag: "resize"}, {tag: "press outside"}, {tag: "Return on the link"}];
    }

    function test_listClosesOnAResizeOrAPressOutside(data) {
        var details = createDetails(2, "+47 22 40 10 00", numbers);
        var link = findChild(details, "alternateNumbersLink");
        if (data.tag === "Return on the link") {
            link.forceActiveFocus();
            keyClick(Qt.Key_Return);
            verify(findChild(details, "liveMeetingDialInNumbers"));
            link.forceActiveFocus();
            keyClick(Qt.Key_Space);
            tryVerify(function () { return !findChild(details, "liveMeetingDialInNumbers"); });
            return;
        }
        mouseClick(link);
        verify(findChild(details, "liveMeetingDialInNumbers"));
        if (data.tag === "resize")
            details.width = 480;
        else
            mousePress(details, 4, 4);
        tryVerify(function () { return !findChild(details, "liveMeetingDialInNumbers"); });
        if (data.tag !== "resize")
            mouseRelease(details, 4, 4);
    }

    function test_screenshot() {
        var details = createDetails(3, "+47 22 40 10 00", numbers);
        mouseClick(findChild(details, "alternateNumbersLink"));
        wait(50);
        var saved = false;
        testCase.parent.grabToImage(function (result) {
            saved = result.saveToFile(screenshotDir + "/live_meeting_details.png");
        });
        tryVerify(function () { return saved; });
    }
}
