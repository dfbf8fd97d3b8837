import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Controls 2.0
import Tarvent.Styles 2.0

// The media of a communication side by side under its large view: chat,
// shared screen, the remote video and the own video. Choosing one shows it
// large (the session's commsUIState); the selected one is marked. In full
// screen the bar fades out unless the full-screen controls show.
Item {
    id: bar
    objectName: "mediaThumbnailBar"

    property var uiData: typeof commsSessionUiData !== "undefined" ? commsSessionUiData : null
    property bool chatVisible: false
    property bool shareVisible: false
    property bool remoteVideoAvailable: false
    property bool remoteVideoVisible: false
    property bool localVideoVisible: false
    property int missedChatCount: 0
    property bool fullScreen: false
    property bool fullScreenControlsShown: false

    property alias chatThumbnail: chat
    property alias shareThumbnail: share
    property alias remoteVideoThumbnail: remoteVideo
    property alias localVideoThumbnail: localVideo

    readonly property var session: uiData ? uiData.session : null
    readonly property int state: uiData ? uiData.commsUIState : CommsUIDefs.CommsNone
    readonly property string remoteVideoText: {
        if (AppInfo.isLiveMeetingVariant)
            return qsTr("Meeting Video");
        if (session && session.isGroup && session.isSessionOwner)
            return session.isMyRoom ? qsTr("My Room") : qsTr("Group");
        return uiData ? QmlHelper.peerText(uiData.title) : "";
    }

    signal mediaThumbnailFocused

    function show(state) {
        if (uiData)
            uiData.commsUIState = state;
    }

    // From the selected medium to the next (or previous) one that shows.
    function selectMediaThumbnail(selectNext) {
        var items = [chat, share, remoteVideo, localVideo];
        var current = -1;
        for (var i = 0; i < items.length; ++i) {
            if (items[i].activeIndicatorVisible)
                current = i;
        }
        for (var step = 1; step < items.length; ++step) {
            var index = (current + (selectNext ? step : -step) + items.length * 2) % items.length;
            if (items[index].visible && items[index].opacity > 0) {
                items[index].select();
                items[index].forceActiveFocus(Qt.TabFocusReason);
                return;
            }
        }
    }

    opacity: fullScreen && !fullScreenControlsShown ? 0 : 1
    visible: opacity > 0

    Behavior on opacity {
        NumberAnimation { duration: 250 }
    }

    Rectangle {
        anchors.fill: parent
        color: "black"
        opacity: bar.fullScreen ? 0.6 : 0
    }

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 8

        MediaThumbnail {
            id: chat
            objectName: "chatThumbnail"
            visible: bar.chatVisible
            text: qsTr("Chat") + Style.languageChange
            imageSource: Style.brandedImage("windows/CommunicationsWindow/MediaThumbnails/chat_normal.png")
            badgeCount: bar.missedChatCount
            activeIndicatorVisible: bar.state === CommsUIDefs.CommsChat
            onSelect: bar.show(CommsUIDefs.CommsChat)
            onActiveFocusChanged: if (activeFocus) bar.mediaThumbnailFocused()
        }

        MediaThumbnail {
            id: share
            objectName: "shareThumbnail"
            visible: bar.shareVisible
            text: qsTr("Shared Screen") + Style.languageChange
            imageSource: Style.brandedImage("windows/CommunicationsWindow/MediaThumbnails/share_normal.png")
            activeIndicatorVisible: bar.state === CommsUIDefs.CommsShare
            onSelect: bar.show(CommsUIDefs.CommsShare)
            onActiveFocusChanged: if (activeFocus) bar.mediaThumbnailFocused()
        }

        MediaThumbnail {
            id: remoteVideo
            objectName: "remoteVideoThumbnail"
            visible: bar.remoteVideoAvailable && bar.remoteVideoVisible
            text: bar.remoteVideoText + Style.languageChange
            Accessible.name: qsTr("Video - %1%2").arg(bar.remoteVideoText)
                             .arg(activeIndicatorVisible ? qsTr(" - selected") : "")
            imageSource: Style.brandedImage("windows/CommunicationsWindow/MediaThumbnails/video_normal.png")
            activeIndicatorVisible: bar.state === CommsUIDefs.CommsRemoteVideo
            onSelect: bar.show(CommsUIDefs.CommsRemoteVideo)
            onActiveFocusChanged: if (activeFocus) bar.mediaThumbnailFocused()
        }

        MediaThumbnail {
            id: localVideo
            objectName: "localVideoThumbnail"
            visible: bar.localVideoVisible
            text: qsTr("My Video") + Style.languageChange
            imageSource: Style.brandedImage("windows/CommunicationsWindow/MediaThumbnails/my_video_normal.png")
            activeIndicatorVisible: bar.state === CommsUIDefs.CommsLocalVideo
            onSelect: bar.show(CommsUIDefs.CommsLocalVideo)
            onActiveFocusChanged: if (activeFocus) bar.mediaThumbnailFocused()
        }
    }
}
