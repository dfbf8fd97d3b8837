import QtQuick 2.15
import QtQuick.Controls 1.4
import QtQuick.Dialogs 1.3
import QtQuick.Layouts 1.15
import Tarvent 2.0
import Tarvent.Styles 2.0
import "keyTones.js" as KeyTones
import "qrc:/modules/Tarvent/Utils/dragHelper.js" as DragHelper

// One session's user interface, as a tab of the main window or as the content
// of a communications window: the header, the media area (chat, videos, a
// viewed share) with the chat input, the right pane (session info or web
// portal), overlays and a queue of short notices. Which medium is large
// follows the session's commsUIState. Its data is "commsSessionUiData".
FocusScope {
    id: ui
    objectName: "communicationUi"

    readonly property string base: "qrc:/windows/CommunicationsWindow/"
    readonly property var uiData: typeof commsSessionUiData !== "undefined" ? commsSessionUiData
                                                                            : null
    readonly property var host: typeof rootWindow !== "undefined" ? rootWindow : null
    readonly property var session: uiData ? uiData.session : null
    readonly property var helper: uiData ? uiData.commsSessionUiHelper : null
    readonly property var callObject: session ? session.call : null
    readonly property bool liveMeetingVariant: AppInfo.isLiveMeetingVariant

    // For the loader of the tab view.
    readonly property string tabId: uiData ? uiData.id : ""

    // Derived from the session.
    readonly property bool chat: !!session && (session.state & CommunicationSession.Chat) !== 0
                                 && session.chatActive
    readonly property bool call: !!session && (session.state & CommunicationSession.Call) !== 0
    readonly property bool hasJaskCall: !!callObject && (callObject.type === Call.Jask
                                                         || callObject.type === Call.JaskConference)
    readonly property bool videoDeviceFound: !!uiData && !!uiData.deviceWatcher
                                             && uiData.deviceWatcher.deviceFound
    readonly property bool video: !!callObject && isVideoType(callObject.type)
                                  && (videoDeviceFound || liveMeetingVariant)
    readonly property bool notification: !!uiData && (uiData.addParticipantsVisible
                                                      || uiData.callTransferVisible
                                                      || uiData.callParkVisible
                                                      || uiData.callTransferButtonVisible
                                                      || callState === Call.WaitingForUs)
    readonly property bool overlayVisible: notification || callMenuVisible
                                           || (!!uiData && uiData.dialpadVisible) || sessionExpired
    readonly property bool webcollabViewing: !!session && !!session.webcollab
                                             && session.webcollab.state === WebcollabNew.ViewingShare
    readonly property int callState: callObject ? callObject.state : Call.NotInACall
    readonly property bool sessionExpired: liveMeetingVariant && !!session && session.isOwnMyRoom
                                           && !!session.expired
    readonly property bool fullScreen: !!host && host.isFullscreen
    // The height the media bar takes at the bottom while it is there.
    readonly property real thumbnailBarHeight: thumbnails.item ? thumbnails.height : 0
    readonly property bool useGroupMessaging: !!session && !!session.chat && session.chat.isBroadcast
    readonly property var messageSource: uiData && uiData.messageModel
                                         ? uiData.messageModel.sourceModel : null
    readonly property int missedChatCount: messageSource ? messageSource.unreadMessageCount : 0
    readonly property bool shownToUser: !!uiData && (uiData.isActiveTab
                                                     || uiData.uiShowMode === CommsUIDefs.ShownInWindow)

    // Mutable state.
    property bool callMenuVisible: false
    property bool showFullScreenControls: false
    property bool activityOnControls: false
    property bool componentReady: false
    property bool audioNoticeShown: false
    // The remote video drew its first frame: its picture has a shape.
    readonly property bool remoteFirstFrameRendered: !!remoteVideo.item && !!remoteVideo.item.videoItem
                                                     && remoteVideo.item.videoItem.videoAspectRatio > 0

    readonly property var shareViewItem: shareView.item
    readonly property int mediaMinimumWidth: liveMeetingVariant ? 360 : 390
    readonly property int rightPaneMinimumWidth: 212
    readonly property int rightPaneMaximumWidth: 448
    readonly property bool showPlaceholder: !chat && !webcollabViewing
                                            && (liveMeetingVariant
                                                || (!video && !!session && session.isOwnMyRoom
                                                    && participantCount() <= 1))

    signal showTooltip(string text)
    signal hideTooltip

    function isVideoType(type) {
        return type === Call.Video || type === Call.VideoConference
                || type === Call.VideoShareSending || type === Call.VideoShareReceiving;
    }

    function participantCount() {
        return uiData && uiData.groupedParticipants ? uiData.groupedParticipants.count : 0;
    }

    // Binds a property of a loaded sub-view when the view has it.
    function bindIfPresent(target, name, value) {
        if (name in target)
            target[name] = Qt.binding(value);
    }

    // The default medium, by the session's rule.
    function defaultState() {
        return uiData ? uiData.defaultCommsUIState(webcollabViewing, video, remoteFirstFrameRendered,
                                                   chat)
                      : CommsUIDefs.CommsNone;
    }

    function setDefaultState() {
        if (uiData)
            uiData.commsUIState = defaultState();
    }

    function focusChatInput() {
        if (chat && shownToUser && chatInput.item)
            chatInput.item.forceActiveFocus();
    }

    function setDefaultFocus() {
        if (notificationsWidget.item && notificationsWidget.item.visible)
            notificationsWidget.item.forceActiveFocus();
        else if (chatInput.item)
            focusChatInput();
        else if (call)
            mediaArea.forceActiveFocus();
        else if (!overlayVisible && !chat)
            header.forceActiveFocus();
    }

    // Pointer movement, focus on a control or typing: in full screen the
    // controls show and hide again after a while.
    function activityStarted() {
        if (!fullScreen)
            return;
        missedChatIndicator.visible = false;
        showFullScreenControls = true;
        restartHideTimer();
    }

    function restartHideTimer() {
        var busy = activityOnControls || (chatInput.item && chatInput.item.text
                                          && chatInput.item.text.length > 0);
        fullScreenHideTimer.interval = busy ? 8000 : 4000;
        if (ui.visible)
            fullScreenHideTimer.restart();
    }

    // Overlays are centred under the control panel of the header (the
    // full-screen controls in full screen), else under the header's centre.
    function getOverlayX(width) {
        var panel = header.item;
        var x = panel && panel.panelWidth !== undefined
                ? panel.panelX + (panel.panelWidth - width) / 2 : 0;
        if (x < 1)
            x = (header.width - width) / 2;
        return Math.round(x);
    }

    function closeInfoPaneWhileNew() {
        if (liveMeetingVariant && liveMeetingInfoPaneStart.running && uiData
                && (remoteFirstFrameRendered || webcollabViewing))
            uiData.infoPaneVisible = false;
    }

    function enterFullScreen() {
        showFullScreenControls = true;
        if (uiData)
            uiData.previewing = false;
        restartHideTimer();
        ui.forceActiveFocus();
    }

    function leaveFullScreen() {
        fullScreenHideTimer.stop();
        showFullScreenControls = false;
    }

    function sendTone(value) {
        if (callObject)
            callObject.sendDTMF(value);
    }

    function pasteToDialpad() {
        var text = clipboard.getDialpadText(true, true);
        if (text === "" || !uiData)
            return;
        uiData.setDialpadVisible(true);
        if (dialpad.item && dialpad.item.appendText)
            dialpad.item.appendText(text);
    }

    function handleCallKey(event) {
        if (!callObject || event.isAutoRepeat)
            return false;
        if (event.key === Qt.Key_V && event.modifiers === Qt.ControlModifier) {
            pasteToDialpad();
            return true;
        }
        if (liveMeetingVariant)
            return false;
        var value = KeyTones.dtmfValue(event.key, event.text, event.modifiers);
        if (value < 0)
            return false;
        sendTone(value);
        return true;
    }

    // The item a notice points at, by name, from the header's controls.
    function noticeTarget(name) {
        var bar = header.item;
        if (!bar)
            return null;
        var buttons = bar.commsButtons;
        var controls = bar.callControlButtons;
        switch (name) {
        case "infoButton": return buttons ? buttons.infoButton : null;
        case "videoButton": return buttons ? buttons.videoButton : null;
        case "callButton": return buttons ? buttons.callButton : null;
        case "muteButton": return controls ? controls.muteMicButton : null;
        case "hangUpButton": return controls ? controls.hangUpBtn : null;
        default: return bar[name] || null;
        }
    }

    function infoNoticeAllowed() {
        var info = noticeTarget("infoButton");
        return !!uiData && !uiData.infoPaneVisible && !!info && info.visible;
    }

    function microphoneNotice(muted) {
        notices.enqueue("microphone", muted ? qsTr("You are muted.") : qsTr("You are unmuted."),
                        "muteButton");
    }

    function audioConnectedNotice() {
        if (audioNoticeShown || hasJaskCall)
            return;
        audioNoticeShown = true;
        notices.enqueue("audio", qsTr("Audio Connected."), "hangUpButton");
    }

    // The remote picture is bound while the communication is shown, also
    // behind the own video: its first frame makes it the medium shown.
    function bindRemoteVideo() {
        if (helper && callObject && remoteVideo.item && shownToUser)
            helper.setVideoRenderer(false, remoteVideo.item.videoItem || remoteVideo.item, callObject);
    }

    function bindLocalVideo() {
        if (helper && callObject && localVideo.item && localVideo.item.visible && !uiData.previewing)
            helper.setVideoRenderer(true, localVideo.item.videoItem || localVideo.item, callObject);
    }

    function unbindVideo() {
        if (helper && callObject) {
            helper.setVideoRenderer(false, null, callObject);
            helper.setVideoRenderer(true, null, callObject);
        }
    }

    // What a drop may be and what it does are the session's rules.
    function handleDrop(drop) {
        if (!uiData || !uiData.handleDrop(drop.formats, DragHelper.draggedIds(drop),
                                          drop.hasUrls ? drop.urls : []))
            drop.accepted = false;
        focusChatInput();
    }

    function fileTransferEnabled() {
        return !!uiData && uiData.canTransferFiles();
    }

    function dropAllowed(drag) {
        return !!uiData && uiData.acceptsDrop(drag.formats, DragHelper.draggedIds(drag));
    }

    onFullScreenChanged: {
        if (fullScreen)
            enterFullScreen();
        else
            leaveFullScreen();
        notices.paused = fullScreen;
    }
    onVisibleChanged: {
        if (visible) {
            setDefaultFocus();
        } else {
            fullScreenHideTimer.stop();
            rightPaneStoreTimer.stop();
        }
    }
    onWidthChanged: {
        if (liveMeetingVariant && width > 0 && width < 572 && uiData)
            uiData.infoPaneVisible = false;
    }
    // A hidden communication draws no video: its remote picture is let go.
    onShownToUserChanged: {
        if (shownToUser)
            bindRemoteVideo();
        else if (helper && callObject)
            helper.setVideoRenderer(false, null, callObject);
    }
    onRemoteFirstFrameRenderedChanged: {
        closeInfoPaneWhileNew();
        if (!uiData)
            return;
        if (remoteFirstFrameRendered && uiData.commsUIState === CommsUIDefs.CommsLocalVideo)
            uiData.commsUIState = CommsUIDefs.CommsRemoteVideo;
        else if (!remoteFirstFrameRendered)
            setDefaultState();
    }
    onVideoChanged: if (componentReady) setDefaultState()
    onWebcollabViewingChanged: {
        setDefaultState();
        closeInfoPaneWhileNew();
    }
    onChatChanged: {
        if (chat || (uiData && uiData.commsUIState === CommsUIDefs.CommsChat))
            setDefaultState();
    }
    onCallStateChanged: {
        if (callState === Call.InACall) {
            audioConnectedNotice();
            bindRemoteVideo();
            bindLocalVideo();
        }
        if (callState === Call.Disconnecting || callState === Call.NotInACall) {
            if (uiData)
                uiData.resetVideoRenderers();
        }
        if (callState === Call.NotInACall) {
            callMenuVisible = false;
            if (uiData)
                uiData.closeContactList();
        }
    }
    onCallObjectChanged: {
        if (!callObject && audioNoticeShown) {
            audioNoticeShown = false;
            notices.enqueue("audio", qsTr("Audio has been disconnected."), "callButton");
        }
    }

    Keys.onPressed: {
        if (event.key === Qt.Key_Escape && (fullScreen || (uiData && uiData.dialpadVisible))) {
            if (fullScreen)
                host.setFullscreen(false);
            if (uiData)
                uiData.setDialpadVisible(false);
            event.accepted = true;
            return;
        }
        if (call && handleCallKey(event)) {
            event.accepted = true;
            return;
        }
        if ((event.key === Qt.Key_Left || event.key === Qt.Key_Right) && !callMenuVisible
                && thumbnails.item && thumbnails.item.selectMediaThumbnail) {
            thumbnails.item.selectMediaThumbnail(event.key === Qt.Key_Right);
            activityStarted();
            event.accepted = true;
        }
    }

    Component.onCompleted: {
        if (uiData && uiData.commsUIState === CommsUIDefs.CommsNone)
            setDefaultState();
        if (callObject && callObject.microphoneMuted)
            microphoneNotice(true);
        if (callState === Call.InACall)
            audioConnectedNotice();
        componentReady = true;
        if (liveMeetingVariant)
            liveMeetingInfoPaneStart.start();
        setDefaultFocus();
    }
    Component.onDestruction: unbindVideo()

    QmlClipboardAdapter {
        id: clipboard
    }

    // The chat input's "Send a file": the chosen file is checked and sent as
    // a dropped one would be.
    Connections {
        target: ui.uiData
        ignoreUnknownSignals: true
        function onOpenFileSelectionDialog() {
            fileDialog.active = true;
            fileDialog.item.open();
        }
    }

    Loader {
        id: fileDialog
        active: false
        sourceComponent: FileDialog {
            title: qsTr("Send a file") + Style.languageChange
            selectExisting: true
            selectMultiple: false
            onAccepted: {
                if (ui.uiData)
                    ui.uiData.handleDroppedFiles([fileUrl]);
                ui.focusChatInput();
            }
        }
    }

    Connections {
        target: ui.callObject
        ignoreUnknownSignals: true
        function onMicrophoneMutedChanged(muted) {
            if (ui.call)
                ui.microphoneNotice(muted);
        }
    }

    Connections {
        target: ui.session && ui.session.ownParticipant ? ui.session.ownParticipant : null
        ignoreUnknownSignals: true
        function onParticipantMuteChanged(muted) {
            if (!ui.callObject || ui.hasJaskCall)
                return;
            notices.enqueue("ownerMute", muted ? qsTr("You have been muted by the meeting owner.")
                                               : qsTr("You have been unmuted by the meeting owner."),
                            "callControls");
        }
    }

    Connections {
        target: header.item ? header.item.callControlButtons : null
        ignoreUnknownSignals: true
        function onUnableToUnmute() {
            notices.enqueue("unmuteRefused", qsTr("Unable to unmute when muted by meeting owner."),
                            "muteButton");
        }
    }

    Connections {
        target: ui.session ? ui.session.participants : null
        ignoreUnknownSignals: true
        function onParticipantAdded(name) {
            if (ui.infoNoticeAllowed())
                notices.enqueue("join", qsTr("%1 has joined.").arg(name), "infoButton");
        }
        function onParticipantRemoved(name) {
            if (ui.infoNoticeAllowed())
                notices.enqueue("leave", qsTr("%1 has left.").arg(name), "infoButton");
        }
    }

    Connections {
        target: ui.uiData
        ignoreUnknownSignals: true
        function onGuestLinkReset() {
            if (AppInfo.isUCaaSVariant)
                notices.enqueue("linkReset", qsTr("Conference ID and meeting link have been updated."),
                                "meetingInfo");
            else
                notices.enqueue("linkReset", qsTr("Meeting link has been updated."), "generateLink");
        }
        function onGuestLinkCopied() {
            notices.enqueue("linkCopied", qsTr("Link copied to clipboard."), "copyLink");
        }
        function onShowGuestNotificationInFullScreen() {
            if (ui.fullScreen)
                notices.enqueue("joinRequest", qsTr("You received a request to join your room."),
                                "callControls");
        }
        function onInfoPaneVisibleChanged(visible) {
            if (!visible)
                notices.cutShort("linkReset");
        }
        function onShowAndActivateWindow() {
            if (ui.callState === Call.InACall)
                ui.bindRemoteVideo();
        }
        function onPreviewingChanged(previewing) {
            notices.accepting = !previewing;
            if (!previewing)
                ui.bindLocalVideo();
        }
        function onCommsUIStateChanged() {
            if (ui.shownToUser && ui.fullScreen && !ui.video && !ui.webcollabViewing)
                ui.host.setFullscreen(false);
        }
    }

    Connections {
        target: ui.host
        ignoreUnknownSignals: true
        function onShowCallDebugInfoWindow() {
            if (ui.call && ui.shownToUser && ui.uiData)
                ui.uiData.showCallDebugInfoWindow();
        }
        function onShowLMSessionDebugWindow() {
            if (ui.session && ui.session.isLiveMeeting && ui.uiData)
                ui.uiData.showLMSessionDebugWindow();
        }
        function onWindowScreenChanged() {
            if (ui.fullScreen)
                ui.host.setFullscreen(false);
        }
    }

    Rectangle {
        anchors.fill: parent
        color: Style.colors.contentBackground
    }

    // The header; until its own view is built, the title and the call's state.
    OptionalView {
        id: header
        objectName: "communicationHeader"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        height: fullScreen ? 0 : (item ? item.implicitHeight || 64 : fallbackHeader.height)
        visible: !fullScreen
        activeFocusOnTab: true
        path: ui.base + "Header/CommunicationTopBar.qml"
        onLoaded: {
            ui.bindIfPresent(item, "session", function () { return ui.session; });
            ui.bindIfPresent(item, "useGroupMessaging", function () { return ui.useGroupMessaging; });
            ui.bindIfPresent(item, "sessionExpired", function () { return ui.sessionExpired; });
            ui.bindIfPresent(item, "advancedCallMenuVisible", function () { return ui.callMenuVisible; });
        }

        Connections {
            target: header.item
            ignoreUnknownSignals: true
            function onShowTooltip(text) { ui.showTooltip(text); }
            function onHideTooltip() { ui.hideTooltip(); }
            function onAdvancedCallFeaturesClicked() { ui.callMenuVisible = !ui.callMenuVisible; }
        }

        Column {
            id: fallbackHeader
            objectName: "fallbackHeader"
            width: parent.width
            visible: !header.item
            topPadding: 12
            bottomPadding: 12
            spacing: 4

            Text {
                objectName: "communicationTitle"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: ui.uiData ? ui.uiData.title : ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.family: Style.fontFamily
                font.pixelSize: 20
                color: Style.colors.primaryContentText
                renderType: Style.renderType
            }

            Text {
                objectName: "communicationCallState"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: ui.callObject && ui.helper ? ui.helper.getCallStateText(ui.callState) : ""
                textFormat: Text.PlainText
                font.family: Style.fontFamily
                font.pixelSize: 14
                color: Style.colors.secondaryContentText
                renderType: Style.renderType
            }
        }
    }

    Rectangle {
        id: headerSeparator
        anchors.top: header.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        height: fullScreen ? 0 : 1
        color: Style.colors.separators
    }

    // The room-approval dialog covers everything under the header until the
    // owner let the user in.
    readonly property bool roomApproved: !uiData || uiData.roomApprovalState === undefined
                                         || uiData.roomApprovalState === RoomApprovalState.Connected
    OptionalView {
        id: roomApproval
        anchors.top: headerSeparator.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        z: 3
        active: !ui.roomApproved
        path: "qrc:/windows/Notifications/RoomRequestApprovalDialog.qml"
    }

    SplitView {
        id: split
        objectName: "communicationSplit"
        anchors.top: headerSeparator.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        orientation: Qt.Horizontal
        visible: ui.roomApproved && !ui.sessionExpired
        handleDelegate: Rectangle {
            width: 1
            color: Style.colors.separators
        }

        FocusScope {
            id: mediaArea
            objectName: "mediaArea"
            Layout.minimumWidth: ui.mediaMinimumWidth
            Layout.fillWidth: true
            activeFocusOnTab: true

            SplitView {
                anchors.fill: parent
                orientation: Qt.Vertical
                visible: ui.chat || ui.call || ui.video || ui.webcollabViewing
                         || ui.showPlaceholder || !!contactCard.item
                handleDelegate: Rectangle {
                    height: 5
                    color: Style.colors.separators
                }

                Item {
                    id: mainContent
                    Layout.minimumHeight: 300
                    Layout.fillHeight: true
                    implicitHeight: 600

                    OptionalView {
                        id: chatWidget
                        anchors.fill: parent
                        active: ui.chat
                        visible: ui.uiData && ui.uiData.commsUIState === CommsUIDefs.CommsChat
                        path: ui.base + "Chat/ChatWidget.qml"
                        onLoaded: {
                            ui.bindIfPresent(item, "messageModel", function () {
                                return ui.uiData ? ui.uiData.messageModel : null;
                            });
                            ui.bindIfPresent(item, "textSelectionHelper", function () {
                                return ui.uiData ? ui.uiData.textSelectionHelper : null;
                            });
                            ui.bindIfPresent(item, "historyLinksModel", function () {
                                return ui.uiData ? ui.uiData.historyLinksModel : null;
                            });
                            ui.setDefaultState();
                        }

                        Connections {
                            target: chatWidget.item
                            ignoreUnknownSignals: true
                            function onReadMoreClicked() {
                                if (ui.uiData && ui.uiData.showProhibitedExtensionsClicked)
                                    ui.uiData.showProhibitedExtensionsClicked();
                            }
                        }
                    }

                    OptionalView {
                        id: shareView
                        anchors.fill: parent
                        active: ui.webcollabViewing
                        visible: ui.uiData && ui.uiData.commsUIState === CommsUIDefs.CommsShare
                        path: ui.base + "WebCollab/WebCollabWidget.qml"
                        onLoaded: item.fullScreenRequested.connect(function () {
                            ui.host.setFullscreen(!ui.fullScreen);
                        })
                    }

                    OptionalView {
                        id: remoteVideo
                        anchors.fill: parent
                        active: ui.video
                        visible: ui.uiData && ui.uiData.commsUIState === CommsUIDefs.CommsRemoteVideo
                        path: ui.base + "VideoCall/VideoWidget.qml"
                        onLoaded: ui.bindRemoteVideo()
                    }

                    OptionalView {
                        id: localVideo
                        anchors.fill: parent
                        active: ui.video && !!ui.uiData && ui.uiData.showOwnVideo
                        visible: ui.uiData && ui.uiData.commsUIState === CommsUIDefs.CommsLocalVideo
                        path: ui.base + "VideoCall/VideoWidget.qml"
                        onLoaded: {
                            item.isLocal = true;
                            ui.bindLocalVideo();
                        }
                    }

                    OptionalView {
                        id: callWidget
                        anchors.fill: parent
                        active: ui.call && !ui.video
                        visible: !ui.webcollabViewing
                        path: ui.base + "AudioCall/CallWidget.qml"
                    }

                    OptionalView {
                        id: liveMeetingDetails
                        anchors.top: parent.top
                        anchors.topMargin: 64
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: Math.min(500, parent.width)
                        height: 236
                        active: ui.liveMeetingVariant && !ui.chat
                        path: ui.base + "LiveMeeting/LiveMeetingDetails.qml"
                    }

                    // Without any session part: the contact card.
                    OptionalView {
                        id: contactCard
                        anchors.fill: parent
                        active: !!ui.session && ui.session.state === CommunicationSession.None
                                && !ui.fullScreen
                        path: ui.base + "ContactCard/ContactCard.qml"
                    }

                    Text {
                        objectName: "waitingPlaceholder"
                        anchors.centerIn: parent
                        visible: ui.showPlaceholder && !ui.liveMeetingVariant
                        text: qsTr("Waiting for other(s) to join...") + Style.languageChange
                        textFormat: Text.PlainText
                        font.family: Style.fontFamily
                        font.pixelSize: 12
                        color: Style.colors.secondaryContentText
                        renderType: Style.renderType
                    }

                    OptionalView {
                        id: thumbnails
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.bottom: parent.bottom
                        height: 124
                        active: ui.video || ui.webcollabViewing
                        path: ui.base + "MediaThumbnailBar.qml"
                        onLoaded: {
                            item.uiData = Qt.binding(function () { return ui.uiData; });
                            item.chatVisible = Qt.binding(function () { return ui.chat; });
                            item.shareVisible = Qt.binding(function () {
                                return ui.webcollabViewing;
                            });
                            item.remoteVideoAvailable = Qt.binding(function () { return ui.video; });
                            item.remoteVideoVisible = Qt.binding(function () { return ui.video; });
                            item.localVideoVisible = Qt.binding(function () {
                                return ui.video && !!ui.uiData && ui.uiData.showOwnVideo;
                            });
                            item.missedChatCount = Qt.binding(function () {
                                return ui.missedChatCount;
                            });
                            item.fullScreen = Qt.binding(function () { return ui.fullScreen; });
                            item.fullScreenControlsShown = Qt.binding(function () {
                                return ui.showFullScreenControls;
                            });
                        }
                    }
                }

                OptionalView {
                    id: chatInput
                    Layout.minimumHeight: 44
                    height: 56
                    active: ui.chat && !ui.fullScreen
                    visible: active && !!item
                    path: ui.base + "Chat/ChatMessageInput.qml"
                    onLoaded: {
                        if (ui.uiData) {
                            item.chatMessageEdit.text = ui.uiData.getChatMessageInputText();
                            item.highlighter = ui.uiData.spellCheckerHighlighter;
                        }
                        item.maxMessageLength = Qt.binding(function () {
                            return ui.messageSource ? ui.messageSource.maxMessageLength : 0;
                        });
                        item.fileTransferEnabled = Qt.binding(ui.fileTransferEnabled);
                        item.smileyModel = Qt.binding(function () {
                            return ui.messageSource ? ui.messageSource.smileys : null;
                        });
                    }

                    Connections {
                        target: ui.uiData
                        function onChatMessageInputTextRestored(text) {
                            if (chatInput.item && chatInput.item.text === "")
                                chatInput.item.chatMessageEdit.text = text;
                        }
                    }

                    Connections {
                        target: chatInput.item
                        function onSendMessage(text) {
                            if (ui.uiData)
                                ui.uiData.sendChatMessage(text);
                        }
                        function onDraftChanged(text) {
                            if (ui.uiData)
                                ui.uiData.setChatMessageInputText(text);
                        }
                        function onSendFileClicked() {
                            if (ui.uiData)
                                ui.uiData.sendFile();
                        }
                    }
                }
            }
        }

        Item {
            id: rightPane
            objectName: "rightPane"
            readonly property bool infoShown: !!ui.uiData && !portalShown && ui.uiData.infoPaneVisible
                                              && !ui.fullScreen
            readonly property bool portalShown: !!ui.uiData && ui.uiData.plexaVisible
                                                && !ui.uiData.infoPaneVisible && !ui.fullScreen
            visible: infoShown || portalShown
            width: ui.rightPaneWidthFor(ui.width)
            Layout.minimumWidth: ui.rightPaneMinimumWidth
            Layout.maximumWidth: ui.rightPaneMaximumWidth

            onWidthChanged: {
                if (visible && ui.visible)
                    rightPaneStoreTimer.restart();
            }

            OptionalView {
                id: infoPane
                anchors.fill: parent
                active: rightPane.infoShown || !!item
                visible: rightPane.infoShown
                path: ui.base + "InfoPane/CommsInfoPane.qml"

                Connections {
                    target: infoPane.item
                    ignoreUnknownSignals: true
                    function onShowTooltip(text) { ui.showTooltip(text); }
                    function onHideTooltip() { ui.hideTooltip(); }
                }
            }

            PortalPane {
                id: portalPane
                anchors.fill: parent
                uiData: ui.uiData
                shown: rightPane.portalShown
            }
        }
    }

    // The stored width, kept within 212 to 448 and within what the media
    // area's minimum leaves.
    function rightPaneWidthFor(totalWidth) {
        var stored = uiData ? uiData.rightPaneWidth : rightPaneMinimumWidth;
        var room = totalWidth - mediaMinimumWidth - 1;
        var width = room >= rightPaneMinimumWidth ? Math.min(stored, room) : stored;
        return Math.max(rightPaneMinimumWidth, Math.min(rightPaneMaximumWidth, width));
    }

    Timer {
        id: rightPaneStoreTimer
        interval: 500
        onTriggered: {
            if (ui.uiData && rightPane.visible)
                ui.uiData.rightPaneWidth = Math.round(rightPane.width);
        }
    }

    Timer {
        id: fullScreenHideTimer
        interval: 4000
        onTriggered: ui.showFullScreenControls = false
    }

    // Overlays under the header.
    // Made on first showing and kept for the tab's life, hidden in between.
    OptionalView {
        id: dialpad
        z: 4
        y: header.height + 1
        x: item ? ui.getOverlayX(item.width) : 0
        active: (!!ui.uiData && ui.uiData.dialpadVisible) || item !== null
        visible: !!ui.uiData && ui.uiData.dialpadVisible
        path: ui.base + "Dialpad/Dialpad.qml"
        onVisibleChanged: if (visible && item) item.forceActiveFocus()
    }

    OptionalView {
        id: callMenu
        z: 4
        y: header.height + 1
        x: item ? ui.getOverlayX(item.width) : 0
        active: ui.callMenuVisible || item !== null
        visible: ui.callMenuVisible
        path: ui.base + "CallMenu.qml"
        onVisibleChanged: if (visible && item) item.forceActiveFocus()

        Connections {
            target: callMenu.item
            ignoreUnknownSignals: true
            function onCloseRequested() { ui.callMenuVisible = false; }
        }
    }

    OptionalView {
        id: notificationsWidget
        z: 4
        y: header.height + 1
        x: item ? ui.getOverlayX(item.width) : 0
        active: ui.notification
        path: "qrc:/windows/Notifications/NotificationsWidget.qml"
        // The tool tip of a closing panel goes with it.
        onActiveChanged: if (!active) ui.hideTooltip()

        Connections {
            target: notificationsWidget.item
            ignoreUnknownSignals: true
            function onShowTooltip(text) { ui.showTooltip(text); }
            function onHideTooltip() { ui.hideTooltip(); }
        }
    }

    OptionalView {
        id: sessionExpiredDialog
        z: 5
        anchors.centerIn: parent
        active: ui.sessionExpired
        path: ui.base + "SessionExpiredDialog.qml"
    }

    OptionalView {
        id: videoPreview
        z: 5
        anchors.right: parent.right
        anchors.rightMargin: 2
        y: header.height + 1
        active: !!ui.uiData && ui.uiData.previewing
        path: ui.base + "VideoCall/VideoPreview.qml"
        onActiveChanged: if (!active) ui.bindLocalVideo()

        Connections {
            target: videoPreview.item
            ignoreUnknownSignals: true
            function onPressOutsideItem(pos) {
                var video = ui.noticeTarget("videoButton");
                var onVideoButton = !!video && video.contains(video.mapFromItem(null, pos.x, pos.y));
                if (!onVideoButton && ui.uiData)
                    ui.uiData.previewing = false;
            }
        }
    }

    // Live meetings: while the view is new, a rendered remote video or a
    // share closes the info pane; a narrow view closes it too.
    Timer {
        id: liveMeetingInfoPaneStart
        interval: 10000
    }

    FullScreenControls {
        id: fullScreenControls
        anchors.fill: parent
        z: 6
        view: ui
    }

    // The missed-chat indicator of full screen, hidden again after 3 s.
    MissedChatIndicator {
        id: missedChatIndicator
        z: 6
        count: ui.missedChatCount
        armed: ui.fullScreen && !!ui.uiData && ui.uiData.commsUIState !== CommsUIDefs.CommsChat
               && !thumbnails.item && !ui.showFullScreenControls
    }

    NoticeQueue {
        id: notices
        objectName: "notices"
        anchors.fill: parent
        z: 7
        headerItem: header
        resolveTarget: ui.noticeTarget
    }

    DropArea {
        anchors.fill: parent
        keys: [DragHelper.nimbraContactFmt, DragHelper.activeCommContactFmt, "text/uri-list"]
        onEntered: drag.accepted = ui.dropAllowed(drag)
        onDropped: ui.handleDrop(drop)
    }

    MouseArea {
        anchors.fill: parent
        z: 8
        hoverEnabled: ui.fullScreen
        acceptedButtons: Qt.NoButton
        onPositionChanged: ui.activityStarted()
    }
}
