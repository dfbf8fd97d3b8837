import QtQuick 2.15
import Tarvent.Controls 2.0
import Tarvent.Styles 2.0

// The tooltip text on a translucent plate; the window takes this item's size.
Item {
    id: root

    width: label.implicitWidth + 10
    height: label.implicitHeight + 4

    ControlStyles {
        id: styles
    }

    Rectangle {
        anchors.fill: parent
        color: styles.getColor("TooltipBackground")
        border.color: "transparent"
        opacity: 0.8
    }

    TextLabel {
        id: label
        objectName: "toolTipText"
        anchors.centerIn: parent
        text: rootView.text
        textFormat: Text.PlainText
        font.family: styles.fontFamily
        font.pixelSize: 11
        color: styles.getColor("TooltipText")
    }
}
