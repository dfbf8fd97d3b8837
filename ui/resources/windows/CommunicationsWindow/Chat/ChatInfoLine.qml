import QtQuick 2.15
import Tarvent.Styles 2.0

// A centred information line of the conversation (who joined, shares, file
// notices), with "Read more..." below when the line offers it.
Item {
    id: row
    objectName: "chatInfoRow"

    readonly property alias textItem: body
    readonly property string rowSender: ""
    readonly property var rowTimestamp: model.timestamp
    readonly property bool showReadMore: model.showReadMoreLink === true

    signal readMoreClicked

    implicitHeight: column.height + 12

    // A click on "Read more..." is the row's own; others go to the text.
    function clickAt(x, y) {
        var p = mapToItem(readMore, x, y);
        if (readMore.visible && readMore.contains(Qt.point(p.x, p.y))) {
            readMoreClicked();
            return true;
        }
        return false;
    }

    Column {
        id: column
        y: 6
        width: Math.min(parent.width - 48, Math.max(body.implicitWidth, readMore.implicitWidth))
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 2

        TextEdit {
            id: body
            objectName: "chatInfoText"
            width: parent.width
            readOnly: true
            selectByMouse: false
            persistentSelection: true
            activeFocusOnPress: false
            textFormat: TextEdit.RichText
            wrapMode: TextEdit.Wrap
            horizontalAlignment: TextEdit.AlignHCenter
            text: model.display !== undefined ? String(model.display) : ""
            font.family: Style.fontFamily
            font.pixelSize: 11
            color: Style.colors.secondaryContentText
            selectionColor: Style.colors.highlightBackground
            selectedTextColor: Style.colors.highlightText
            renderType: Style.renderType
        }

        Text {
            id: readMore
            objectName: "chatReadMore"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: row.showReadMore
            height: visible ? implicitHeight : 0
            text: qsTr("Read more...") + Style.languageChange
            textFormat: Text.PlainText
            font.family: Style.fontFamily
            font.pixelSize: 11
            font.underline: true
            color: Style.colors.accentText
            renderType: Style.renderType
        }
    }
}
