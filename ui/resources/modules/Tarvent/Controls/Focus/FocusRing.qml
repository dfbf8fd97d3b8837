import QtQuick 2.15
import Tarvent.Styles 2.0

// The keyboard focus frame drawn around a control.
Rectangle {
    color: "transparent"
    border.width: 2
    border.color: Style.colors.focusRing
}
