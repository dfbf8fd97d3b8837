import QtQuick 2.15
import Tarvent.Controls 2.0
import Tarvent.Styles 2.0

// The tooltip text on a translucent plate; the window takes this item's size.
// A long text wraps at maximumTextWidth, so that the tooltip fits beside the
// cursor instead of running off the screen.
Item {
    id: root

    readonly property int maximumTextWidth: 400

    width: label.width + 10
    height: label.height + 4

    Rectangle {
        anchors.fill: parent
        color: Style.colors.tooltipBackground
        border.color: "transparent"
        opacity: 0.8
    }

    TextLabel {
        id: label
        objectName: "toolTipText"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, root.maximumTextWidth)
        text: rootView.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.family: Style.fontFamily
        font.pixelSize: 11
        color: Style.colors.tooltipText
    }
}
