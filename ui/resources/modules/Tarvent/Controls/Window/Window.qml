import QtQuick 2.15
import QtQml 2.15
import QtQuick.Controls 1.4 as Controls
import QtQuick.Controls.Styles 1.4
import Tarvent.Styles 2.0

// Root item of the windows with a menu bar; the content goes below it. The
// menu bar is left out in full screen and made again when the window leaves
// it. A window whose titles fit one line may have its bar made after its
// first frame (menuBarAfterFirstFrame), so that it comes up without waiting
// for the menu types; that line is kept free until then. Context menus asked
// for by the window are built from its menu model.
Item {
    id: window

    default property alias content: contentArea.data
    property var menuModel: null
    property int windowContext: 0
    property bool menuBarAfterFirstFrame: false
    readonly property bool menuBarShown: !isFullscreen
    readonly property bool menuBarWaits: menuBarShown && menuBarAfterFirstFrame && !firstFrameShown
    readonly property int menubarHeight: menuBarLoader.item ? menuBarLoader.item.height
                                                            : menuBarWaits ? menuBarLineHeight : 0
    // One line of titles in the bar style's font: text, 4 px of padding, at least 20 px.
    readonly property int menuBarLineHeight: Math.max(20, Math.ceil(menuTitleMetrics.height) + 4)
    readonly property int topMenuCount: 20

    readonly property var hostWindow: typeof rootWindow !== "undefined" ? rootWindow : null
    readonly property bool isFullscreen: !!hostWindow && hostWindow.isFullscreen
    readonly property bool firstFrameShown: !hostWindow || hostWindow.firstFrameShown !== false
    readonly property bool hasMenuBar: menuBarLoader.item !== null
    readonly property var menuBar: hasMenuBar ? menuBarLoader.item.bar : null
    property var contextMenu: null
    property Component contextMenuComponent: null

    function discardContextMenu() {
        if (contextMenu)
            contextMenu.destroy();
        contextMenu = null;
    }

    // The menu is made from its file at each opening, so that after the
    // engine's component cache was cleared (new colours) it is compiled anew,
    // as the shared menu style made since is: a menu compiled with this
    // window would not take that style and open without its frame.
    function openContextMenu(pos) {
        discardContextMenu();
        contextMenuComponent = Qt.createComponent(Qt.resolvedUrl("../ContextMenu/ContextMenu.qml"));
        if (contextMenuComponent.status !== Component.Ready) {
            console.error("Context menu not made: " + contextMenuComponent.errorString());
            return;
        }
        contextMenu = contextMenuComponent.createObject(window, { menuModel: hostWindow.menuModel });
        if (pos.x > 0 || pos.y > 0)
            contextMenu.__popup(Qt.rect(pos.x, pos.y + (styles.isOsx ? 4 : 0), 0, 0));
        else
            contextMenu.popup();
    }

    // Keys reach the menu bar first, then the content.
    Keys.forwardTo: hasMenuBar ? [menuBar.__contentItem, contentArea] : [contentArea]

    BaseControlStyles {
        id: styles
    }

    FontMetrics {
        id: menuTitleMetrics
    }

    Component {
        id: topMenuComponent
        Menu {}
    }

    Connections {
        target: window.hostWindow
        ignoreUnknownSignals: true
        function onOpenQmlMenu(pos) {
            window.openContextMenu(pos);
        }
        function onMenuModelChanged() {
            window.discardContextMenu();
        }
        function onMenuBarFocusOut() {
            if (window.hasMenuBar)
                menuBarLoader.item.clearAltState();
        }
    }

    // The window's Alt state follows the menu bar's mnemonic navigation.
    Binding {
        target: window.hostWindow
        property: "altPressed"
        value: window.hasMenuBar && window.menuBar.__contentItem.altPressed
        when: !!window.hostWindow
        restoreMode: Binding.RestoreNone
    }

    Loader {
        id: menuBarLoader
        anchors.left: parent.left
        anchors.right: parent.right
        active: window.menuBarShown && !window.menuBarWaits
        focus: true
        sourceComponent: Item {
            id: menuBarArea

            readonly property Controls.MenuBar bar: Controls.MenuBar {
                style: MenuBarStyle {
                    __isNative: false
                    background: Rectangle {
                        color: styles.getColor("ContentBackground")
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
                var count = window.menuModel ? Math.min(window.menuModel.count, window.topMenuCount)
                                             : 0;
                for (var i = 0; i < count; ++i) {
                    bar.menus.push(topMenuComponent.createObject(bar, {
                        item: window.menuModel.getItemAt(i), window: window
                    }));
                }
                bar.__contentItem.parent = menuBarArea;
                bar.__contentItem.width = Qt.binding(function () { return menuBarArea.width; });
                wrapTitles();
            }
        }
    }

    Item {
        id: contentArea
        anchors.fill: parent
        anchors.topMargin: window.menubarHeight
    }
}
