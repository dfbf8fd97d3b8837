import QtQuick 2.15
import Tarvent.Styles 2.0

// Bubble showing a short text that hides itself after a while.
NotificationBubble {
    id: bubble

    property string label
    readonly property int textTimeout: 3200

    contentMargins: 8
    width: Math.min(450, message.implicitWidth + 2 * contentMargins)
    height: message.height + 2 * contentMargins

    onFadeInDone: hideTimer.restart()
    onLabelChanged: {
        if (fadeOutRunning)
            startFadeIn();
        else if (hideTimer.running)
            hideTimer.restart();
    }

    Timer {
        id: hideTimer
        interval: bubble.textTimeout
        onTriggered: bubble.startFadeOut()
    }

    Text {
        id: message
        width: Math.min(implicitWidth, 450 - 2 * bubble.contentMargins)
        text: bubble.label
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        renderType: Style.renderType
        font.family: Style.fontFamily
        font.pixelSize: 14
        color: Style.colors.notificationText
    }
}
