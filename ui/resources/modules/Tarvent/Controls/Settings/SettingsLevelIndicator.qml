import QtQuick 2.15
import Tarvent.Styles 2.0

// A settings item shown as a level meter: segments filled in proportion to
// the level on a scale of 0 to 32768.
Item {
    id: control

    property var modelData: null
    readonly property int settingsTextId: modelData.textId
    readonly property real maximumLevel: 32768
    readonly property int segmentWidth: 3
    readonly property int segmentSpacing: 5
    readonly property int segmentCount: Math.max(0, Math.floor((bar.width + segmentSpacing)
                                                               / (segmentWidth + segmentSpacing)))
    readonly property int filledCount: Math.round(segmentCount
                                                  * Math.min(modelData.level, maximumLevel)
                                                  / maximumLevel)

    implicitHeight: Math.max(label.implicitHeight, 8)
    height: implicitHeight
    enabled: modelData.enabled
    opacity: enabled ? 1 : 0.3

    Text {
        id: label
        width: control.width / 2 - 5
        anchors.verticalCenter: parent.verticalCenter
        text: control.modelData.description
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        renderType: Style.renderType
        font.family: Style.fontFamily
        font.pixelSize: 11
        color: Style.colors.primaryContentText
    }

    Row {
        id: bar
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: control.width / 2
        spacing: control.segmentSpacing

        Repeater {
            model: control.segmentCount

            Rectangle {
                width: control.segmentWidth
                height: 8
                radius: 2
                color: index < control.filledCount ? Style.colors.primaryContentText
                                                   : Style.colors.separators
            }
        }
    }
}
