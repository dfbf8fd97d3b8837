import QtQuick 2.15
import Tarvent.Styles 2.0

// Vertical overlay scroll bar of a flickable or list view.
Item {
    id: scrollBar

    property Flickable flickableArea: null
    property bool usedWithListView: true
    property bool visibilityOverride: false
    property int sliderRightMargin: 5
    property color sliderColor: Style.colors.scrollBar

    readonly property real contentHeight: flickableArea ? flickableArea.contentHeight : 0
    readonly property real ratio: contentHeight > 0 ? flickableArea.height / contentHeight : 1
    readonly property real sliderHeight: Math.max(30, ratio * height)
    readonly property bool active: mouseArea.containsMouse || mouseArea.pressed
                                   || (!!flickableArea && flickableArea.moving)

    signal scrollEnded

    function contentYAt(sliderY) {
        return sliderY / (height - sliderHeight) * (contentHeight - height);
    }

    function scrollToClick(clickY) {
        flickableArea.contentY = (clickY / ratio) * (contentHeight - height) / contentHeight;
        scrollEnded();
    }

    function dragTo(sliderY) {
        if (usedWithListView && flickableArea.count !== undefined) {
            var last = flickableArea.count - 1;
            var index = sliderY >= height - sliderHeight - 1 ? last
                                                             : Math.floor(sliderY / height
                                                                          * flickableArea.count);
            flickableArea.positionViewAtIndex(Math.max(0, index), ListView.Beginning);
        } else {
            flickableArea.contentY = contentYAt(sliderY);
        }
        scrollEnded();
    }

    width: 11
    clip: true
    visible: !!flickableArea && (ratio < 1 || visibilityOverride)

    Rectangle {
        id: slider
        anchors.right: parent.right
        anchors.rightMargin: scrollBar.sliderRightMargin
        width: scrollBar.width - scrollBar.sliderRightMargin
        height: scrollBar.sliderHeight
        radius: 3
        color: scrollBar.sliderColor
        opacity: scrollBar.active ? 0.7 : 0

        // A list goes back to its first item once the slider is back at the
        // top, or lost its position, outside a drag.
        onYChanged: {
            if (!sliderDrag.drag.active && scrollBar.usedWithListView && !!scrollBar.flickableArea
                    && scrollBar.flickableArea.count > 0 && !(y > 0))
                scrollBar.flickableArea.positionViewAtIndex(0, ListView.Beginning);
        }

        Binding on y {
            when: !sliderDrag.drag.active && !!scrollBar.flickableArea
            value: scrollBar.contentHeight > scrollBar.height
                   ? scrollBar.flickableArea.contentY / (scrollBar.contentHeight - scrollBar.height)
                     * (scrollBar.height - scrollBar.sliderHeight) : 0
        }

        Behavior on opacity {
            SequentialAnimation {
                PauseAnimation {
                    duration: scrollBar.active ? 0 : 400
                }
                NumberAnimation {
                    duration: 300
                }
            }
        }
    }

    MouseArea {
        id: mouseArea
        anchors.fill: parent
        hoverEnabled: true
        onClicked: scrollBar.scrollToClick(mouse.y)
    }

    MouseArea {
        id: sliderDrag
        anchors.fill: slider
        drag.target: slider
        drag.axis: Drag.YAxis
        drag.minimumY: 0
        drag.maximumY: scrollBar.height - scrollBar.sliderHeight
        onPositionChanged: {
            if (drag.active)
                scrollBar.dragTo(slider.y);
        }
    }
}
