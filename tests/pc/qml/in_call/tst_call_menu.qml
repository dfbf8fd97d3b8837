import QtQuick 2.15
import QtTest 1.2
import Tarvent 2.0
import "qrc:/windows/CommunicationsWindow" as Views

// The advanced call menu: which rows it shows for the session, sub-menus
// with their arrow, what a click does, and how it closes.
TestCase {
    id: testCase
    name: "CallMenu"
    when: windowShown
    width: 600
    height: 400

    Component {
        id: actionComponent
        FakeAction {}
    }

    Component {
        id: uiDataComponent
        FakeUiData {}
    }

    Component {
        id: menuComponent
        Views.CallMenu {}
    }

    SignalSpy {
        id: closeSpy
        signalName: "closeRequested"
    }

    function makeAction(text, enabled) {
        return createTemporaryObject(actionComponent, testCase, { text: text, enabled: enabled });
    }

    // A menu over a session whose transfer, conference and park actions are
    // there; options change the session or the actions.
    function makeMenu(options) {
        var t = CommunicationsWindowMenuActions;
        var uiData = createTemporaryObject(uiDataComponent, testCase);
        uiData.session.isMyRoom = !!options.myRoom;
        uiData.session.apiDisabled = !!options.apiDisabled;
        var actions = {};
        actions[t.ActionTransferCallNew] = makeAction("New", options.newEnabled !== false);
        actions[t.ActionAddParticipantsNew] = makeAction("New", options.newEnabled !== false);
        actions[t.ActionAddParticipants] = makeAction("Conference with", true);
        actions[t.ActionCallPark] = makeAction("&Park Call", true);
        uiData.actions = actions;
        var subMenus = {};
        if (options.transferTo)
            subMenus[t.ActionTransferCall] = [makeAction(options.transferTo, true),
                                              actions[t.ActionTransferCallNew]];
        uiData.subMenus = subMenus;
        var menu = createTemporaryObject(menuComponent, testCase.parent,
                                         { uiData: uiData, visible: false });
        menu.visible = true;
        waitForRendering(menu);
        closeSpy.target = menu;
        closeSpy.clear();
        return menu;
    }

    function row(menu, name) {
        return findChild(menu, "callMenuRow_" + name);
    }

    function shownRows(menu) {
        var names = ["transfer", "conference", "parkCall", "dialpad", "record_call",
                     "record_call_start"];
        var shown = [];
        for (var i = 0; i < names.length; ++i) {
            var item = row(menu, names[i]);
            if (item && item.visible)
                shown.push(names[i]);
        }
        return shown;
    }

    function test_rows_data() {
        return [
            { tag: "ordinary call", options: {},
              rows: ["transfer", "conference", "parkCall", "dialpad"], arrow: false },
            { tag: "a call to transfer to", options: { transferTo: "Oskar Haugen" },
              rows: ["transfer", "conference", "parkCall", "dialpad"], arrow: true },
            { tag: "My Room hides a disabled New", options: { myRoom: true, newEnabled: false },
              rows: ["parkCall", "dialpad"], arrow: false },
            { tag: "disabled New elsewhere stays, greyed", options: { newEnabled: false },
              rows: ["transfer", "conference", "parkCall", "dialpad"], arrow: false },
            { tag: "control panel switched off by the API", options: { apiDisabled: true },
              rows: ["dialpad"], arrow: false }
        ];
    }

    function test_rows(data) {
        var menu = makeMenu(data.options);
        compare(shownRows(menu), data.rows);
        var dialpad = row(menu, "dialpad");
        compare(dialpad.height, 32);
        compare(dialpad.text, "Dialpad");
        verify(dialpad.enabled);
        verify(menu.width >= 200);
        var transfer = row(menu, "transfer");
        if (transfer) {
            compare(transfer.hasSubMenu, data.arrow);
            compare(findChild(transfer, "subMenuArrow").visible, data.arrow);
            compare(transfer.enabled, data.options.newEnabled !== false);
        }
        verify(findChild(menu, "callMenuAudioToggle").enabled);
        compare(findChild(menu, "callMenuVolumeSlider").sliderWidth, 156);
    }

    function test_apiDisabledRowsStayGoneWhenShownAgain() {
        var menu = makeMenu({ apiDisabled: true });
        menu.visible = false;
        menu.uiData.session.apiDisabled = false;
        menu.visible = true;
        compare(shownRows(menu), ["dialpad"]);
    }

    function test_subMenuListsTheCallThenNewAndTriggersItsEntry() {
        var menu = makeMenu({ transferTo: "Oskar Haugen" });
        var transfer = row(menu, "transfer");
        mouseClick(transfer);
        var sub = findChild(menu, "callSubMenu");
        waitForRendering(sub);
        verify(sub.visible);
        var entries = [];
        var rows = findChild(sub, "callSubMenuRow");
        verify(rows);
        for (var i = 0; i < menu.subMenuEntries.length; ++i)
            entries.push(menu.subMenuEntries[i].text);
        compare(entries, ["Oskar Haugen", "New"]);
        compare(closeSpy.count, 0);
        var oskar = menu.subMenuEntries[0];
        mouseClick(rows);
        compare(oskar.triggered, 1);
        compare(closeSpy.count, 1);
        var saved = false;
        menu.visible = false;
        menu.visible = true;
        waitForRendering(menu);
        mouseMove(row(menu, "transfer"), 20, 10);
        verify(findChild(menu, "callSubMenu").visible, "hovering opens the sub-menu");
        testCase.parent.grabToImage(function (result) {
            saved = result.saveToFile(screenshotDir + "/call_menu_with_sub_menu.png");
        });
        tryVerify(function () { return saved; });
    }

    function test_clickingARowTriggersItsActionAndCloses() {
        var menu = makeMenu({});
        var park = menu.uiData.actions[CommunicationsWindowMenuActions.ActionCallPark];
        mouseClick(row(menu, "parkCall"));
        compare(park.triggered, 1);
        compare(closeSpy.count, 1);
        menu.visible = false;
        menu.visible = true;
        waitForRendering(menu);
        mouseClick(row(menu, "dialpad"));
        verify(menu.uiData.dialpadVisible);
        compare(closeSpy.count, 2);
    }

    function test_keysWalkTheRowsAndOpenTheSubMenu() {
        var menu = makeMenu({ transferTo: "Oskar Haugen" });
        var transfer = row(menu, "transfer");
        transfer.forceActiveFocus();
        keyClick(Qt.Key_Down);
        verify(row(menu, "conference").activeFocus);
        keyClick(Qt.Key_Up);
        verify(transfer.activeFocus);
        keyClick(Qt.Key_Right);
        verify(findChild(menu, "callSubMenu").visible);
        verify(findChild(menu, "callSubMenuRow").activeFocus);
        keyClick(Qt.Key_Left);
        verify(!findChild(menu, "callSubMenu").visible);
        verify(transfer.activeFocus);
    }

    function test_escapeClosesAtOnceAPressOutsideAfterAMoment() {
        var menu = makeMenu({});
        row(menu, "dialpad").forceActiveFocus();
        keyClick(Qt.Key_Escape);
        compare(closeSpy.count, 1);
        menu.visible = false;
        menu.visible = true;
        closeSpy.clear();
        mousePress(testCase.parent, testCase.parent.width - 5, testCase.parent.height - 5);
        mouseRelease(testCase.parent, testCase.parent.width - 5, testCase.parent.height - 5);
        compare(closeSpy.count, 0, "not at once");
        closeSpy.wait(1000);
        compare(closeSpy.count, 1);
        // Hiding in between stops the pending close.
        mousePress(testCase.parent, testCase.parent.width - 5, testCase.parent.height - 5);
        mouseRelease(testCase.parent, testCase.parent.width - 5, testCase.parent.height - 5);
        menu.visible = false;
        wait(300);
        compare(closeSpy.count, 1);
    }

    function test_liveMeetingHasNoRows() {
        var uiData = createTemporaryObject(uiDataComponent, testCase);
        uiData.session.isLiveMeeting = true;
        var menu = createTemporaryObject(menuComponent, testCase.parent, { uiData: uiData });
        verify(!row(menu, "dialpad"));
    }
}
