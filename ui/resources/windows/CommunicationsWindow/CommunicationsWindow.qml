import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Controls 2.0
import Tarvent.Styles 2.0
import "../MainWindow/TabbedCommunications"

// The window of one communication on its own: the window's menu bar, a
// header with the communication's tab, and the communication's view below.
Window {
    id: root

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

    Rectangle {
        anchors.fill: parent
        color: Style.colors.contentBackground
    }

    Item {
        id: header
        objectName: "communicationsWindowHeader"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: visible ? 36 : 0
        visible: !rootWindow.isFullscreen && !root.liveMeeting

        CommunicationTab {
            id: tab
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.bottom: separator.top
            width: parent.width
            usedInCommsWindow: true
            visualIndex: -1
            maxAvailableWidth: header.width
            onShowTooltip: toolTip.showToolTip(text)
            onHideTooltip: toolTip.hideToolTip()
        }

        Rectangle {
            id: separator
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 1
            color: Style.colors.separators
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
        source: root.uiData ? root.sessionSource : root.creationData ? root.creationSource : ""
        onLoaded: item.setDefaultFocus()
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
