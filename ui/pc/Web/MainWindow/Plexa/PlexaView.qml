import QtQuick 2.15
import QtQuick.Window 2.15
import QtWebEngine 1.10
import Tarvent 2.0
import Tarvent.Styles 2.0
import "qrc:/windows/MainWindow/WebEngineView"

// The web portal's pane: the portal page, a loading animation while it
// loads, and an error notice with click-to-retry after a failure or while
// the network is down. Links that ask for a new window open in a window of
// their own, on the profile of the page that asked (WebEngine cannot move a
// page between profiles).
Item {
    id: root

    property var urlLoader: null
    readonly property bool loading: view.loading
    property bool plexaLoadError: false
    // The session's reload manager said the network is down; a new load clears it.
    property bool networkDown: false
    readonly property bool networkAvailable: AppInfo.networkAvailable && !networkDown
    readonly property bool showNotice: plexaLoadError || !networkAvailable
    readonly property string portalName: QmlHelper.getPlexaTranslation(true)
    readonly property url url: view.url

    // A page of the portal finished loading.
    signal loadSucceeded

    function runJavaScript(script) {
        view.runJavaScript(script);
    }

    function failed() {
        plexaLoadError = true;
        if (urlLoader)
            urlLoader.viewFailedToLoad();
    }

    WebEngineViewBase {
        id: view
        objectName: "plexaWebView"
        anchors.fill: parent
        urlLoader: root.urlLoader
        webCachePath: typeof rootWindow !== "undefined" && rootWindow && rootWindow.webCachePath
                      ? rootWindow.webCachePath : ""
        opacity: root.loading || root.showNotice ? 0 : 1
        newViewRequestedHandler: function(request) {
            const popup = popupComponent.createObject(root, { sourceProfile: view.profile });
            request.openIn(popup.view);
            popup.show();
        }

        Behavior on opacity {
            NumberAnimation { duration: 250 }
        }

        onLoadingChanged: function(loadRequest) {
            if (loadRequest.status === WebEngineView.LoadStartedStatus) {
                root.plexaLoadError = false;
                root.networkDown = false;
            }
            else if (loadRequest.status === WebEngineView.LoadSucceededStatus)
                root.loadSucceeded();
        }
        onConnectionError: function(errorText) {
            console.warn("Handling connection error: " + errorText);
            if (errorText === "No network interface.")
                root.networkDown = true;
            root.failed();
        }
        onLoadError: function(loadRequest) {
            console.warn("Error[" + loadRequest.errorCode + "][" + loadRequest.errorDomain + "]: "
                         + loadRequest.errorString);
            if (view.isNetworkFailure(loadRequest)) {
                console.warn("Handling error.");
                root.failed();
            }
        }
    }

    // Six bars turning once every two seconds, shorter as the load progresses.
    Item {
        id: spinner
        objectName: "plexaSpinner"
        width: 100
        height: 100
        anchors.centerIn: parent
        anchors.verticalCenterOffset: -20
        visible: root.loading && !root.showNotice

        Repeater {
            model: 6

            Rectangle {
                property real barLength: 30 * (1 - view.loadProgress / 150)
                x: (spinner.width - width) / 2
                y: spinner.height / 2 - barLength - 12
                width: 8
                height: barLength
                radius: 4
                color: Style.colors.accentText
                opacity: 0.35 + index * 0.13
                transform: Rotation {
                    origin.x: 4
                    origin.y: barLength + 12
                    angle: index * 60
                }

                Behavior on barLength {
                    NumberAnimation { duration: 250 }
                }
            }
        }

        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 2000
            loops: Animation.Infinite
            running: spinner.visible
        }
    }

    Text {
        id: loadingLabel
        objectName: "plexaLoadingLabel"
        textFormat: Text.PlainText
        anchors.top: spinner.bottom
        anchors.topMargin: 16
        anchors.horizontalCenter: parent.horizontalCenter
        visible: spinner.visible
        text: qsTr("Loading %1").arg(root.portalName) + Style.languageChange
        font.pixelSize: 14
        font.family: Style.fontFamily
        renderType: Style.renderType
        color: Style.colors.primaryContentText

        SequentialAnimation on opacity {
            loops: Animation.Infinite
            running: loadingLabel.visible
            PauseAnimation { duration: 300 }
            NumberAnimation { to: 0.3; duration: 600 }
            NumberAnimation { to: 1; duration: 600 }
        }
    }

    Rectangle {
        id: notice
        objectName: "plexaErrorNotice"
        anchors.fill: parent
        visible: root.showNotice
        color: Style.colors.contentBackground

        Column {
            anchors.centerIn: parent
            width: parent.width - 48
            spacing: 16

            Image {
                anchors.horizontalCenter: parent.horizontalCenter
                source: Style.brandedImage("windows/Notifications/plexa_normal.png")
            }

            Text {
                objectName: "plexaErrorText"
                textFormat: Text.PlainText
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: (root.networkAvailable
                       ? qsTr("The %1 server cannot be reached. Click to refresh or try again later.")
                         .arg(root.portalName)
                       : qsTr("The Plexa server cannot be accessed while offline."))
                      + Style.languageChange
                font.pixelSize: 13
                font.family: Style.fontFamily
                renderType: Style.renderType
                color: Style.colors.primaryContentText
            }
        }

        MouseArea {
            anchors.fill: parent
            enabled: root.plexaLoadError
            acceptedButtons: Qt.LeftButton
            cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
            onClicked: {
                root.networkDown = false;
                if (root.urlLoader)
                    root.urlLoader.reload();
            }
        }
    }

    Component {
        id: popupComponent

        Window {
            id: popup

            property alias view: popupView
            property var sourceProfile: null

            width: 480
            height: 640
            title: popupView.title
            onClosing: destroy()

            Connections {
                target: typeof rootWindow !== "undefined" ? rootWindow : null
                ignoreUnknownSignals: true
                function onClosing() { popup.close(); }
            }

            WebEngineViewBase {
                id: popupView
                anchors.fill: parent
                profile: popup.sourceProfile
                reloadClicked: function() { popupView.reload(); }
                onWindowCloseRequested: popup.close()
            }
        }
    }
}
