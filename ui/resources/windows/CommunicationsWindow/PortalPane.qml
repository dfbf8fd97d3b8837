import QtQuick 2.15
import Tarvent 2.0

// The web portal beside a session: the program's portal view over the
// session's URL loader. The session's context goes to the page with
// postMessage, addressed to the portal's own origin only, so that a page
// the portal navigated elsewhere does not receive it.
Item {
    id: pane

    property var uiData: null
    property bool shown: false
    property bool initialLoad: true

    readonly property bool enabledForSession: !!uiData && !!uiData.plexaUrlLoader
                                              && uiData.plexaEnabled !== false
    readonly property var view: portal.item

    visible: shown

    function trace(text) {
        Logger.jsLog(Logger.ETrace, text);
    }

    function postContext() {
        if (!view || view.loading || !uiData || uiData.contextualJson === undefined)
            return;
        trace("Comms UI web engine view updateGadget");
        var json = uiData.contextualJson;
        var origin = QmlHelper.urlOrigin(view.url);
        if (origin === "") {
            console.warn("The portal page has no web origin; the session context is not sent");
            return;
        }
        trace("Comms UI web engine view updateGadget json: " + Logger.toLoggable(json));
        view.runJavaScript("window.postMessage( " + json + ", " + JSON.stringify(origin) + " )");
    }

    Connections {
        target: pane.uiData
        ignoreUnknownSignals: true
        function onContextualJsonChanged() { pane.postContext(); }
        function onReloadComponent() {
            portal.active = false;
            portal.active = Qt.binding(function () { return pane.enabledForSession; });
        }
    }

    Connections {
        target: pane.view
        ignoreUnknownSignals: true
        function onUrlChanged() {
            pane.trace("Comms UI web engine view url changed");
            pane.initialLoad = true;
        }
        function onLoadSucceeded() {
            if (typeof pane.uiData.initializePlexaJson === "function")
                pane.uiData.initializePlexaJson(pane.initialLoad);
            pane.initialLoad = false;
            pane.postContext();
        }
    }

    OptionalView {
        id: portal
        anchors.fill: parent
        active: pane.enabledForSession
        path: "qrc:/windows/MainWindow/Plexa/PlexaView.qml"
        onLoaded: item.urlLoader = pane.uiData.plexaUrlLoader
    }
}
