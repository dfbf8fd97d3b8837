import QtQuick 2.15
import "../Menu"

// Menu bound to one item of the window's menu model.
ControlsMenu {
    id: menu

    property var item: null
    property var window: null
    property var parentMenu: null

    readonly property int windowContext: window ? window.windowContext : 0

    title: item ? item.text : ""
    enabled: !!item && !!item.enabled
    visible: !!item && !!item.visible && (item.visibilityContext & windowContext) !== 0
}
