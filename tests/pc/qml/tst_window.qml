import QtQuick 2.15
import QtTest 1.2
import Tarvent 2.0
import Tarvent.Controls 2.0

TestCase {
    id: testCase
    name: "TarventWindow"
    when: windowShown

    // The window object the controls find in their context.
    QtObject {
        id: rootWindow
        property bool isFullscreen: false
        property bool firstFrameShown: true
        property bool altPressed: false
        property string languageChangeProperty: ""
        property var menuModel: null
        signal openQmlMenu(point pos)
        signal menuBarFocusOut
        function notifyAccessibility(item) {}
    }

    MenuModelFakes {
        id: fakes
    }

    Component {
        id: windowComponent
        Window {
            width: 400
            height: 300
            windowContext: 1
        }
    }

    Component {
        id: menuComponent
        Menu {
            window: QtObject {
                property int windowContext: 1
            }
        }
    }

    Component {
        id: contextMenuComponent
        ContextMenu {}
    }

    function makeItem(text, properties) {
        var values = properties || {};
        values.text = text;
        return fakes.item.createObject(testCase, values);
    }

    function makeModel(texts) {
        return fakes.model.createObject(testCase, {
            rows: texts.map(function (text) { return makeItem(text); })
        });
    }

    function titles(menu) {
        var result = [];
        for (var i = 0; i < menu.items.length; ++i)
            result.push(menu.items[i].text !== undefined ? menu.items[i].text : menu.items[i].title);
        return result;
    }

    function cleanup() {
        rootWindow.isFullscreen = false;
        rootWindow.firstFrameShown = true;
    }

    function test_menu_bar_holds_the_first_menus() {
        var model = makeModel(["File", "Edit", "View"]);
        model.rows[1].visibilityContext = 2;
        var window = createTemporaryObject(windowComponent, testCase, { menuModel: model });
        verify(window.hasMenuBar);
        // The menu bar lays its titles out on the next frame.
        tryVerify(function () { return window.menubarHeight > 0; });
        compare(window.children[window.children.length - 1].y, window.menubarHeight,
                "the content starts below the menu bar");
        compare(window.menuBar.menus.length, 3, "one menu per row of the model");
        compare(window.menuBar.menus[0].title, "File");
        verify(window.menuBar.menus[0].visible);
        verify(!window.menuBar.menus[1].visible, "outside the window's context");
        verify(window.menuBar.menus[2].visible);
    }

    // Titles that do not fit the window's width go on to a further line,
    // and the content moves down with the menu bar.
    function test_menu_bar_wraps_its_titles() {
        var names = ["File", "Edit", "Contacts", "Calls", "Conversations", "Window", "Help"];
        var window = createTemporaryObject(windowComponent, testCase,
                                           { menuModel: makeModel(names), width: 800 });
        tryVerify(function () { return window.menubarHeight > 0; });
        var oneLine = window.menubarHeight;
        var first = window.menuBar.menus[0].__visualItem;
        var last = window.menuBar.menus[names.length - 1].__visualItem;
        compare(last.y, first.y, "all titles fit on one line at 800 pixels");
        window.width = 150;
        tryVerify(function () { return window.menubarHeight > oneLine; });
        verify(last.y > first.y, "the last title wrapped");
        verify(last.x + last.width <= 150, "no title is cut off");
        compare(window.children[window.children.length - 1].y, window.menubarHeight);
    }

    // A press on a title that went on to a further line opens its menu.
    function test_press_on_a_wrapped_title_opens_its_menu() {
        var names = ["File", "Edit", "Contacts", "Calls", "Conversations", "Window"];
        var model = makeModel(names);
        model.rows = model.rows.concat([makeItem("Help", { menuModel: makeModel(["About"]) })]);
        names.push("Help");
        // Pointer events reach only items of a visible parent.
        var window = createTemporaryObject(windowComponent, testCase.parent,
                                           { menuModel: model, width: 150 });
        tryVerify(function () { return window.menubarHeight > 0; });
        var menu = window.menuBar.menus[names.length - 1];
        var title = menu.__visualItem;
        verify(title.y > window.menuBar.menus[0].__visualItem.y, "the last title wrapped");
        mousePress(title, title.width / 2, title.height / 2);
        tryVerify(function () { return menu.__popupVisible; });
        mouseRelease(title, title.width / 2, title.height / 2);
        menu.__dismissAndDestroy();
    }

    // A window that asks for it gets its bar after its first frame, in the
    // line kept for it; any other window has its bar at once.
    function test_menu_bar_after_the_first_frame_data() {
        return [
            { tag: "asked for", after: true, barBeforeFrame: false },
            { tag: "not asked for", after: false, barBeforeFrame: true }
        ];
    }

    function test_menu_bar_after_the_first_frame(data) {
        rootWindow.firstFrameShown = false;
        var window = createTemporaryObject(windowComponent, testCase, {
            menuModel: makeModel(["File", "Edit", "Help"]), menuBarAfterFirstFrame: data.after
        });
        var content = window.children[window.children.length - 1];
        compare(window.hasMenuBar, data.barBeforeFrame);
        if (!data.barBeforeFrame) {
            verify(window.menuBarLineHeight >= 20);
            compare(content.y, window.menuBarLineHeight, "the bar's line is kept free");
        }
        rootWindow.firstFrameShown = true;
        verify(window.hasMenuBar);
        tryVerify(function () { return window.menubarHeight > 0; });
        compare(window.menubarHeight, window.menuBarLineHeight, "the bar fills the kept line");
        compare(content.y, window.menuBarLineHeight);
        compare(window.menuBar.menus.length, 3);
    }

    function test_no_menu_bar_in_full_screen() {
        var window = createTemporaryObject(windowComponent, testCase, { menuModel: makeModel(["File"]) });
        rootWindow.isFullscreen = true;
        verify(!window.hasMenuBar);
        compare(window.menubarHeight, 0);
        rootWindow.isFullscreen = false;
        tryVerify(function () { return window.hasMenuBar; });
        compare(window.menuBar.menus[0].title, "File");
    }

    function test_created_in_full_screen_has_no_menu_bar() {
        rootWindow.isFullscreen = true;
        var window = createTemporaryObject(windowComponent, testCase, { menuModel: makeModel(["File"]) });
        verify(!window.hasMenuBar);
        compare(window.menubarHeight, 0);
    }

    function test_menu_follows_rows_data() {
        return [
            { tag: "insert", change: function (model) {
                model.rows = ["a", "x", "b", "c", "d"].map(function (t, i) {
                    return i === 1 ? makeItem(t) : model.rows[i > 1 ? i - 1 : i];
                });
                model.rowsInserted(null, 1, 1);
            }, titles: ["a", "x", "b", "c", "d"] },
            { tag: "remove two", change: function (model) {
                model.rows = [model.rows[0], model.rows[3]];
                model.rowsRemoved(null, 1, 2);
            }, titles: ["a", "d"] },
            { tag: "move up", change: function (model) {
                model.rows = [model.rows[2], model.rows[3], model.rows[0], model.rows[1]];
                model.rowsMoved(null, 2, 3, null, 0);
            }, titles: ["c", "d", "a", "b"] },
            { tag: "move down", change: function (model) {
                model.rows = [model.rows[1], model.rows[2], model.rows[0], model.rows[3]];
                model.rowsMoved(null, 0, 0, null, 3);
            }, titles: ["b", "c", "a", "d"] },
            { tag: "reset", change: function (model) {
                model.rows = [makeItem("z")];
                model.modelReset();
            }, titles: ["z"] }
        ];
    }

    function test_menu_follows_rows(data) {
        var top = makeItem("Top", { itemType: ItemType.EMenu, menuModel: makeModel(["a", "b", "c", "d"]) });
        var menu = createTemporaryObject(menuComponent, testCase, { item: top });
        compare(titles(menu), ["a", "b", "c", "d"]);
        data.change(top.menuModel);
        compare(titles(menu), data.titles);
    }

    function test_menu_entry_kinds() {
        var rows = makeModel(["plain", "", "sub"]);
        rows.rows[1].itemType = ItemType.ESeparator;
        rows.rows[2].itemType = ItemType.EMenu;
        rows.rows[2].menuModel = makeModel(["inner"]);
        var menu = createTemporaryObject(menuComponent, testCase,
                                         { item: makeItem("Top", { menuModel: rows }) });
        compare(menu.items.length, 3);
        compare(menu.items[1].type, 0, "separator");
        compare(menu.items[2].title, "sub");
        compare(titles(menu.items[2]), ["inner"]);
        verify(menu.items[2].parentMenu === menu);

        rows.rows[0].itemType = ItemType.EMenu;
        compare(menu.items[0].title, "plain", "recreated as a sub-menu at the same index");
        compare(menu.items[0].items.length, 0);
    }

    function test_menu_entry_follows_its_item() {
        var rows = makeModel(["hidden", "elsewhere", "shown"]);
        rows.rows[0].visible = false;
        rows.rows[1].visibilityContext = 2;
        rows.rows[2].shortcutText = "Ctrl+K";
        rows.rows[1].shortcutText = "Ctrl+J";
        rows.rows[1].windowContext = 2;
        var menu = createTemporaryObject(menuComponent, testCase,
                                         { item: makeItem("Top", { menuModel: rows }) });
        verify(!menu.items[0].visible);
        verify(!menu.items[1].visible);
        verify(menu.items[2].visible);
        compare(menu.items[1].shortcut, "", "the row's shortcut belongs to another window");
        compare(menu.items[2].shortcut, "Ctrl+K");
        menu.items[2].trigger();
        compare(rows.rows[2].triggers, 1);
    }

    // Rows that share a sequence leave it to the one in use; a disabled row
    // keeps showing its key (greyed), which Qt never matches.
    function test_shortcut_only_while_the_row_is_in_use_data() {
        return [
            { tag: "in use", visible: true, enabled: true, shortcut: "Ctrl+2" },
            { tag: "disabled", visible: true, enabled: false, shortcut: "Ctrl+2" },
            { tag: "hidden", visible: false, enabled: true, shortcut: "" }
        ];
    }

    function test_shortcut_only_while_the_row_is_in_use(data) {
        var rows = makeModel(["row"]);
        rows.rows[0].shortcutText = "Ctrl+2";
        var menu = createTemporaryObject(menuComponent, testCase,
                                         { item: makeItem("Top", { menuModel: rows }) });
        rows.rows[0].visible = data.visible;
        rows.rows[0].enabled = data.enabled;
        compare(menu.items[0].shortcut, data.shortcut);
        rows.rows[0].visible = true;
        rows.rows[0].enabled = true;
        compare(menu.items[0].shortcut, "Ctrl+2", "the row takes its key back");
    }

    function test_context_menu_rebuilds_on_growth() {
        var model = makeModel(["Copy", "Paste"]);
        var menu = createTemporaryObject(contextMenuComponent, testCase, { menuModel: model });
        var first = menu.items[0];
        compare(titles(menu), ["Copy", "Paste"]);
        model.rows = model.rows.concat([makeItem("Delete")]);
        compare(titles(menu), ["Copy", "Paste", "Delete"]);
        verify(menu.items[0] !== first, "every entry is made again");
    }

    function test_context_menu_trigger_logs_item() {
        var model = makeModel(["Copy"]);
        var menu = createTemporaryObject(contextMenuComponent, testCase, { menuModel: model });
        menu.items[0].trigger();
        compare(model.rows[0].triggers, 1);
    }

    function test_alt_state_reaches_the_window() {
        var window = createTemporaryObject(windowComponent, testCase.parent,
                                           { menuModel: makeModel(["File"]) });
        window.forceActiveFocus();
        keyPress(Qt.Key_Alt);
        keyRelease(Qt.Key_Alt);
        verify(rootWindow.altPressed, "the menu bar's mnemonics are shown");
        rootWindow.menuBarFocusOut();
        verify(!rootWindow.altPressed);
    }

    function test_open_qml_menu_builds_from_window_model() {
        rootWindow.menuModel = makeModel(["Copy"]);
        var window = createTemporaryObject(windowComponent, testCase, { menuModel: makeModel([]) });
        rootWindow.openQmlMenu(Qt.point(10, 10));
        verify(window.contextMenu);
        compare(titles(window.contextMenu), ["Copy"]);
        window.discardContextMenu();
        rootWindow.menuModel = null;
    }
}
