import QtQuick 2.15
import "qrc:/windows/MainWindow/WebEngineView"

// The content of a web tab: the program's web view showing the tab's
// address. The page title becomes the tab's title (shown as plain text).
FocusScope {
    id: webTab
    objectName: "webTabUi"

    readonly property var tabContent: typeof webTabData !== "undefined" ? webTabData : null

    signal showTooltip(string text)
    signal hideTooltip

    function setDefaultFocus() {
        view.forceActiveFocus();
    }

    WebEngineViewBase {
        id: view
        objectName: "webTabView"
        anchors.fill: parent
        focus: true
        url: webTab.tabContent ? webTab.tabContent.url : ""
        webCachePath: typeof rootWindow !== "undefined" && rootWindow && rootWindow.webCachePath
                      ? rootWindow.webCachePath : ""
        onTitleChanged: {
            if (webTab.tabContent && title !== "")
                webTab.tabContent.title = title;
        }
        onCurrentToolTipChanged: {
            if (currentToolTip !== "")
                webTab.showTooltip(currentToolTip);
            else
                webTab.hideTooltip();
        }
    }
}
