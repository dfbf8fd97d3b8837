import QtQuick 2.15
import Tarvent.Styles 2.0

// Horizontal overlay scroll bar of a flickable.
Item {
    id: scrollBar

    property Flickable flickableArea: null
    property bool visibilityOverride: false
    property color sliderColor: Style.colors.scrollBar

    readonly property real ratio: flickableArea ? flickableArea.visibleArea.widthRatio : 1
    readonly property real sliderWidth: Math.max(30, ratio * width)
    readonly property real contentWidth: flickableArea ? flickableArea.contentWidth : 0
    readonly property bool active: mouseArea.containsMouse || mouseArea.pressed
                                   || (!!flickableArea && flickableArea.moving)

    signal scrollEnded

    height: 11
    clip: true
    visible: !!flickableArea && (ratio < 1 || visibilityOverride)

    Rectangle {
        id: slider
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 5
        height: scrollBar.height - 5
        width: scrollBar.sliderWidth
        radius: 3
        color: scrollBar.sliderColor
        opacity: scrollBar.active ? 0.7 : 0

        Binding on x {
            when: !sliderDrag.drag.active && !!scrollBar.flickableArea
            value: scrollBar.contentWidth > scrollBar.width
                   ? scrollBar.flickableArea.contentX / (scrollBar.contentWidth - scrollBar.width)
                     * (scrollBar.width - scrollBar.sliderWidth) : 0
        }
    }

    MouseArea {
        id: mouseArea
        anchors.fill: parent
        hoverEnabled: true
    }

    MouseArea {
        id: sliderDrag
        anchors.fill: slider
        drag.target: slider
        drag.axis: Drag.XAxis
        drag.minimumX: 0
        drag.maximumX: scrollBar.width - scrollBar.sliderWidth
        onPositionChanged: {
            if (!drag.active)
                return;
            scrollBar.flickableArea.contentX = slider.x / (scrollBar.width - scrollBar.sliderWidth)
                    * (scrollBar.contentWidth - scrollBar.width);
            scrollBar.scrollEnded();
        }
    }
}
