import QtQuick 2.15
import Tarvent 2.0

// A video picture kept in its aspect ratio, centred in the area: with
// fillHeight it fits inside the area (bars beside or above it), without it
// the picture covers the area. Nothing is drawn while there is no picture.
Item {
    id: area
    objectName: "videoArea"

    property bool fillHeight: true
    property alias videoItem: video

    readonly property real realRatio: video.videoAspectRatio
    readonly property real videoRatio: realRatio > 0 ? realRatio : 0
    readonly property bool areaIsWider: height > 0 && width / height > videoRatio

    clip: true

    Video {
        id: video
        objectName: "videoItem"
        anchors.centerIn: parent
        visible: area.videoRatio > 0
        width: area.videoRatio <= 0 ? 0
               : (area.areaIsWider === area.fillHeight ? area.height * area.videoRatio
                                                        : area.width)
        height: area.videoRatio <= 0 ? 0
                : (area.areaIsWider === area.fillHeight ? area.height
                                                         : area.width / area.videoRatio)
    }
}
