import QtQuick 2.15
import Tarvent.Styles 2.0

// The handle of a transient scroll bar: a rounded bar 4 px thick whose
// thickness changes are animated.
Item {
    id: handle

    property int handleSize: 10
    property bool horizontal: false

    implicitWidth: handleSize
    implicitHeight: handleSize

    Rectangle {
        readonly property int thickness: 4

        anchors.centerIn: parent
        width: handle.horizontal ? parent.width - 4 : thickness
        height: handle.horizontal ? thickness : parent.height - 4
        radius: 3
        opacity: 0.7
        color: Style.colors.scrollBar

        Behavior on width {
            enabled: !handle.horizontal
            NumberAnimation {
                duration: 100
            }
        }
        Behavior on height {
            enabled: handle.horizontal
            NumberAnimation {
                duration: 100
            }
        }
    }
}
