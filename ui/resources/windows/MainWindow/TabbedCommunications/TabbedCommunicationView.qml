import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Styles 2.0

// The main window's communication area: the tab bar over one loaded user
// interface per tab, of which only the active one shows. The UIs of at most
// ten recently used tabs stay loaded; an older one is unloaded and loads
// again when its tab becomes active.
FocusScope {
    id: view
    objectName: "tabbedCommunicationView"

    readonly property var host: typeof rootWindow !== "undefined" ? rootWindow : null
    // The main window's web side, which loads the web content for web tabs.
    readonly property QtObject portal: typeof mainWindowPortal !== "undefined" ? mainWindowPortal
                                                                               : null
    readonly property var tabs: host ? host.tabbedCommunicationsModel : null
    readonly property int maxTabsRemembered: 10
    readonly property int minimumWidth: 603
    readonly property int minimumHeight: 400 + tabBar.height
    // Ids of the tabs whose UIs are loaded, the most recently used last.
    property var recentTabIds: []
    // The item the latest tool tip belongs to: a tab or button of the bar;
    // null for the texts of a tab's content, which show by the pointer.
    property Item tooltipSource: null

    signal showTooltip(string text)
    signal hideTooltip

    function uiSource(type) {
        switch (type) {
        case TabbedCommunicationsModel.CommsSessionTab:
            return "qrc:/windows/CommunicationsWindow/CommunicationUi.qml";
        case TabbedCommunicationsModel.CreationUiTab:
            return "qrc:/windows/MainWindow/CreationUi/CreationUi.qml";
        case TabbedCommunicationsModel.WebTab:
            return "qrc:/windows/CommunicationsWindow/WebTabUi.qml";
        default:
            console.error("Unhandled itemType: " + type);
            return "";
        }
    }

    // Moves the tab to the most recent place; past ten, the oldest UI unloads.
    function rememberTab(id) {
        var list = recentTabIds.filter(function (known) { return known !== id; });
        list.push(id);
        while (list.length > maxTabsRemembered)
            list.shift();
        recentTabIds = list;
    }

    function forgetTab(id) {
        recentTabIds = recentTabIds.filter(function (known) { return known !== id; });
    }

    function isRemembered(id) {
        return recentTabIds.indexOf(id) !== -1;
    }

    function loadedUiCount() {
        var loaded = 0;
        for (var i = 0; i < uiRepeater.count; ++i) {
            var loader = uiRepeater.itemAt(i);
            if (loader && loader.status === Loader.Ready)
                ++loaded;
        }
        return loaded;
    }

    Rectangle {
        anchors.fill: parent
        color: Style.colors.contentBackground
    }

    Item {
        id: content
        anchors.top: tabBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom

        Repeater {
            id: uiRepeater
            model: view.tabs

            onItemRemoved: view.forgetTab(item.tabId)

            Loader {
                id: uiLoader
                objectName: "tabUi: " + tabId

                readonly property var tab: tabData
                readonly property string tabId: tab ? tab.id : ""
                readonly property bool current: !!tab && tab.isActiveTab
                // A web tab's view comes with the web-content library, loaded
                // when the first web tab appears.
                readonly property bool isWebTab: itemType === TabbedCommunicationsModel.WebTab
                readonly property bool contentReady: !isWebTab
                                                     || (!!view.portal && view.portal.webContentLoaded)

                function focusIfShown() {
                    if (current && item && view.activeFocus)
                        item.setDefaultFocus();
                }

                anchors.fill: parent
                asynchronous: true
                visible: current && status === Loader.Ready
                active: (current || view.isRemembered(tabId)) && contentReady
                source: contentReady ? view.uiSource(itemType) : ""

                Component.onCompleted: {
                    if (isWebTab && view.portal)
                        view.portal.requireWebContent();
                }

                Accessible.role: Accessible.Grouping
                Accessible.name: qsTr("Communication Tab") + Style.languageChange

                onLoaded: {
                    view.rememberTab(tabId);
                    focusIfShown();
                }
                onCurrentChanged: {
                    if (!current)
                        return;
                    if (itemType === TabbedCommunicationsModel.CommsSessionTab)
                        view.rememberTab(tabId);
                    focusIfShown();
                }

                Connections {
                    target: uiLoader.item
                    ignoreUnknownSignals: true
                    function onShowTooltip(text) {
                        view.tooltipSource = null;
                        view.showTooltip(text);
                    }
                    function onHideTooltip() { view.hideTooltip(); }
                }
            }
        }
    }

    TabBar {
        id: tabBar
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        z: 1
        tabs: view.tabs
        hidden: !!view.host && view.host.isFullscreen
        onShowTooltip: {
            view.tooltipSource = tooltipSource;
            view.showTooltip(text);
        }
        onHideTooltip: view.hideTooltip()
    }
}
