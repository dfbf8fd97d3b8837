import QtQuick 2.15
import Tarvent 2.0

// The web portal beside a session: the program's portal view over the
// session's URL loader. The session's context goes to the page with
// postMessage, addressed to the portal's own origin and only while the view
// shows a page of that origin, so that a page the portal navigated elsewhere
// does not receive it. The view and its web engine load when the pane first
// shows.
Item {
    id: pane

    property var uiData: null
    property bool shown: false
    property bool initialLoad: true
    // A page has loaded and no other load is under way (the view's own
    // loading flag still reads true while it reports the success).
    property bool pageLoaded: false

    readonly property var urlLoader: uiData ? uiData.plexaUrlLoader : null
    readonly property bool enabledForSession: !!urlLoader && uiData.plexaEnabled === true
    readonly property var view: portal.item

    visible: shown

    function trace(text) {
        Logger.jsLog(Logger.ETrace, text);
    }

    // The origin the context may go to: the portal's, while the view shows it.
    function contextOrigin() {
        var origin = QmlHelper.urlOrigin(urlLoader.url);
        if (origin === "" || QmlHelper.urlOrigin(view.url) !== origin) {
            console.info("The portal pane shows no page of the portal; the session context is not sent");
            return "";
        }
        return origin;
    }

    function postContext() {
        if (!view || !pageLoaded || !uiData)
            return;
        trace("Comms UI web engine view updateGadget");
        var origin = contextOrigin();
        if (origin === "")
            return;
        var json = uiData.contextualJson;
        if (json === "")
            return;
        // The context holds personal data: the log gets its hash.
        trace("Comms UI web engine view updateGadget json: " + Qt.md5(json));
        view.runJavaScript("window.postMessage( " + json + ", " + JSON.stringify(origin) + " )");
    }

    Connections {
        target: pane.uiData
        ignoreUnknownSignals: true
        function onContextualJsonChanged() { pane.postContext(); }
        function onReloadComponent() {
            portal.active = false;
            portal.active = Qt.binding(portal.wantsWeb);
        }
    }

    Connections {
        target: pane.view
        ignoreUnknownSignals: true
        function onLoadingChanged() {
            if (pane.view.loading)
                pane.pageLoaded = false;
        }
        function onUrlChanged() {
            pane.trace("Comms UI web engine view url changed");
            pane.initialLoad = true;
        }
        // The first load after an address change builds or announces the
        // context; a later load of the same page is told it here.
        function onLoadSucceeded() {
            var first = pane.initialLoad;
            pane.initialLoad = false;
            pane.pageLoaded = true;
            pane.uiData.initializePlexaJson(first);
            if (!first)
                pane.postContext();
        }
    }

    Loader {
        id: portal
        objectName: "sessionPortalView"
        anchors.fill: parent

        // Once a page is wanted, the web-content library loads (once).
        readonly property bool wanted: pane.enabledForSession && (pane.shown || !!item)
        property bool webContentLoaded: false

        function wantsWeb() {
            return wanted && webContentLoaded;
        }

        onWantedChanged: {
            if (wanted && !webContentLoaded)
                webContentLoaded = QmlHelper.loadWebContent();
        }
        Component.onCompleted: wantedChanged()

        active: wantsWeb()
        source: "qrc:/windows/MainWindow/Plexa/PlexaView.qml"
        onLoaded: item.urlLoader = pane.urlLoader
    }
}
