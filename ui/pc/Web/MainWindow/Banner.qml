import QtQuick 2.15
import QtWebEngine 1.10
import Tarvent 2.0
import Tarvent.Styles 2.0
import "qrc:/windows/MainWindow/WebEngineView"

// The operator's information banner below the main window's views: a web
// page (or a page of the web portal) that shows once it loaded, and a
// notice with click-to-refresh when it could not be reached.
Item {
    id: banner

    property var urlLoader: null
    property bool enabledBanner: !!urlLoader
    property bool bannerVisible: false
    property bool bannerError: false
    readonly property bool plexa: !!urlLoader && urlLoader.plexa

    signal showTooltip(string text)
    signal hideTooltip

    Accessible.role: Accessible.WebDocument

    Component.onCompleted: {
        if (typeof mainwindow !== "undefined" && mainwindow && mainwindow.setInitialFocus)
            mainwindow.setInitialFocus();
    }

    function failed() {
        banner.bannerVisible = false;
        banner.bannerError = true;
        if (banner.urlLoader)
            banner.urlLoader.viewFailedToLoad();
    }

    WebEngineViewBase {
        id: view
        objectName: "bannerWebView"
        anchors.fill: parent
        urlLoader: banner.enabledBanner ? banner.urlLoader : null
        visible: banner.enabledBanner && banner.bannerVisible
        webCachePath: typeof rootWindow !== "undefined" && rootWindow && rootWindow.webCachePath
                      ? rootWindow.webCachePath : ""

        onShowTooltip: function(text) { banner.showTooltip(text); }
        onHideTooltip: banner.hideTooltip()
        onLoadingChanged: function(loadRequest) {
            if (loadRequest.status === WebEngineView.LoadSucceededStatus) {
                banner.bannerVisible = true;
                banner.bannerError = false;
            }
        }
        onConnectionError: function(errorText) {
            console.warn("Handling connection error: " + errorText);
            banner.failed();
        }
        onLoadError: function(loadRequest) {
            console.warn("Error[" + loadRequest.errorCode + "][" + loadRequest.errorDomain + "]: "
                         + loadRequest.errorString);
            if (view.isNetworkFailure(loadRequest)) {
                console.warn("Handling error.");
                banner.failed();
            }
        }
    }

    Rectangle {
        objectName: "bannerFallback"
        anchors.fill: parent
        visible: banner.enabledBanner && !banner.bannerVisible
        color: Style.colors.contentBackground

        Text {
            objectName: "bannerErrorText"
            anchors.fill: parent
            anchors.margins: 4
            visible: banner.bannerError
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.WordWrap
            //: ERROR\ %1 a localized Plexa name
            text: (banner.plexa
                   ? qsTr("The %1 server cannot be reached. Click to refresh or try again later.")
                     .arg(QmlHelper.getPlexaTranslation(true))
                   //: ERROR
                   : qsTr("Failed to load banner, click here to refresh")) + Style.languageChange
            font.pixelSize: 12
            font.family: Style.fontFamily
            renderType: Style.renderType
            color: Style.colors.primaryContentText
        }

        MouseArea {
            objectName: "bannerRefreshArea"
            anchors.fill: parent
            enabled: banner.bannerError
            acceptedButtons: Qt.LeftButton | Qt.RightButton
            cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
            onClicked: {
                if (mouse.button !== Qt.LeftButton)
                    return;
                banner.bannerError = false;
                if (banner.urlLoader)
                    banner.urlLoader.reload();
            }
        }
    }
}
