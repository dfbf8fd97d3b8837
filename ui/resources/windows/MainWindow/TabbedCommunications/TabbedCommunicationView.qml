import QtQuick 2.15
import Tarvent.Styles 2.0

// The main window's communication tabs in a first form: one row per tab
// (icon and title; a click makes it current) over the current tab's title
// and its call's state. Titles come from peers: shown as plain text.
Item {
    id: view
    objectName: "tabbedCommunicationView"

    readonly property var host: typeof rootWindow !== "undefined" ? rootWindow : null
    readonly property var tabs: host ? host.tabbedCommunicationsModel : null
    readonly property var helper: host ? host.commsSessionUiHelper : null
    // The tab data of the current tab; null without tabs.
    property var currentTab: null
    readonly property var currentUiData: currentTab && currentTab.session !== undefined
                                         ? currentTab : null
    readonly property var currentCall: currentUiData && currentUiData.session
                                       ? currentUiData.session.call : null

    ControlStyles {
        id: styles
    }

    Rectangle {
        anchors.fill: parent
        color: styles.getColor("ContentBackground")
    }

    ListView {
        id: tabRows
        objectName: "communicationTabs"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: Math.min(contentHeight, parent.height / 2)
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: view.tabs

        delegate: Rectangle {
            id: row
            objectName: "communicationTab"
            readonly property var tab: model.tabData
            readonly property bool current: !!tab && tab.isActiveTab
            readonly property string title: tab ? tab.title : ""
            width: ListView.view.width
            height: 36
            color: current ? styles.getColor("Separators") : "transparent"

            onCurrentChanged: if (current) view.currentTab = tab
            Component.onCompleted: if (current) view.currentTab = tab

            Image {
                id: icon
                anchors.left: parent.left
                anchors.leftMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                width: 16
                height: 16
                fillMode: Image.PreserveAspectFit
                source: row.tab && row.tab.iconPath ? row.tab.iconPath : ""
                visible: source != ""
            }

            Text {
                objectName: "communicationTabTitle"
                anchors.left: icon.right
                anchors.leftMargin: 8
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                text: row.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.family: styles.fontFamily
                font.pixelSize: 13
                color: styles.getColor("PrimaryContentText")
                renderType: styles.renderType
            }

            MouseArea {
                anchors.fill: parent
                onClicked: view.tabs.setCurrentIndex(index)
            }
        }
    }

    Rectangle {
        id: separator
        anchors.top: tabRows.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        height: 1
        color: styles.getColor("Separators")
    }

    Column {
        anchors.top: separator.bottom
        anchors.topMargin: 24
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 24
        spacing: 8

        Text {
            objectName: "currentCommunicationTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: view.currentTab ? view.currentTab.title : ""
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.family: styles.fontFamily
            font.pixelSize: 20
            color: styles.getColor("PrimaryContentText")
            renderType: styles.renderType
        }

        Text {
            objectName: "currentCallState"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: view.currentCall && view.helper ? view.helper.getCallStateText(view.currentCall.state)
                                                  : ""
            textFormat: Text.PlainText
            font.family: styles.fontFamily
            font.pixelSize: 14
            color: styles.getColor("SecondaryContentText")
            renderType: styles.renderType
        }
    }
}
