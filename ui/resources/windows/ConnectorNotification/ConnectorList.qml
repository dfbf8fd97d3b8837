import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Controls 2.0
import Tarvent.Styles 2.0

// The add-ins that ask to connect, each with Enable and Disable.
Rectangle {
    id: root

    readonly property int listMargin: 2
    readonly property int listRightMargin: 6

    implicitWidth: 640
    implicitHeight: Math.min(1024, Math.max(160, list.contentHeight + 2 * listMargin))

    ListView {
        id: list
        objectName: "addins"
        anchors.fill: parent
        anchors.margins: root.listMargin
        anchors.rightMargin: root.listRightMargin
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: rootWindow.addinsModel
        delegate: Rectangle {
            id: row
            objectName: "addin:" + modelData.name

            property bool expanded: true
            readonly property int detailsIndent: expandButton.x + expandButton.width + 6

            width: list.width
            height: content.height + 6
            color: index % 2 === 0 ? "transparent" : Style.colors.contentBackground

            Column {
                id: content
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.topMargin: 3

                Item {
                    width: parent.width
                    height: 24

                    TextButton {
                        id: expandButton
                        objectName: "expandButton"
                        x: 4
                        width: 14
                        height: 14
                        anchors.verticalCenter: parent.verticalCenter
                        label: row.expanded ? "-" : "+"
                        Accessible.name: modelData.name
                        onClicked: row.expanded = !row.expanded
                    }

                    TextLabel {
                        anchors.left: expandButton.right
                        anchors.leftMargin: 6
                        anchors.right: buttons.left
                        anchors.rightMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        text: modelData.name
                        elide: Text.ElideRight
                        font.pixelSize: 11
                        font.weight: Font.Medium
                        color: Style.colors.primaryContentText
                    }

                    Row {
                        id: buttons
                        anchors.right: parent.right
                        anchors.rightMargin: 4
                        height: parent.height
                        spacing: 8

                        TextButton {
                            objectName: "enableButton"
                            width: 80
                            height: parent.height
                            label: qsTr("Enable") + Style.languageChange
                            Accessible.name: label + "," + modelData.name
                            onClicked: connector.state = ConnectorData.Accepted
                        }

                        TextButton {
                            objectName: "disableButton"
                            width: 80
                            height: parent.height
                            label: qsTr("Disable") + Style.languageChange
                            Accessible.name: label + "," + modelData.name
                            onClicked: connector.state = ConnectorData.Rejected
                        }
                    }
                }

                Repeater {
                    model: row.expanded
                           ? [qsTr("Vendor Name: %1").arg(modelData.vendor),
                              qsTr("Description: %1").arg(modelData.description),
                              qsTr("Version: %1").arg(modelData.version)]
                           : []

                    TextLabel {
                        x: row.detailsIndent
                        width: row.width - x - 8
                        text: modelData + Style.languageChange
                        wrapMode: Text.WordWrap
                        font.pixelSize: 11
                        color: Style.colors.secondaryContentText
                    }
                }
            }
        }
    }

    ScrollBar {
        anchors.top: list.top
        anchors.bottom: list.bottom
        anchors.right: parent.right
        width: 6
        flickableArea: list
    }
}
