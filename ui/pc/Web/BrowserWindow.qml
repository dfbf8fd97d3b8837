import QtQuick 2.15
import QtWebEngine 1.10
import Tarvent 2.0
import Tarvent.Utils 2.0 as Utils
import "qrc:/windows/MainWindow/WebEngineView"

// One web page, the window sized to it and centred on its screen.
Item {
    id: root
    width: 400
    height: 300

    WebEngineViewBase {
        id: view
        objectName: "browserView"
        anchors.fill: parent
        url: rootWindow.url
        webCachePath: rootWindow.webCachePath
        openNewViewRequestInside: true
        onContextMenuRequested: function(request) { request.accepted = false; }
        onTooltipRequested: function(request) {
            request.accepted = true;
            if (request.type === TooltipRequest.Show)
                toolTip.showToolTip(request.text);
            else
                toolTip.hideToolTip();
        }
        onLoadingChanged: function(loadRequest) {
            view.enabled = loadRequest.status !== WebEngineView.LoadStartedStatus;
            const size = Qt.size(Math.ceil(view.contentsSize.width),
                                 Math.ceil(view.contentsSize.height));
            if (size.width > 0 && size.height > 0
                    && (size.width !== rootWindow.width || size.height !== rootWindow.height)) {
                rootWindow.height = size.height;
                rootWindow.width = size.width;
                rootWindow.ensureWindowFitsScreen(size);
                rootWindow.positionWindowToCenter();
            }
        }
    }

    Binding {
        target: rootWindow
        property: "title"
        value: view.title
    }

    ToolTip {
        id: toolTip
    }

    Utils.BusyIndicator {
        anchors.fill: parent
        waiting: !view.enabled
    }
}
