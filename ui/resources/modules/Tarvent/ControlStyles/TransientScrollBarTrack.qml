import QtQuick 2.15
import QtQml 2.15
import Tarvent.Styles 2.0

// The track of a transient scroll bar: it shows once hovered and stays while
// the bar is visible.
Rectangle {
    property bool hovered: false
    property bool hoveredOnce: false

    implicitWidth: 9
    implicitHeight: 9
    opacity: 0.5
    color: Style.colors.separators
    visible: hoveredOnce

    Binding on hoveredOnce {
        when: hovered
        value: true
        restoreMode: Binding.RestoreNone
    }
}
