import QtQuick 2.15
import QtQuick.Window 2.15
import QtMultimedia 5.15 as Multimedia
import Tarvent 2.0
import Tarvent.Styles 2.0

// The player of a video voice mail inside its history entry: the video (its
// first frame until played), play and pause, the position and the time. A
// double click on the video goes on in full screen from the same place; back
// from there the video shows where full screen left it. The entry keeps the
// position and the playback state, so its menu's Play and Pause, a call that
// pauses the history's media and the full-screen window all agree.
Item {
    id: player

    property var entry: null
    readonly property bool playing: video.playbackState === Multimedia.MediaPlayer.PlayingState
    readonly property bool failed: video.status === Multimedia.MediaPlayer.InvalidMedia
                                   || (fullScreen.mediaSource.toString() === "" && !!entry
                                       && entry.mediaState === 0 && player.fetchAsked)
    property bool fetchAsked: false
    property bool inFullScreen: false
    // The last play reached the end: the next one starts again.
    property bool mediaEnded: false
    // Frames stop while the window is hidden or minimised.
    readonly property bool shown: visible && Window.visibility !== Window.Hidden
                                  && Window.visibility !== Window.Minimized
    readonly property int frameWidth: Math.min(width - 14, 320)

    function play() {
        if (player.mediaEnded) {
            player.mediaEnded = false;
            video.seek(0);
        }
        video.play();
    }

    function pause() {
        video.pause();
        if (entry)
            entry.mediaPosition = video.position;
    }

    function togglePlayback() {
        if (player.playing)
            player.pause();
        else
            player.play();
    }

    function goFullScreen() {
        if (fullScreen.mediaSource.toString() === "")
            return;
        var wasPlaying = player.playing;
        player.pause();
        player.inFullScreen = true;
        fullScreen.enterFullScreen(wasPlaying);
    }

    // The paused video shows the frame at the entry's position.
    function showPosition() {
        video.pause();
        video.seek(entry ? entry.mediaPosition : 0);
    }

    objectName: "voiceMailVideoPlayer"
    implicitHeight: frameWidth * 3 / 4 + 44

    // The media comes from the server when the player first shows.
    onEntryChanged: {
        if (entry && entry.mediaPath === "") {
            player.fetchAsked = true;
            entry.fetchMedia();
        }
    }
    Component.onDestruction: {
        if (entry && !player.inFullScreen) {
            entry.mediaPosition = video.position;
            entry.pauseMedia();
        }
    }
    onShownChanged: {
        if (!shown && player.playing)
            player.pause();
    }
    onPlayingChanged: {
        if (!entry)
            return;
        if (player.playing)
            entry.playMedia();
        else if (!player.inFullScreen)
            entry.pauseMedia();
    }

    FullScreenVideo {
        id: fullScreen
        entry: player.entry
        onExitFullScreen: {
            player.inFullScreen = false;
            player.mediaEnded = mediaAtEnd;
            player.showPosition();
            if (continuePlayback)
                player.play();
            else if (player.entry)
                player.entry.pauseMedia();
        }
    }

    // The menu's Play and Pause, and a call coming in, reach the video.
    Connections {
        target: player.entry
        function onMediaStateChanged(state) {
            if (state === 10 && !player.playing && !player.inFullScreen)
                player.play();
            else if (state === 9 && player.playing)
                player.pause();
        }
    }

    Rectangle {
        id: frame
        objectName: "voiceMailVideoFrame"
        width: player.frameWidth
        height: width * 3 / 4
        color: Style.colors.callBackground

        MediaFrameOutput {
            id: output
            objectName: "voiceMailVideoOutput"
            anchors.fill: parent
            visible: !player.inFullScreen
        }

        Multimedia.MediaPlayer {
            id: video
            objectName: "voiceMailVideo"
            source: fullScreen.mediaSource
            videoOutput: output.videoSurface
            notifyInterval: 250
            onStatusChanged: {
                if (status === Multimedia.MediaPlayer.Loaded) {
                    player.showPosition();
                } else if (status === Multimedia.MediaPlayer.EndOfMedia) {
                    // The last frame stays; the next play starts again.
                    player.mediaEnded = true;
                    if (player.entry)
                        player.entry.mediaPosition = 0;
                }
            }
        }

        Text {
            objectName: "voiceMailVideoNotice"
            anchors.centerIn: parent
            width: parent.width - 20
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            visible: text !== ""
            textFormat: Text.PlainText
            text: (player.failed ? qsTr("The video message could not be loaded.")
                                 : player.inFullScreen ? qsTr("Playing in full screen")
                                 : fullScreen.mediaSource.toString() === ""
                                   ? qsTr("Loading video message...") : "") + Style.languageChange
            font.family: Style.fontFamily
            font.pixelSize: 12
            color: "white"
            renderType: Style.renderType
        }

        MouseArea {
            anchors.fill: parent
            onDoubleClicked: player.goFullScreen()
        }

        Rectangle {
            objectName: "voiceMailVideoPlayOverlay"
            anchors.centerIn: parent
            visible: !player.playing && !player.inFullScreen && output.hasFrame
            width: 48
            height: 48
            radius: 24
            color: "#ccffffff"

            Image {
                anchors.centerIn: parent
                width: 32
                height: 32
                sourceSize: Qt.size(32, 32)
                source: Style.brandedImage("windows/MainWindow/History/vm_play_normal.png")
            }

            MouseArea {
                anchors.fill: parent
                onClicked: player.play()
            }
        }
    }

    Image {
        id: playButton
        objectName: "voiceMailVideoPlayButton"
        anchors.left: frame.left
        anchors.top: frame.bottom
        anchors.topMargin: 8
        width: 24
        height: 24
        sourceSize: Qt.size(24, 24)
        enabled: fullScreen.mediaSource.toString() !== "" && !player.inFullScreen
        opacity: enabled ? 1 : 0.4
        source: Style.brandedImage(player.playing ? "windows/MainWindow/History/vm_pause_normal.png"
                                                   : "windows/MainWindow/History/vm_play_normal.png")
        MouseArea {
            anchors.fill: parent
            onClicked: player.togglePlayback()
        }
    }

    Text {
        id: time
        objectName: "voiceMailVideoTime"
        anchors.right: frame.right
        anchors.verticalCenter: playButton.verticalCenter
        textFormat: Text.PlainText
        text: QmlHelper.formatDurationinMsecs(video.position, false) + " / "
              + QmlHelper.formatDurationinMsecs(video.duration, false)
        font.family: Style.fontFamily
        font.pixelSize: 11
        color: Style.colors.secondaryContentText
        renderType: Style.renderType
    }

    // The position; a click seeks there.
    Item {
        objectName: "voiceMailVideoPosition"
        anchors.left: playButton.right
        anchors.leftMargin: 8
        anchors.right: time.left
        anchors.rightMargin: 8
        anchors.verticalCenter: playButton.verticalCenter
        height: 12

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            height: 4
            radius: 2
            color: Style.colors.separators

            Rectangle {
                width: video.duration > 0 ? parent.width * Math.min(1, video.position
                                                                     / video.duration) : 0
                height: parent.height
                radius: 2
                color: Style.colors.callHistoryUnderline
            }
        }

        MouseArea {
            anchors.fill: parent
            enabled: video.seekable && !player.inFullScreen
            onClicked: {
                player.mediaEnded = false;
                video.seek(video.duration * mouse.x / width);
                if (player.entry)
                    player.entry.mediaPosition = video.duration * mouse.x / width;
            }
        }
    }
}
