import QtQuick 2.15
import Tarvent.Controls 2.0
import Tarvent.Styles 2.0

// In full screen, a chat icon with the unread count shows for 3 s when the
// count changes while the chat is not the large medium.
Item {
    id: indicator
    objectName: "missedChatIndicator"

    property int count: 0
    property bool armed: false

    width: 64
    height: 64
    visible: false
    opacity: visible ? 1 : 0

    Behavior on opacity {
        NumberAnimation { duration: 150 }
    }

    onCountChanged: {
        if (!armed || count <= 0)
            return;
        visible = true;
        hideTimer.restart();
    }
    onArmedChanged: if (!armed) visible = false

    Image {
        anchors.fill: parent
        source: Style.brandedImage("windows/MainWindow/chat_normal.png")
        fillMode: Image.PreserveAspectFit
    }

    Badge {
        anchors.top: parent.top
        anchors.right: parent.right
        badgeText: indicator.count > 9 ? "9+" : String(indicator.count)
    }

    Timer {
        id: hideTimer
        interval: 3000
        running: false
        onTriggered: indicator.visible = false
    }
}
