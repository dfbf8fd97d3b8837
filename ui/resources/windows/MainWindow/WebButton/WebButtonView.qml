import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Controls 2.0
import Tarvent.Styles 2.0
import ".."

// The links of one web button, in their groups; a click opens a link
// through the button's helper. Offline the links cannot be reached.
FocusScope {
    id: view

    property var host: null
    property int currentButtonIndex: 0
    property bool networkAvailable: true
    readonly property var handler: host && host.getWebButtonHandler
                                   ? host.getWebButtonHandler(currentButtonIndex) : null
    readonly property var uiHelper: host && host.getWebButtonUiHelper
                                    ? host.getWebButtonUiHelper(currentButtonIndex) : null
    readonly property var groups: handler ? handler.model : null
    readonly property alias list: list

    objectName: "webButtonView"

    ControlStyles {
        id: styles
    }

    Rectangle {
        anchors.fill: parent
        color: styles.getColor("ContentBackground")
    }

    Rectangle {
        id: title
        width: parent.width
        height: 44
        color: styles.getColor("ContentBackground")

        Text {
            objectName: "webButtonTitle"
            textFormat: Text.PlainText
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            text: view.handler && view.handler.tooltip ? view.handler.tooltip : qsTr("Web Links")
            elide: Text.ElideRight
            font.family: styles.fontFamily
            font.pixelSize: 16
            font.weight: Font.Medium
            color: styles.getColor("PrimaryContentText")
            renderType: styles.renderType
        }

        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: styles.getColor("Separators")
        }
    }

    ListView {
        id: list
        objectName: "webLinks"
        anchors.top: title.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        focus: true
        visible: view.networkAvailable
        model: view.groups
        boundsBehavior: Flickable.StopAtBounds

        delegate: Loader {
            width: ListView.view.width
            readonly property string rowName: model.name !== undefined ? model.name : ""
            readonly property var rowLink: model.link !== undefined ? model.link : null
            sourceComponent: model.type === 0 ? groupRow : linkRow

            Component {
                id: groupRow
                Rectangle {
                    height: 30
                    color: styles.getColor("TertiaryBackground")
                    Text {
                        textFormat: Text.PlainText
                        anchors.left: parent.left
                        anchors.leftMargin: 16
                        anchors.verticalCenter: parent.verticalCenter
                        text: rowName
                        font.family: styles.fontFamily
                        font.pixelSize: 12
                        font.weight: Font.Medium
                        color: styles.getColor("SecondaryContentText")
                        renderType: styles.renderType
                    }
                }
            }

            Component {
                id: linkRow
                Item {
                    objectName: "webLink"
                    height: 50
                    Rectangle {
                        anchors.fill: parent
                        color: styles.getColor("HoverBackground")
                        opacity: linkMouse.containsMouse ? 0.05 : 0
                    }
                    Column {
                        anchors.left: parent.left
                        anchors.leftMargin: 16
                        anchors.right: parent.right
                        anchors.rightMargin: 16
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 2
                        Text {
                            textFormat: Text.PlainText
                            width: parent.width
                            text: rowLink ? rowLink.name : rowName
                            elide: Text.ElideRight
                            font.family: styles.fontFamily
                            font.pixelSize: 14
                            color: styles.getColor("AccentText")
                            renderType: styles.renderType
                        }
                        Text {
                            textFormat: Text.PlainText
                            width: parent.width
                            visible: text !== ""
                            text: rowLink ? rowLink.description : ""
                            elide: Text.ElideRight
                            font.family: styles.fontFamily
                            font.pixelSize: 11
                            color: styles.getColor("SecondaryContentText")
                            renderType: styles.renderType
                        }
                    }
                    MouseArea {
                        id: linkMouse
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onClicked: {
                            if (view.uiHelper && rowLink)
                                view.uiHelper.handleLink(rowLink);
                        }
                    }
                }
            }
        }
    }

    EmptyListText {
        anchors.fill: list
        visible: !view.networkAvailable
        text: qsTr("Web links cannot be accessed while offline.") + styles.languageChange
    }
}
