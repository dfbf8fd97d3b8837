import QtQuick 2.15
import Tarvent.Styles 2.0
import "views.js" as Views

// The red count at the top left of a left-pane button; hidden at 0.
Rectangle {
    id: badge

    property int count: 0
    readonly property string text: Views.badgeText(count)

    objectName: "countBadge"
    visible: text !== ""
    width: Math.max(14, label.implicitWidth + 6)
    height: 14
    radius: 7
    color: Style.colors.badgeBackground

    Text {
        id: label
        textFormat: Text.PlainText
        anchors.centerIn: parent
        text: badge.text
        font.family: Style.fontFamily
        font.pixelSize: 9
        font.bold: true
        color: Style.colors.badgeText
        renderType: Style.renderType
    }
}
