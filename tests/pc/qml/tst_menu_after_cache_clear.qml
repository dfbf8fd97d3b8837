import QtQuick 2.15
import QtTest 1.2
import Tarvent 2.0
import Tarvent.Controls 2.0

// New colours clear the engine's component cache while windows are open (the
// main window at sign-in): the context menus such a window opens afterwards
// still show their frame and rows. No menu is made in this file before the
// first clear, as in the program, whose first context menu comes after it.
TestCase {
    id: testCase
    name: "MenuAfterCacheClear"
    when: windowShown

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

    function makeModel(texts) {
        return fakes.model.createObject(testCase, {
            rows: texts.map(function (text) {
                return fakes.item.createObject(testCase, { text: text });
            })
        });
    }

    function openedMenu(window, texts) {
        rootWindow.menuModel = makeModel(texts);
        rootWindow.openQmlMenu(Qt.point(10, 10));
        var menu = window.contextMenu;
        verify(menu);
        tryVerify(function () { return menu.__popupVisible; });
        tryVerify(function () {
            var content = menu.__contentItem.item;
            return !!content && content.status === Loader.Ready && content.width > 0;
        }, 2000, "the menu's frame is loaded");
        return menu;
    }

    function test_context_menus_of_a_window_made_before_clears() {
        var window = createTemporaryObject(windowComponent, testCase.parent,
                                           { menuModel: makeModel([]) });
        for (var clear = 0; clear < 2; ++clear) {
            componentCache.clear();
            var menu = openedMenu(window, ["Copy", "Paste"]);
            compare(menu.items.length, 2);
            compare(menu.items[0].text, "Copy");
            window.discardContextMenu();
        }
        rootWindow.menuModel = null;
    }
}
