import QtQuick 2.15
import QtQuick.Controls 2.15 as Controls2
import QtWebEngine 1.10
import Tarvent 2.0

// The web view every web pane of the program stands on. With a web cache
// path the page's storage (cookies, local storage, HTTP cache) persists
// there; without one the view is off the record and stores nothing. It
// follows a URL loader when one is given, reports load and connection
// errors, and hands product links ("plexa:") to the application. Only web
// pages load inside and only web pages open in the desktop's browser; the
// log and page dialogs name a page by its origin, never its path or query,
// which may carry the portal password.
WebEngineView {
    id: view

    property string webCachePath: ""
    // A Utils::UrlLoader, or null.
    property var urlLoader: null
    // Links that ask for a new window open in this view, else the address
    // the request names opens in the default browser.
    property bool openNewViewRequestInside: false
    property string currentLink: ""
    // A function of the user, or null: the context menu's "Reload" calls it
    // (else the loader's reload).
    property var reloadClicked: null
    // Navigation keys and gestures do not move the view through its history.
    property bool navigationEnabled: false
    readonly property bool reloadOffered: !!reloadClicked || urlLoader !== null
    property string currentToolTip: ""
    property var newViewRequestedHandler: function(request) {
        if (openNewViewRequestInside)
            request.openIn(view);
        else if (request.requestedUrl.toString() !== "")
            QmlHelper.openUrlExternally(request.requestedUrl.toString());
    }

    signal loadError(var loadRequest)
    signal connectionError(string errorText)
    signal showTooltip(string text)
    signal hideTooltip()

    url: urlLoader ? urlLoader.url : ""

    enabled: false
    Accessible.ignored: !enabled
    settings.focusOnNavigationEnabled: false
    // A click on a link of a scheme the engine does not know (a product link,
    // "smb:", a custom one) comes to onNavigationRequested, which hands product
    // links on and refuses the rest with a log line; without a click such a
    // link is refused by the engine alone.
    settings.unknownUrlSchemePolicy: WebEngineSettings.AllowUnknownUrlSchemesFromUserInteraction

    profile: WebEngineProfile {
        storageName: view.webCachePath === "" ? "" : "Pellam"
        offTheRecord: view.webCachePath === ""
        persistentStoragePath: view.webCachePath
        cachePath: view.webCachePath
        httpCacheType: WebEngineProfile.MemoryHttpCache
        Component.onCompleted: httpUserAgent = QmlHelper.createWebEngineUserAgent(this)
    }

    onCurrentToolTipChanged: {
        if (currentToolTip !== "")
            showTooltip(currentToolTip);
        else
            hideTooltip();
    }

    onLinkHovered: function(hoveredUrl) { currentLink = hoveredUrl.toString(); }

    onLoadingChanged: function(loadRequest) {
        enabled = loadRequest.status !== WebEngineView.LoadStartedStatus
                  && loadRequest.status !== WebEngineView.LoadFailedStatus;
        if (loadRequest.status === WebEngineView.LoadFailedStatus) {
            console.warn("Do handle error: " + loadRequest.errorDomain);
            loadError(loadRequest);
        }
    }

    onNavigationRequested: function(request) {
        const address = request.url.toString();
        if (address.indexOf("plexa:") === 0) {
            request.action = WebEngineNavigationRequest.IgnoreRequest;
            console.info("Custom url clicked: plexa:");
            QmlHelper.customPlexaUrlClicked(address);
        } else if (!QmlHelper.webViewMayLoad(request.url)) {
            request.action = WebEngineNavigationRequest.IgnoreRequest;
        }
    }

    onNewViewRequested: function(request) { newViewRequestedHandler(request); }

    // The engine's editing entries with the view's own: back, forward, reload.
    onContextMenuRequested: function(request) {
        request.accepted = true;
        contextMenu.selectedText = request.selectedText;
        contextMenu.editable = request.isContentEditable;
        contextMenu.popup();
    }

    // Whether a failed load reached no page: an answer with an HTTP status
    // (a 404 page) is a page to show, whatever domain the engine files it in.
    function isNetworkFailure(loadRequest) {
        return loadRequest.errorDomain !== WebEngineView.NoErrorDomain
                && loadRequest.errorDomain !== WebEngineView.HttpErrorDomain
                && loadRequest.errorCode <= 0;
    }

    function reloadFromMenu() {
        if (reloadClicked)
            reloadClicked();
        else if (urlLoader)
            urlLoader.reload();
    }

    Controls2.Menu {
        id: contextMenu
        objectName: "webViewContextMenu"
        property string selectedText: ""
        property bool editable: false

        Controls2.MenuItem {
            objectName: "webViewBack"
            text: qsTr("Back")
            enabled: view.canGoBack
            onTriggered: view.goBack()
        }
        Controls2.MenuItem {
            objectName: "webViewForward"
            text: qsTr("Forward")
            enabled: view.canGoForward
            onTriggered: view.goForward()
        }
        Controls2.MenuItem {
            objectName: "webViewReload"
            text: qsTr("Reload")
            visible: view.reloadOffered
            height: visible ? implicitHeight : 0
            onTriggered: view.reloadFromMenu()
        }
        Controls2.MenuSeparator {}
        Controls2.MenuItem {
            text: qsTr("Cut")
            visible: contextMenu.editable
            height: visible ? implicitHeight : 0
            enabled: contextMenu.selectedText !== ""
            onTriggered: view.triggerWebAction(WebEngineView.Cut)
        }
        Controls2.MenuItem {
            text: qsTr("Copy")
            enabled: contextMenu.selectedText !== ""
            onTriggered: view.triggerWebAction(WebEngineView.Copy)
        }
        Controls2.MenuItem {
            text: qsTr("Paste")
            visible: contextMenu.editable
            height: visible ? implicitHeight : 0
            onTriggered: view.triggerWebAction(WebEngineView.Paste)
        }
        Controls2.MenuItem {
            text: qsTr("Select All")
            onTriggered: view.triggerWebAction(WebEngineView.SelectAll)
        }
    }

    // The standard editing keys act on the page while the view has the focus.
    Repeater {
        model: [
            { keys: StandardKey.Copy, action: WebEngineView.Copy },
            { keys: StandardKey.Cut, action: WebEngineView.Cut },
            { keys: StandardKey.Paste, action: WebEngineView.Paste },
            { keys: StandardKey.SelectAll, action: WebEngineView.SelectAll },
            { keys: StandardKey.Undo, action: WebEngineView.Undo },
            { keys: StandardKey.Redo, action: WebEngineView.Redo }
        ]
        Item {
            Shortcut {
                sequences: [modelData.keys]
                enabled: view.activeFocus
                onActivated: view.triggerWebAction(modelData.action)
            }
        }
    }

    onJavaScriptConsoleMessage: function(level, message, lineNumber, sourceID) {
        if (level === WebEngineView.ErrorMessageLevel) {
            // The page's address stays out of the log: its origin's hash.
            console.error(message + " at " + lineNumber + " in page "
                          + Qt.md5(QmlHelper.urlOrigin(sourceID)).substring(0, 12));
            if (message.indexOf("net::ERR_NAME_NOT_RESOLVED") >= 0) {
                console.error("DNS error");
                connectionError(message);
                stop();
            }
        } else if (level === WebEngineView.WarningMessageLevel) {
            console.warn(message);
        } else {
            console.info(message);
        }
    }

    // The engine's own dialog names the page by its whole address.
    onJavaScriptDialogRequested: function(request) {
        request.accepted = true;
        dialogComponent.createObject(view, {
            request: request,
            origin: QmlHelper.urlOrigin(request.securityOrigin)
        });
    }

    Component {
        id: dialogComponent
        PageDialog {}
    }

    onTooltipRequested: function(request) {
        request.accepted = true;
        currentToolTip = request.type === TooltipRequest.Show ? request.text : "";
    }

    // The loader's reload manager asks for the page again, or says the
    // network is down (which the view takes as a connection error).
    Connections {
        target: view.urlLoader
        ignoreUnknownSignals: true

        function onReloadView() {
            console.info("Reloading...");
            view.reload();
        }

        function onCannotLoadNetworkDown() {
            console.info("Network down...");
            view.connectionError("No network interface.");
        }
    }
}
