import QtQuick 2.15
import Tarvent.Styles 2.0

// The centred text an empty list shows in place of its rows.
Item {
    id: empty

    property alias text: label.text

    Text {
        id: label
        objectName: "emptyListText"
        anchors.top: parent.top
        anchors.topMargin: 40
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 24
        anchors.rightMargin: 24
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        textFormat: Text.PlainText
        font.family: Style.fontFamily
        font.pixelSize: 13
        lineHeight: 1.2
        color: Style.colors.secondaryContentText
        renderType: Style.renderType
    }
}
