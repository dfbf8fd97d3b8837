import QtQuick 2.15
import Tarvent.Styles 2.0

// The day heading of a run of conversation rows: the date between two lines.
Item {
    id: heading
    objectName: "chatDaySection"
    height: section === "" ? 0 : 30
    visible: section !== ""

    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        x: 14
        width: parent.width - 28
        height: 1
        color: Style.colors.separators
    }

    Rectangle {
        anchors.centerIn: parent
        width: label.implicitWidth + 16
        height: label.implicitHeight + 4
        color: Style.colors.contentBackground

        Text {
            id: label
            anchors.centerIn: parent
            text: section
            textFormat: Text.PlainText
            font.family: Style.fontFamily
            font.pixelSize: 11
            font.bold: true
            color: Style.colors.secondaryContentText
            renderType: Style.renderType
        }
    }
}
