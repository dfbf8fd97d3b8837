import QtQuick 2.15
import QtGraphicalEffects 1.15
import Tarvent 2.0
import Tarvent.Styles 2.0

// Bubble with a pointer that fades in when shown and out on request.
Item {
    id: bubble

    default property alias content: contentArea.data
    property bool bubbleConnectorOnTop: true
    property real bubbleConnectorPosition: bubbleConnectorOnTop ? width / 2 : width
    property color bubbleColor: Style.colors.notificationBackground
    property color bubbleBorderColor: Style.colors.notificationOutline
    property int bubbleBorderWidth: 1
    property int contentMargins: 5
    property int bubbleRadius: 4
    readonly property int bubbleConnectorHeight: 8
    property bool bubbleConnectorVisible: true
    readonly property bool fadeOutRunning: fadeOut.running

    signal fadeInDone
    signal fadeOutDone

    function startFadeIn() {
        fadeOut.stop();
        if (opacity === 1) {
            fadeInDone();
            return;
        }
        fadeIn.restart();
    }

    function startFadeOut() {
        fadeIn.stop();
        fadeOut.restart();
    }

    // Stops a fade-out without announcing its end.
    function abortFadeOut() {
        fadeOut.stop();
        opacity = 1;
    }

    opacity: 0
    implicitWidth: contentArea.childrenRect.width + 2 * contentMargins
    implicitHeight: contentArea.childrenRect.height + 2 * contentMargins

    onVisibleChanged: {
        if (visible)
            startFadeIn();
    }
    Component.onCompleted: {
        if (visible)
            startFadeIn();
    }

    NumberAnimation {
        id: fadeIn
        target: bubble
        property: "opacity"
        to: 1
        duration: 400
        onFinished: bubble.fadeInDone()
    }

    NumberAnimation {
        id: fadeOut
        target: bubble
        property: "opacity"
        to: 0
        duration: 500
        onFinished: bubble.fadeOutDone()
    }

    Rectangle {
        width: 10
        height: 10
        visible: bubble.bubbleConnectorVisible
        rotation: bubble.bubbleConnectorOnTop ? 45 : 135
        x: bubble.bubbleConnectorOnTop ? bubble.bubbleConnectorPosition - width / 2
                                       : bubble.width - width / 2
        y: bubble.bubbleConnectorOnTop ? -height / 2 : (bubble.height - height) / 2
        color: bubble.bubbleColor
        border.width: bubble.bubbleBorderWidth
        border.color: bubble.bubbleBorderColor
    }

    DropShadow {
        anchors.fill: body
        visible: !AppInfo.is2dRendererEnabled
        source: body
        horizontalOffset: 0
        verticalOffset: 2
        radius: 10
        samples: 20
        color: "#80000000"
    }

    Rectangle {
        id: body
        anchors.fill: parent
        radius: bubble.bubbleRadius
        color: bubble.bubbleColor
        border.width: bubble.bubbleBorderWidth
        border.color: bubble.bubbleBorderColor
    }

    Item {
        id: contentArea
        anchors.fill: parent
        anchors.margins: bubble.contentMargins
    }
}
