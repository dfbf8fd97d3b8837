import QtQuick 2.15
import QtTest 1.2
import Tarvent 2.0

// The own-presence header and the advanced presence dialog over stand-ins of
// the main window, the presence helper and the own presence; the loaded
// files find them by their ids, as they find the context objects of the
// main window.
TestCase {
    id: testCase
    name: "PresenceViews"
    when: windowShown
    width: 320
    height: 640

    QtObject {
        id: fakePresence
        property int internalPresence: 12
        property string statusText: ""
        property bool online: true
        property bool initialPresenceReceived: true
        property bool fetching: false
        property var expirationTime: new Date(NaN)
        property string transferNumber: ""
        property string location: "Springfield, Canada"
        property var date: new Date()
        property bool alertMeFirstEnabled: true
        property bool alertMeFirst: false
        property bool silentAlert: false
        property int numberOfRingsForAlerting: 0
        property int numberOfRingsForAlertingRangeMax: 5
        property string avatarId: "image://avatars/ann/0"
    }

    QtObject {
        id: fakeContact
        property string name: "Ann Lind"
        property string jid: "ann@test.example"
        property var presence: fakePresence
    }

    QtObject {
        id: fakeConfig
        property bool presenceEnabled: true
        property bool locationEnabled: true
        property bool xmppEnabled: true
        property bool groupMessagingEnabled: true
        property bool myRoomEnabled: true
        property bool crossLaunchRoomEnabled: false
    }

    ListModel {
        id: numbersList
        ListElement { display: "Do Not Transfer"; number: "" }
        ListElement { display: "Mobile: 555 0100"; number: "5550100" }
        ListElement { display: "Add a Number..."; number: "" }
    }

    QtObject {
        id: recentNumbers
        property alias model: numbersList
        readonly property int indexOfDoNotTransfer: 0
        readonly property int indexOfAddANumber: numbersList.count - 1
        property var added: []
        signal rowCountChanged()
        function getIndexOfNumber(number) {
            for (var i = 0; i < numbersList.count; ++i) {
                if (numbersList.get(i).number === number && number !== "")
                    return i;
            }
            return 0;
        }
        function getNumberFromIndex(index) { return index >= 0 ? numbersList.get(index).number : ""; }
        function addNumber(name, number, type) { added.push([name, number, type]); }
        function contactPropertyToString(type) { return "Work Phone"; }
    }

    QtObject {
        id: rootWindow
        property var configXml: fakeConfig
        property var ownContact: fakeContact
        property bool xmppConnected: true
        property bool offlineMode: false
        property string languageChangeProperty: ""
        property bool showNordicPresenceDialog: true
        property bool myRoomReady: false
        property var recentNumbersModel: null
        property var textFieldActionsHandler: null
        property int menusOpened: 0
        property point menuPoint
        signal changeAvatar()
        function openMenu(item, point, flag, model) {
            menuPoint = point;
            menusOpened++;
        }
        function showOwnContactCard() {}
        function openNewTab() {}
        function getMyRoomToolTip() { return ""; }
        function crossLaunchRoom() {}
        function startMyRoom(text) {}
    }

    QtObject {
        id: presenceHelper
        property var menuModel: null
        property int advancedPresenceState: IMPState.Lunch
        property bool showPersonalAssistantSilentAlert: true
        property var published: []
        function availabilityText(state) {
            return { 12: "available", 7: "away", 25: "lunch", 30: "vacation" }[state] || "";
        }
        function customStateToText(state) {
            return { 25: "Lunch", 30: "Vacation", 24: "Gone for The Day" }[state] || "";
        }
        function publishAdvancedPresence(date, number, silent, first, rings) {
            published.push({ date: date, number: number, silent: silent, first: first, rings: rings });
        }
        function showLocationPublish() {}
        function setAvatarFromUrl(url) { return false; }
    }

    QtObject {
        id: guestHelper
        property int myroomPendingGuestsCount: 0
    }

    QtObject {
        id: menuHandler
        function showOwnContactMenu(flag) {}
        function showNewTabButtonMenu() {}
        function showMyRoomMenu(flag) {}
    }

    Loader {
        id: header
        width: 320
        active: false
        source: "qrc:/windows/MainWindow/Presence/PresenceInfo.qml"
        onLoaded: item.currentContact = fakeContact
    }

    Loader {
        id: peerPresence
        y: 300
        width: 240
        height: 32
        active: false
        source: "qrc:/windows/CommunicationsWindow/Header/ContactPresenceInfo.qml"
        onLoaded: item.contact = fakeContact
    }

    Loader {
        id: dialog
        y: 130
        active: false
        source: "qrc:/windows/MainWindow/Presence/AdvancedPresence.qml"
    }

    Loader {
        id: transfer
        width: 250
        active: false
        source: "qrc:/windows/MainWindow/Presence/TransferCallsScreen.qml"
    }

    // The test case itself is never visible; the window's content is.
    function initTestCase() {
        header.parent = testCase.parent;
        peerPresence.parent = testCase.parent;
        dialog.parent = testCase.parent;
        transfer.parent = testCase.parent;
    }

    function init() {
        fakePresence.internalPresence = 12;
        fakePresence.statusText = "";
        fakePresence.expirationTime = new Date(NaN);
        guestHelper.myroomPendingGuestsCount = 0;
        rootWindow.xmppConnected = true;
        rootWindow.recentNumbersModel = recentNumbers;
        presenceHelper.published = [];
        presenceHelper.advancedPresenceState = IMPState.Lunch;
        fakeConfig.presenceEnabled = true;
    }

    function cleanup() {
        header.active = false;
        peerPresence.active = false;
        dialog.active = false;
        transfer.active = false;
    }

    function child(loader, name) {
        return findChild(loader.item, name);
    }

    function settings() {
        return child(dialog, "availabilitySettings");
    }

    function test_headerHeightFollowsPresence_data() {
        return [{ tag: "with presence", presence: true, height: 116 },
                { tag: "without presence", presence: false, height: 72 }];
    }

    function test_headerHeightFollowsPresence(data) {
        fakeConfig.presenceEnabled = data.presence;
        header.active = true;
        compare(header.item.height, data.height);
        compare(child(header, "availabilityRow").visible, data.presence);
        compare(child(header, "statusText").visible, data.presence);
    }

    function test_availabilityText() {
        header.active = true;
        var row = child(header, "availabilityRow");
        compare(child(header, "availabilityText").text, "available");
        compare(row.Accessible.name, "available. Click to modify.");
        var until = new Date();
        until.setHours(until.getHours() + 2);
        fakePresence.internalPresence = 25;
        fakePresence.expirationTime = until;
        compare(child(header, "availabilityText").text,
                "lunch until " + QmlHelper.formatPresenceExpirationTime(until));
        rootWindow.menusOpened = 0;
        mouseClick(row);
        compare(rootWindow.menusOpened, 1);
        compare(rootWindow.menuPoint.y, row.mapToItem(null, 0, row.height).y);
    }

    // The peer's availability and location: from the left edge in the
    // header, each line centred in a call's view, never cut.
    function test_peerPresenceLines_data() {
        return [{ tag: "from the left", centred: false },
                { tag: "centred", centred: true }];
    }

    function test_peerPresenceLines(data) {
        peerPresence.active = true;
        var info = peerPresence.item;
        info.centred = data.centred;
        var lines = [child(peerPresence, "availabilityText"), child(peerPresence, "locationText")];
        compare(lines[0].text, "available");
        verify(lines[1].text.indexOf("Springfield, Canada") === 0, "location: " + lines[1].text);
        for (var i = 0; i < lines.length; ++i) {
            var row = lines[i].parent;
            verify(!lines[i].truncated, lines[i].text);
            if (data.centred)
                fuzzyCompare(row.x + row.width / 2, info.width / 2, 1);
            else
                compare(row.x, 0);
        }
        save(info, "peer_presence_" + (data.centred ? "centred" : "left") + ".png");
    }

    function test_guestBadge_data() {
        return [{ tag: "none", count: 0, shown: false, text: "0" },
                { tag: "one", count: 1, shown: true, text: "1" },
                { tag: "99", count: 99, shown: true, text: "99" },
                { tag: "100", count: 100, shown: true, text: "99+" }];
    }

    function test_guestBadge(data) {
        guestHelper.myroomPendingGuestsCount = data.count;
        header.active = true;
        compare(child(header, "guestBadge").visible, data.shown);
        compare(child(header, "guestBadgeText").text, data.text);
    }

    // The editor keeps 160 characters, turns line breaks into blanks, Enter
    // commits and Escape restores the text from when editing began.
    function test_statusTextEditing() {
        fakePresence.statusText = "At my desk";
        header.active = true;
        var edit = child(header, "statusText");
        var editor = findChild(edit, "statusEditor");
        mouseClick(findChild(edit, "statusLine"));
        verify(editor.activeFocus);
        editor.text = "x".repeat(200);
        compare(editor.text.length, 160);
        editor.text = "first\nsecond";
        compare(editor.text, "first second");
        keyClick(Qt.Key_Escape);
        verify(!editor.activeFocus);
        compare(fakePresence.statusText, "At my desk");
        mouseClick(findChild(edit, "statusLine"));
        editor.text = "Lunch at noon";
        keyClick(Qt.Key_Return);
        compare(fakePresence.statusText, "Lunch at noon");
    }

    function test_placeholderWhenEmpty() {
        header.active = true;
        compare(findChild(child(header, "statusText"), "statusLine").text, "What's on your mind?");
    }

    function test_endTimeOfDuration_data() {
        var now = new Date(2026, 5, 10, 14, 20, 0, 0);
        return [
            { tag: "30 minutes", duration: PresenceDuration.D30Minutes, now: now,
              end: new Date(2026, 5, 10, 14, 50, 0, 0) },
            { tag: "1 hour", duration: PresenceDuration.D1Hour, now: now,
              end: new Date(2026, 5, 10, 15, 20, 0, 0) },
            { tag: "24 hours", duration: PresenceDuration.D24Hours, now: now,
              end: new Date(2026, 5, 11, 14, 20, 0, 0) },
            { tag: "end of today", duration: PresenceDuration.DEndOfToday, now: now,
              end: new Date(2026, 5, 11, 8, 0, 0, 0) },
            { tag: "end of today after midnight", duration: PresenceDuration.DEndOfToday,
              now: new Date(2026, 5, 10, 0, 30, 0, 0), end: new Date(2026, 5, 11, 8, 0, 0, 0) },
            { tag: "end of the month", duration: PresenceDuration.DEndOfToday,
              now: new Date(2026, 5, 30, 23, 59, 0, 0), end: new Date(2026, 6, 1, 8, 0, 0, 0) }
        ];
    }

    function test_endTimeOfDuration(data) {
        dialog.active = true;
        compare(settings().endTimeFor(data.duration, data.now, new Date(NaN)).getTime(),
                data.end.getTime());
    }

    function test_defaultDuration_data() {
        return [{ tag: "lunch", state: IMPState.Lunch, duration: "1 Hour" },
                { tag: "vacation", state: IMPState.Vacation, duration: "Forever" },
                { tag: "gone for the day", state: IMPState.GoneForDay, duration: "End of Today" }];
    }

    function test_defaultDuration(data) {
        presenceHelper.advancedPresenceState = data.state;
        dialog.active = true;
        compare(findChild(dialog.item, "durationCombo").currentText, data.duration);
        compare(findChild(dialog.item, "advancedPresenceHeader").text,
                presenceHelper.customStateToText(data.state));
    }

    // "Update" publishes the state's values; an end time in the past disables it.
    function test_update() {
        dialog.active = true;
        var view = settings();
        var update = findChild(dialog.item, "updateButton");
        verify(update.enabled);
        var combo = findChild(dialog.item, "durationCombo");
        combo.currentIndex = PresenceDuration.DCustom;
        view.userSelectedDate = new Date(Date.now() - 60000);
        verify(!update.enabled);
        combo.currentIndex = PresenceDuration.DForever;
        verify(update.enabled);
        compare(findChild(dialog.item, "durationHint").text, "Lunch until forever.");
        view.transferIndex = 1;
        mouseClick(update);
        compare(presenceHelper.published.length, 1);
        verify(isNaN(presenceHelper.published[0].date.getTime()));
        compare(presenceHelper.published[0].number, "5550100");
        compare(rootWindow.showNordicPresenceDialog, false);
    }

    function test_ringsNeverOne() {
        dialog.active = true;
        var combo = findChild(dialog.item, "ringsCombo");
        compare(combo.model, [0, 2, 3, 4, 5]);
    }

    function test_twelveHourClock_data() {
        return [{ tag: "12 AM", hour: 12, pm: false, result: 0 },
                { tag: "1 AM", hour: 1, pm: false, result: 1 },
                { tag: "12 PM", hour: 12, pm: true, result: 12 },
                { tag: "1 PM", hour: 1, pm: true, result: 13 },
                { tag: "11 PM", hour: 11, pm: true, result: 23 }];
    }

    function test_twelveHourClock(data) {
        dialog.active = true;
        compare(findChild(dialog.item, "timeSelection").to24Hour(data.hour, data.pm), data.result);
    }

    function test_customNumberFilter_data() {
        return [{ tag: "digits and signs", typed: "+1 (555) 010-0*#,9", kept: "+15550100*#,9" },
                { tag: "letters", typed: "abc", kept: "" },
                { tag: "at most 30", typed: "1".repeat(40), kept: "1".repeat(30) }];
    }

    function test_customNumberFilter(data) {
        transfer.active = true;
        var field = findChild(transfer.item, "numberField");
        field.text = data.typed;
        compare(field.text, data.kept);
    }

    function test_addNumberFromTwoCharacters() {
        transfer.active = true;
        var add = findChild(transfer.item, "addNumberButton");
        var field = findChild(transfer.item, "numberField");
        field.text = "5";
        verify(!add.enabled);
        field.text = "55";
        verify(add.enabled);
        recentNumbers.added = [];
        mouseClick(add);
        compare(recentNumbers.added.length, 1);
        compare(recentNumbers.added[0][1], "55");
        compare(field.text, "");
    }

    // Saves a picture of item for people to look at.
    function save(item, name) {
        var saved = false;
        verify(item.grabToImage(function (result) {
            saved = result.saveToFile(screenshotDir + "/" + name);
        }));
        tryVerify(function () { return saved; });
    }

    function test_screenshot() {
        fakePresence.statusText = "In the office today";
        fakePresence.internalPresence = 25;
        var until = new Date();
        until.setHours(until.getHours() + 1);
        fakePresence.expirationTime = until;
        guestHelper.myroomPendingGuestsCount = 3;
        header.active = true;
        dialog.active = true;
        waitForRendering(dialog.item);
        save(header.item, "presence_header.png");
        save(dialog.item, "advanced_presence_dialog.png");
        dialog.active = false;
        fakeConfig.presenceEnabled = false;
        waitForRendering(header.item);
        save(header.item, "presence_header_without_presence.png");
    }
}
