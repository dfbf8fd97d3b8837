import QtQuick 2.15
import Tarvent.Styles 2.0

// The 1 x 22 line between groups of the header's buttons.
Item {
    width: 1
    height: 32

    Rectangle {
        anchors.centerIn: parent
        width: 1
        height: 22
        color: Style.colors.separators
    }
}
