import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Controls 2.0
import Tarvent.Styles 2.0

// The window of one communication on its own: the window's menu bar, a
// header with the communication's tab, and the communication's view below.
Window {
    id: root

    readonly property string tabSource: "qrc:/windows/MainWindow/TabbedCommunications/CommunicationTab.qml"
    readonly property string sessionSource: "qrc:/windows/CommunicationsWindow/CommunicationUi.qml"
    readonly property string creationSource: "qrc:/windows/MainWindow/CreationUi/CreationUi.qml"
    readonly property var uiData: typeof commsSessionUiData !== "undefined" ? commsSessionUiData
                                                                             : null
    readonly property var creationData: typeof creationUiData !== "undefined" ? creationUiData
                                                                                : null
    readonly property bool liveMeeting: AppInfo.isLiveMeetingVariant

    objectName: "communicationsWindowRoot"
    implicitWidth: 603
    implicitHeight: 568
    menuModel: uiData && uiData.menuBarHandler ? uiData.menuBarHandler.menuModel : null
    windowContext: uiData && uiData.menuBarHandler ? uiData.menuBarHandler.windowContext : 0

    Component.onCompleted: {
        if (!uiData && !creationData)
            console.log(Logger.encode(Logger.EError,
                                      "No commsSessionUiData or creationUiData available"));
    }

    ControlStyles {
        id: styles
    }

    Rectangle {
        anchors.fill: parent
        color: styles.getColor("ContentBackground")
    }

    Item {
        id: header
        objectName: "communicationsWindowHeader"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: visible ? 36 : 0
        visible: !rootWindow.isFullscreen && !root.liveMeeting

        Loader {
            id: tab
            objectName: "communicationsWindowTab"
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.bottom: separator.top
            width: parent.width
            source: QmlHelper.checkResource(root.tabSource) ? root.tabSource : ""
            onLoaded: {
                item.usedInCommsWindow = true;
                item.visualIndex = -1;
                item.myItemType = root.uiData ? TabbedCommunicationsModel.CommsSessionTab
                                              : TabbedCommunicationsModel.CreationUiTab;
                item.myTabData = root.uiData ? root.uiData : root.creationData;
                item.myCommsTabData = root.uiData;
                item.maxAvailableWidth = Qt.binding(function () { return header.width; });
                item.tabFitsInBar = true;
            }
        }

        Connections {
            target: tab.item
            ignoreUnknownSignals: true
            function onShowTooltip(text) {
                toolTip.showToolTip(text);
            }
            function onHideTooltip() {
                toolTip.hideToolTip();
            }
        }

        // Without the tab item the header names the communication.
        Text {
            objectName: "communicationsWindowTitle"
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            visible: tab.status !== Loader.Ready
            text: root.uiData ? root.uiData.title : ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.family: styles.fontFamily
            font.pixelSize: 13
            font.weight: Font.Medium
            color: styles.getColor("PrimaryContentText")
            renderType: styles.renderType
        }

        Rectangle {
            id: separator
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 1
            color: styles.getColor("Separators")
        }
    }

    Loader {
        id: content
        objectName: "communicationsWindowContent"
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        asynchronous: true
        focus: true
        source: {
            var wanted = root.uiData ? root.sessionSource : root.creationData ? root.creationSource
                                                                              : "";
            return wanted !== "" && QmlHelper.checkResource(wanted) ? wanted : "";
        }
        onLoaded: if (item.setDefaultFocus) item.setDefaultFocus()
    }

    Connections {
        target: content.item
        ignoreUnknownSignals: true
        function onShowTooltip(text) {
            toolTip.showToolTip(text);
        }
        function onHideTooltip() {
            toolTip.hideToolTip();
        }
    }

    // Until the communication's view is there, the window shows the call's state.
    Text {
        objectName: "communicationsWindowCallState"
        anchors.top: header.bottom
        anchors.topMargin: 24
        anchors.horizontalCenter: parent.horizontalCenter
        visible: content.source == ""
        readonly property var call: root.uiData && root.uiData.session ? root.uiData.session.call
                                                                        : null
        text: call && root.uiData.commsSessionUiHelper
              ? root.uiData.commsSessionUiHelper.getCallStateText(call.state) : ""
        textFormat: Text.PlainText
        font.family: styles.fontFamily
        font.pixelSize: 14
        color: styles.getColor("SecondaryContentText")
        renderType: styles.renderType
    }

    ToolTip {
        id: toolTip
        objectName: "communicationsWindowToolTip"
    }

    Connections {
        target: rootWindow
        function onSizeChanged() {
            toolTip.hideToolTip();
        }
    }
}
