import QtQuick 2.15
import QtQuick.Controls 1.4 as Controls
import QtQuick.Controls.Styles 1.4
import Tarvent.Styles 2.0
import "../Menu"

// The menu bar of a Window: one menu per top row of the window's menu model,
// its titles wrapping onto further lines when the window is narrower than
// they are.
Item {
    id: menuBarArea

    // The Window whose menu model the bar shows; given when the bar is made.
    property Item window: null

    readonly property Controls.MenuBar bar: Controls.MenuBar {
        style: MenuBarStyle {
            id: barStyle
            __isNative: false
            // Qt's menu style, its row labels escaped.
            menuStyle: MenuStyle {
                id: barMenuStyle
                font: barStyle.font
                itemDelegate.label: MenuRowLabel {
                    rowText: styleData.text
                    underlineMnemonic: styleData.underlineMnemonic
                    color: __currentTextColor
                    font: barMenuStyle.font
                }
            }
            background: Rectangle {
                color: Style.colors.contentBackground
            }
        }
    }

    // The titles wrap onto further lines when the window is narrower
    // than they are, as a desktop menu bar does.
    property Item titles: null

    function clearAltState() {
        if (bar.__contentItem.item)
            bar.__contentItem.item.__altPressed = false;
    }

    function isRow(item) {
        return item.toString().indexOf("QQuickRow") === 0;
    }

    function isTitle(item) {
        return item.toString().indexOf("QQuickLoader") === 0;
    }

    // Moves the bar's title items from its single row into a flow.
    function wrapTitles() {
        var barItem = bar.__contentItem.item;
        var row = null;
        for (var i = 0; barItem && i < barItem.children.length; ++i)
            if (isRow(barItem.children[i]))
                row = barItem.children[i];
        if (!row)
            return;
        titles = titlesComponent.createObject(barItem, { x: row.x, y: row.y });
        titles.width = Qt.binding(function () { return menuBarArea.width - 2 * row.x; });
        var items = [];
        for (var j = 0; j < row.children.length; ++j)
            if (isTitle(row.children[j]))
                items.push(row.children[j]);
        items.forEach(function (item) {
            item.parent = titles;
            item.height = Qt.binding(function () {
                return item.item ? item.item.implicitHeight : 0;
            });
        });
        barItem.height = Qt.binding(function () { return titles.height + 2 * titles.y; });
        titlesMouseComponent.createObject(barItem, { flow: titles });
    }

    width: parent ? parent.width : 0
    height: bar.__contentItem.height

    Component {
        id: titlesComponent
        Flow {}
    }

    // The bar finds the title under a press in its own row, which no
    // longer holds the titles: a press on a title in the flow opens
    // its menu through the menu's action, as the bar's mnemonics do.
    Component {
        id: titlesMouseComponent
        MouseArea {
            property Item flow: null
            anchors.fill: flow
            onPressed: {
                var title = flow.childAt(mouse.x, mouse.y);
                if (title && title.__menuItem && title.__menuItem.enabled)
                    title.__menuItem.__action.trigger();
                else
                    mouse.accepted = false;
            }
        }
    }

    // One menu per top row of the model: a menu made without a row would never show.
    Component.onCompleted: {
        var count = window && window.menuModel
                ? Math.min(window.menuModel.count, window.topMenuCount) : 0;
        for (var i = 0; i < count; ++i) {
            bar.menus.push(topMenuComponent.createObject(bar, {
                item: window.menuModel.getItemAt(i), window: window
            }));
        }
        bar.__contentItem.parent = menuBarArea;
        bar.__contentItem.width = Qt.binding(function () { return menuBarArea.width; });
        wrapTitles();
    }

    Component {
        id: topMenuComponent
        Menu {}
    }
}
