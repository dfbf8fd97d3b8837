import QtQuick 2.15

// The chat-history button with the count of unread messages.
ViewButton {
    property var menuHandler: null
    property var badgeHandler: null
    readonly property int unread: badgeHandler ? badgeHandler.missedChatCount : 0

    badgeCount: unread
    Accessible.name: unread > 0
                     ? description + ", " + qsTr("%1 %2").arg(unread).arg(
                           unread === 1 ? qsTr("new unread message") : qsTr("new unread messages"))
                     : description
    onRightClicked: {
        if (menuHandler)
            menuHandler.showChatHistoryMenu();
    }
}
