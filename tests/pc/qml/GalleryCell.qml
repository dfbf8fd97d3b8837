import QtQuick 2.15

// One control of the gallery with its name above it.
Column {
    property string title
    property color titleColor: "#6a6d70"
    default property alias control: holder.data

    width: 180
    spacing: 4

    Text {
        text: parent.title
        font.pixelSize: 11
        color: parent.titleColor
    }

    Item {
        id: holder
        width: parent.width
        height: childrenRect.height
    }
}
