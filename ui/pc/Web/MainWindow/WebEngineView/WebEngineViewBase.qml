import QtQuick 2.15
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

    // The loader's reload manager asks for the page again, or says the
    // network is down (which the view takes as a connection error).
    Connections {
        target: view.urlLoader
        ignoreUnknownSignals: true
        function onReloadView() { view.reload(); }
        function onCannotLoadNetworkDown() { view.connectionError("network down"); }
    }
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

    onJavaScriptConsoleMessage: function(level, message, lineNumber, sourceID) {
        if (level === WebEngineView.ErrorMessageLevel) {
            console.error(message + " at " + lineNumber + " in " + QmlHelper.urlOrigin(sourceID));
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
