import QtQuick 2.15
import Tarvent.Styles 2.0

// The day heading of a run of conversation rows: the date between two lines.
Item {
    id: heading
    objectName: "chatDaySection"
    height: section === "" ? 0 : 30
    visible: section !== ""

    ControlStyles {
        id: styles
    }

    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        x: 14
        width: parent.width - 28
        height: 1
        color: styles.getColor("Separators")
    }

    Rectangle {
        anchors.centerIn: parent
        width: label.implicitWidth + 16
        height: label.implicitHeight + 4
        color: styles.getColor("ContentBackground")

        Text {
            id: label
            anchors.centerIn: parent
            text: section
            textFormat: Text.PlainText
            font.family: styles.fontFamily
            font.pixelSize: 11
            font.bold: true
            color: styles.getColor("SecondaryContentText")
            renderType: styles.renderType
        }
    }
}
