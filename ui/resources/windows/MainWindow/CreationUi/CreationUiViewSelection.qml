import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Styles 2.0

// The mode row of the "New..." tab: one image button per offered mode; the
// chosen one is shown active and marked below by a small diamond.
Item {
    id: selection
    objectName: "creationUiViewSelection"

    property var modes: null

    signal showTooltip(string text)
    signal hideTooltip

    height: 52
    onVisibleChanged: if (!visible) hideTooltip()
    Component.onDestruction: hideTooltip()

    Row {
        anchors.centerIn: parent
        spacing: 16

        Repeater {
            model: selection.modes

            Item {
                id: modeButton
                objectName: "creationModeButton" + model.display
                readonly property bool active: selection.modes
                                               && selection.modes.selectedMode === model.display
                readonly property string toolTip: model.toolTip
                width: 32
                height: 40
                Accessible.role: Accessible.Button
                Accessible.name: toolTip

                Rectangle {
                    width: 32
                    height: 32
                    radius: 16
                    visible: modeButton.active
                    color: Style.colors.cellSelectedBackground
                }

                // The hover shade, faint as on the other buttons.
                Rectangle {
                    width: 32
                    height: 32
                    radius: 16
                    visible: !modeButton.active && mouse.containsMouse
                    color: Style.colors.hoverBackground
                    opacity: 0.1
                }

                Image {
                    x: 6
                    y: 6
                    width: 20
                    height: 20
                    source: Style.brandedImage(model.decoration + "_normal.png")
                    opacity: modeButton.active || mouse.containsMouse ? 1 : 0.7
                }

                Rectangle {
                    objectName: "selectedModeMarker"
                    visible: modeButton.active
                    width: 6
                    height: 6
                    rotation: 45
                    x: 13
                    y: 35
                    color: Style.colors.primaryButton
                }

                MouseArea {
                    id: mouse
                    anchors.fill: parent
                    hoverEnabled: true
                    onEntered: selection.showTooltip(modeButton.toolTip)
                    onExited: selection.hideTooltip()
                    onClicked: selection.modes.selectedMode = model.display
                }
            }
        }
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Style.colors.separators
    }
}
