import QtQuick 2.15

// Root item of the windows with a menu bar; the content goes below it.
Item {
    id: window

    default property alias content: contentArea.data
    property var menuModel: null
    property int windowContext: 0
    property int menubarHeight: 0

    readonly property bool isFullscreen: typeof rootWindow !== "undefined" && !!rootWindow
                                         && !!rootWindow.isFullscreen
    // The menu bar exists only on Windows, and not in full screen.
    readonly property bool hasMenuBar: Qt.platform.os === "windows" && !isFullscreen

    Item {
        id: contentArea
        anchors.fill: parent
        anchors.topMargin: window.hasMenuBar ? window.menubarHeight : 0
    }
}
