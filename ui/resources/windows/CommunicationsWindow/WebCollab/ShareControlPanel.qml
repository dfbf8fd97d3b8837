import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Controls 2.0
import Tarvent.Styles 2.0
import Tarvent.Utils 2.0

// The "Share Controls" panel: what the user's share does and to whom, its
// buttons, and a live preview on request. Dragged by its body, resized by
// its corner handle within its limits.
Rectangle {
    id: panel
    objectName: "shareControlPanel"

    readonly property var session: rootWindow.session
    readonly property var webcollab: session ? session.webcollab : null
    readonly property var shareHandler: session ? session.shareHandler : null
    readonly property int shareState: webcollab ? webcollab.state : WebcollabNew.None
    readonly property bool sharing: shareState === WebcollabNew.Sharing
    readonly property bool preparing: !!webcollab && webcollab.preparingShare
    readonly property bool previewShown: !!webcollab && webcollab.previewEnabled
    readonly property var call: session ? session.call : null
    readonly property bool hasClientCall: !!call && call.type !== Call.Jask
                                          && call.type !== Call.JaskConference
    readonly property size minimumSize: previewShown ? Qt.size(250, 240) : Qt.size(235, 90)
    readonly property size maximumSize: Qt.size(540, 450)
    property size previousSize: Qt.size(0, 0)
    readonly property string images: "windows/CommunicationsWindow/WebCollab/"
    readonly property int textMargin: 10

    color: Style.colors.sharingBarBackground
    border.color: Style.colors.separators
    border.width: 2

    ShareEnabler {
        id: enabler
        session: panel.session
    }

    function bounded(value, low, high) {
        return Math.max(low, Math.min(high, value));
    }

    function resize(size) {
        width = bounded(size.width, minimumSize.width, maximumSize.width);
        height = bounded(size.height, minimumSize.height, maximumSize.height);
        if (!previewShown)
            previousSize = Qt.size(width, height);
        else if (previousSize.width > 0)
            previousSize = Qt.size(Math.min(previousSize.width, width),
                                   Math.min(previousSize.height, height));
    }

    function adjustSize() {
        resize(previousSize.width > 0 ? previousSize : Qt.size(0, 0));
    }

    function togglePreview() {
        var current = Qt.size(width, height);
        webcollab.previewEnabled = !webcollab.previewEnabled;
        adjustSize();
        previousSize = current;
        rootWindow.ensurePanelFitsScreen(Qt.size(width, height));
    }

    function togglePause() {
        if (sharing)
            webcollab.pauseShare();
        else
            shareHandler.startShare();
    }

    Component.onCompleted: {
        if (webcollab && webcollab.previewEnabled)
            resize(rootWindow.getPreviousSize());
        else
            resize(minimumSize);
    }

    MouseArea {
        id: dragArea
        anchors.fill: parent
        property point pressed
        onPressed: pressed = Qt.point(mouse.x, mouse.y)
        onPositionChanged: rootWindow.moveBy(mouse.x - pressed.x, mouse.y - pressed.y)
    }

    Column {
        id: status
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: panel.textMargin
        spacing: 2

        Text {
            objectName: "shareStatusText"
            text: (panel.shareState === WebcollabNew.SharePaused ? qsTr("Sharing Paused")
                   : panel.sharing ? qsTr("Now Sharing") : qsTr("Preparing..."))
                  + rootWindow.languageChangeProperty
            textFormat: Text.PlainText
            font.family: Style.fontFamily
            font.pixelSize: 14
            color: Style.colors.sharingBarText
            renderType: Style.renderType
        }

        Text {
            objectName: "shareTargetText"
            width: parent.width
            elide: Text.ElideRight
            text: qsTr("to %1").arg(rootWindow.sessionTitle) + rootWindow.languageChangeProperty
            textFormat: Text.PlainText
            font.family: Style.fontFamily
            font.pixelSize: 12
            color: Style.colors.sharingBarText
            renderType: Style.renderType
        }
    }

    Row {
        id: buttons
        anchors.left: parent.left
        anchors.top: status.bottom
        anchors.leftMargin: panel.textMargin
        anchors.topMargin: 4
        spacing: 4

        Button {
            objectName: "pauseResumeButton"
            width: 35
            height: 35
            image_base: Style.brandedImage(panel.images + (panel.sharing ? "panel_pause" : "panel_play"))
            enabled: panel.sharing ? enabler.canPause : enabler.canResume
            description: (panel.sharing ? qsTr("Pause Sharing") : qsTr("Resume Sharing"))
                         + rootWindow.languageChangeProperty
            onClicked: panel.togglePause()
        }

        Button {
            objectName: "stopButton"
            width: 35
            height: 35
            image_base: Style.brandedImage(panel.images + "panel_stop")
            enabled: enabler.canStop
            description: qsTr("Stop Sharing") + rootWindow.languageChangeProperty
            onClicked: panel.shareHandler.stopShare()
        }

        Button {
            objectName: "switchTargetButton"
            width: 35
            height: 35
            image_base: Style.brandedImage(panel.images + "panel_select")
            enabled: enabler.canStop
            description: qsTr("Switch Which App to Share") + rootWindow.languageChangeProperty
            onClicked: rootWindow.showShareSelector()
        }

        Button {
            objectName: "previewButton"
            width: 35
            height: 35
            image_base: Style.brandedImage(panel.images + "panel_preview")
            enabled: !panel.preparing
            active: panel.previewShown
            useHoverBackground: true
            description: (panel.previewShown ? qsTr("Hide Preview") : qsTr("Preview"))
                         + rootWindow.languageChangeProperty
            onClicked: panel.togglePreview()

            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.top: parent.bottom
                anchors.topMargin: -6
                visible: panel.previewShown
                text: "\u25B2"
                textFormat: Text.PlainText
                font.pixelSize: 7
                color: Style.colors.sharingBarText
            }
        }

        Rectangle {
            width: 1
            height: 35
            visible: panel.hasClientCall
            color: Style.colors.separators
        }

        Button {
            objectName: "muteButton"
            width: 35
            height: 35
            visible: panel.hasClientCall
            image_base: Style.brandedImage(panel.images + "panel_mute")
            enabled: !!panel.call && panel.call.state === Call.InACall
                     && panel.call.enableSoundControls && !panel.preparing
            active: !!panel.call && panel.call.microphoneMuted
            useHoverBackground: true
            description: (active ? qsTr("Unmute Microphone") : qsTr("Mute Microphone"))
                         + rootWindow.languageChangeProperty
            onClicked: {
                if (panel.call.microphoneMuted)
                    panel.call.unmuteMicrophone();
                else
                    panel.call.muteMicrophone();
            }
        }
    }

    Image {
        id: preview
        objectName: "sharePreviewImage"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: buttons.bottom
        anchors.bottom: parent.bottom
        anchors.margins: panel.textMargin
        anchors.bottomMargin: 5
        visible: panel.previewShown
        fillMode: Image.PreserveAspectFit
        verticalAlignment: Image.AlignTop
        cache: false
        smooth: !resizeHandle.pressed
        source: visible && panel.webcollab && panel.webcollab.shareId !== ""
                ? "image://previews/sharepreview/%1/%2".arg(encodeURIComponent(panel.webcollab.shareId))
                  .arg(panel.webcollab.sharePreviewId)
                : ""

        Rectangle {
            x: (parent.width - parent.paintedWidth) / 2
            width: parent.paintedWidth
            height: parent.paintedHeight
            color: "transparent"
            border.width: 2
            border.color: Style.colors.separators
        }

        Image {
            anchors.centerIn: parent
            width: 75
            height: 75
            visible: previewMouse.containsMouse
            opacity: panel.preparing ? 0.2 : 0.7
            source: Style.brandedImage(panel.images + (panel.sharing ? "hoverpause.png" : "hoverplay.png"))
        }

        MouseArea {
            id: previewMouse
            anchors.fill: parent
            hoverEnabled: true
            onClicked: {
                if (!panel.preparing)
                    panel.togglePause();
            }
        }
    }

    Image {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        width: 12
        height: 12
        source: Style.brandedImage(panel.images + "resizearrow.png")

        MouseArea {
            id: resizeHandle
            anchors.fill: parent
            cursorShape: Qt.SizeFDiagCursor
            property point pressed
            onPressed: pressed = Qt.point(mouse.x, mouse.y)
            onPositionChanged: panel.resize(Qt.size(panel.width + mouse.x - pressed.x,
                                                    panel.height + mouse.y - pressed.y))
        }
    }
}
