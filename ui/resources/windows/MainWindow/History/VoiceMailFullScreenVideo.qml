import QtQuick 2.15
import QtMultimedia 5.15 as Multimedia
import Tarvent 2.0
import Tarvent.Styles 2.0

// A video voice mail on the whole screen. It plays the window's media from
// the window's position; Space plays and pauses; Escape, a double click, the
// end of the video and closing the window hand the position back and leave.
Rectangle {
    id: root

    readonly property bool playing: video.playbackState === Multimedia.MediaPlayer.PlayingState

    // A paused video shows the frame at the position.
    function showAt(position) {
        if (!root.playing)
            video.pause();
        video.seek(position);
    }

    function togglePlayback() {
        if (root.playing)
            video.pause();
        else
            video.play();
    }

    // A double click goes on inline as the video was; Escape, closing the
    // window and the end come back paused.
    function leave(keepPlaying, atEnd) {
        var goOn = keepPlaying && root.playing && !atEnd;
        video.pause();
        var position = atEnd ? video.duration : video.position;
        rootWindow.setMediaPosition(position);
        rootWindow.exitFullScreenAndHide(goOn, atEnd || (video.duration > 0
                                                         && position >= video.duration));
    }

    objectName: "fullScreenVideo"
    width: 640
    height: 480
    color: Style.colors.callBackground
    focus: true

    Keys.onSpacePressed: root.togglePlayback()
    Keys.onEscapePressed: root.leave(false, false)

    MediaFrameOutput {
        id: output
        objectName: "fullScreenVideoOutput"
        anchors.fill: parent
    }

    Multimedia.MediaPlayer {
        id: video
        objectName: "fullScreenVideoPlayer"
        source: rootWindow.mediaSource
        videoOutput: output.videoSurface
        notifyInterval: 250
        onStatusChanged: {
            if (status === Multimedia.MediaPlayer.EndOfMedia)
                root.leave(false, true);
        }
    }

    // The media is opened only while the window shows: a hidden window
    // holds no player pipeline and draws nothing.
    Connections {
        target: rootWindow
        function onVisibleChanged(visible) {
            if (visible)
                root.showAt(rootWindow.mediaPosition);
            else
                video.stop();
        }
        function onMediaPositionChanged(position) {
            if (rootWindow.visible)
                root.showAt(position);
        }
        function onPlayMedia() {
            video.play();
        }
        function onLeaveRequested() {
            root.leave(false, false);
        }
    }

    // A single click does nothing: it would change the playback just before
    // the double click that leaves reads it.
    MouseArea {
        anchors.fill: parent
        onDoubleClicked: root.leave(true, false)
    }

    // The paused mark, on a light disc so that it shows on any picture.
    Rectangle {
        objectName: "fullScreenVideoPaused"
        anchors.centerIn: parent
        visible: !root.playing
        width: 72
        height: 72
        radius: 36
        color: "#ccffffff"

        Image {
            anchors.centerIn: parent
            width: 48
            height: 48
            sourceSize: Qt.size(48, 48)
            source: Style.brandedImage("windows/MainWindow/History/vm_play_normal.png")
        }
    }
}
