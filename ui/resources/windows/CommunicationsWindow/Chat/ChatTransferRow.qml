import QtQuick 2.15
import Tarvent.Styles 2.0

// A file transfer of the conversation: the file's name, its size and the
// transfer's state, with "Open" and "Show in folder" once the file is here.
Item {
    id: row
    objectName: "chatTransferRow"

    readonly property bool outgoing: model.direction === 0
    readonly property string fileName: model.fileName !== undefined ? String(model.fileName)
                                                                     : String(model.display || "")
    readonly property string filePath: model.filePath !== undefined ? String(model.filePath) : ""
    readonly property string stateText: model.stateText !== undefined ? String(model.stateText) : ""
    readonly property bool fileReady: filePath !== ""
    readonly property var textItem: null
    readonly property string rowSender: model.sender !== undefined ? String(model.sender) : ""
    readonly property var rowTimestamp: model.timestamp

    signal openFile(string path)
    signal showInFolder(string path)

    implicitHeight: card.height + 10

    function sizeText(bytes) {
        if (bytes === undefined || bytes < 0)
            return "";
        if (bytes < 1024)
            return qsTr("%1 bytes").arg(bytes);
        if (bytes < 1024 * 1024)
            return qsTr("%1 KB").arg((bytes / 1024).toFixed(1));
        return qsTr("%1 MB").arg((bytes / (1024 * 1024)).toFixed(1));
    }

    function clickAt(x, y) {
        var buttons = [[openLink, function () { row.openFile(row.filePath); }],
                       [folderLink, function () { row.showInFolder(row.filePath); }]];
        for (var i = 0; i < buttons.length; ++i) {
            var link = buttons[i][0];
            var p = mapToItem(link, x, y);
            if (link.visible && link.contains(Qt.point(p.x, p.y))) {
                buttons[i][1]();
                return true;
            }
        }
        return false;
    }

    Rectangle {
        id: card
        anchors.right: row.outgoing ? parent.right : undefined
        anchors.rightMargin: 14
        x: row.outgoing ? 0 : 52
        width: Math.min(320, row.width - 66)
        height: 58
        radius: 8
        color: Style.colors.contentBackground
        border.color: Style.colors.separators

        Image {
            id: icon
            x: 10
            anchors.verticalCenter: parent.verticalCenter
            source: "qrc:/png_input_images/windows/CommunicationsWindow/Chat/file_icon.png"
            sourceSize.width: 28
            sourceSize.height: 28
        }

        Column {
            anchors.left: icon.right
            anchors.leftMargin: 10
            anchors.right: parent.right
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2

            Text {
                objectName: "chatTransferName"
                width: parent.width
                text: row.fileName
                textFormat: Text.PlainText
                elide: Text.ElideMiddle
                font.family: Style.fontFamily
                font.pixelSize: 12
                font.bold: true
                color: Style.colors.primaryContentText
                renderType: Style.renderType
            }

            Text {
                objectName: "chatTransferState"
                width: parent.width
                text: [row.sizeText(model.fileSize), row.stateText].filter(function (part) {
                    return part !== "";
                }).join(" \u00b7 ")
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.family: Style.fontFamily
                font.pixelSize: 11
                color: Style.colors.secondaryContentText
                renderType: Style.renderType
            }

            Row {
                spacing: 12
                visible: row.fileReady

                Text {
                    id: openLink
                    text: qsTr("Open") + Style.languageChange
                    textFormat: Text.PlainText
                    font.family: Style.fontFamily
                    font.pixelSize: 11
                    font.underline: true
                    color: Style.colors.accentText
                    renderType: Style.renderType
                }

                Text {
                    id: folderLink
                    text: qsTr("Show in folder") + Style.languageChange
                    textFormat: Text.PlainText
                    font.family: Style.fontFamily
                    font.pixelSize: 11
                    font.underline: true
                    color: Style.colors.accentText
                    renderType: Style.renderType
                }
            }
        }
    }
}
