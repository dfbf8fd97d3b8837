import QtQuick 2.15
import QtQml 2.15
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
            contextMenu.__popup(Qt.rect(pos.x, pos.y + (Style.isOsx ? 4 : 0), 0, 0));
        else
            contextMenu.popup();
    }

    // Keys reach the menu bar first, then the content.
    Keys.forwardTo: hasMenuBar ? [menuBar.__contentItem, contentArea] : [contentArea]

    FontMetrics {
        id: menuTitleMetrics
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
        // Named by address, so that the menu types compile when the bar is made.
        Component.onCompleted: setSource("WindowMenuBar.qml", { "window": window })
    }

    Item {
        id: contentArea
        anchors.fill: parent
        anchors.topMargin: window.menubarHeight
    }
}
