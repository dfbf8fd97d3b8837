import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Controls 2.0
import Tarvent.Styles 2.0
import ".."

// The view of one web button: its configured page when the button opens it
// inside the main window, else its links in their groups; a link for the
// main window opens here, others go where the helper sends them. Offline
// the links cannot be reached.
FocusScope {
    id: view

    property var host: null
    // The main window's web side, which loads the web content for the web view.
    property QtObject portal: null
    property int currentButtonIndex: 0
    property bool networkAvailable: true
    readonly property var handler: host && host.getWebButtonHandler
                                   ? host.getWebButtonHandler(currentButtonIndex) : null
    readonly property var uiHelper: host && host.getWebButtonUiHelper
                                    ? host.getWebButtonUiHelper(currentButtonIndex) : null
    readonly property var groups: handler ? handler.model : null
    readonly property string confUrl: handler ? handler.configUrl : ""
    readonly property bool direct: !!handler && handler.direct
    // The page shows instead of the links: the configured one, or a link the
    // user opened inside.
    property bool showWebView: false
    property bool openedFromList: false
    readonly property alias list: list
    readonly property var webView: webViewLoader.item

    objectName: "webButtonView"

    function applyConfiguration() {
        openedFromList = false;
        showWebView = direct && !!handler && handler.targetMain && !!uiHelper
                && uiHelper.delegatesLocallyAllowed(confUrl) && !uiHelper.isNimbra(confUrl);
        if (direct && uiHelper)
            uiHelper.handleLink();
    }

    function showLinks() {
        showWebView = false;
        openedFromList = false;
        list.forceActiveFocus();
    }

    function reload() {
        if (uiHelper && uiHelper.isLoginTokenRequired(uiHelper.unresolvedUrl))
            uiHelper.handleLink(uiHelper.unresolvedUrl, true);
        else if (webView)
            webView.reload();
    }

    Component.onCompleted: applyConfiguration()
    onCurrentButtonIndexChanged: applyConfiguration()
    onConfUrlChanged: applyConfiguration()
    onShowWebViewChanged: {
        if (showWebView && portal)
            portal.requireWebContent();
    }

    Rectangle {
        anchors.fill: parent
        color: Style.colors.contentBackground
    }

    Rectangle {
        id: title
        width: parent.width
        height: 44
        color: Style.colors.contentBackground

        TextButton {
            id: back
            objectName: "webButtonBack"
            anchors.left: parent.left
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            visible: view.showWebView && view.openedFromList
            label: "\u2039"
            Accessible.name: qsTr("Back to Web Links") + Style.languageChange
            onClicked: view.showLinks()
        }

        Text {
            objectName: "webButtonTitle"
            textFormat: Text.PlainText
            anchors.left: back.visible ? back.right : parent.left
            anchors.leftMargin: back.visible ? 8 : 16
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            text: view.handler && view.handler.tooltip ? view.handler.tooltip : qsTr("Web Links")
            elide: Text.ElideRight
            font.family: Style.fontFamily
            font.pixelSize: 16
            font.weight: Font.Medium
            color: Style.colors.primaryContentText
            renderType: Style.renderType
        }

        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: Style.colors.separators
        }
    }

    WebListView {
        id: list
        anchors.top: title.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: view.networkAvailable && !view.showWebView
        model: view.groups
        uiHelper: view.uiHelper
        onLinkClicked: {
            if (targetMain) {
                view.openedFromList = true;
                view.showWebView = true;
            }
        }
    }

    // The web view comes with the web-content library, loaded on first use.
    Loader {
        id: webViewLoader
        objectName: "webButtonWebView"
        anchors.top: title.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        active: view.showWebView && !!view.portal && view.portal.webContentLoaded
        visible: active && view.networkAvailable
        source: active ? "qrc:/windows/MainWindow/WebEngineView/WebEngineViewBase.qml" : ""
        onLoaded: {
            item.url = Qt.binding(function () {
                return webViewLoader.visible && view.uiHelper ? view.uiHelper.url : "";
            });
            item.reloadClicked = view.reload;
            item.webCachePath = view.host && view.host.webCachePath ? view.host.webCachePath : "";
        }
    }

    Item {
        objectName: "webLinksOffline"
        anchors.top: title.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: !view.networkAvailable

        Column {
            anchors.centerIn: parent
            width: parent.width - 32
            spacing: 12

            Image {
                anchors.horizontalCenter: parent.horizontalCenter
                source: "qrc:/png_input_images/windows/Notifications/weblinks_normal.png"
            }

            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                textFormat: Text.PlainText
                text: qsTr("Web links cannot be accessed while offline.") + Style.languageChange
                font.family: Style.fontFamily
                font.pixelSize: 12
                color: Style.colors.secondaryContentText
                renderType: Style.renderType
            }
        }
    }
}
