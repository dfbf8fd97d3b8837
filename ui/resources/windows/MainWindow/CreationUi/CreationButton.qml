import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Controls 2.0
import Tarvent.Styles 2.0

// A finishing button of a page of the "New..." tab.
TextButton {
    width: 112
    height: 32
    color: Style.colors.primaryButton
    textColor: Style.colors.primaryText
    opacity: enabled ? 1 : 0.5
}
