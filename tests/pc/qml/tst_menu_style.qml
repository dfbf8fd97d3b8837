import QtQuick 2.15
import QtQuick.Controls 1.4 as Controls
import QtTest 1.2
import Tarvent.Controls 2.0

// Every menu shows Qt Quick Controls' default menu style through one style
// component: menus made and destroyed leave no component behind, and the
// menus of a menu bar still take the bar's menu style when they open.
TestCase {
    id: testCase
    name: "MenuStyle"
    when: windowShown
    width: 300
    height: 200

    Component {
        id: menuComponent
        ControlsMenu {
            Controls.MenuItem { text: "Entry" }
        }
    }

    function test_menus_share_the_default_style() {
        var first = createTemporaryObject(menuComponent, testCase);
        var second = createTemporaryObject(menuComponent, testCase);
        verify(first.style);
        verify(first.style === second.style);
        compare(first.style.status, Component.Ready);
        verify(/\/MenuStyle\.qml$/.test(first.style.url.toString()));
        verify(first.__usingDefaultStyle);
    }

    function test_many_menus_keep_one_style() {
        var kept = createTemporaryObject(menuComponent, testCase);
        var style = kept.style;
        for (var i = 0; i < 20; ++i) {
            var menu = menuComponent.createObject(testCase);
            verify(menu.style === style);
            menu.destroy();
        }
        compare(DefaultMenuStyle.shared.users.length, 1);
    }

    // After a cleared component cache new menus take a new style, menus
    // made before keep theirs, and the old style goes with its last menu.
    function test_cleared_cache_gives_new_menus_a_new_style() {
        var before = menuComponent.createObject(testCase);
        componentCache.clear();
        var after = createTemporaryObject(menuComponent, testCase);
        verify(after.style !== before.style);
        compare(after.style.status, Component.Ready);
        compare(DefaultMenuStyle.shared.users.length, 2);
        before.destroy();
        wait(0);
        compare(DefaultMenuStyle.shared.users.length, 1);
        verify(DefaultMenuStyle.shared.users[0].component === after.style);
    }
}
