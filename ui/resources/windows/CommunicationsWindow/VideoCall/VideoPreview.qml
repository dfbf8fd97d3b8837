import QtQuick 2.15
import QtQuick.Window 2.15
import Tarvent 2.0
import Tarvent.Controls 2.0
import Tarvent.Styles 2.0

// The bubble that shows the own video before it is sent: a 16:9 picture 256
// wide and a button that starts or stops the own video.
Rectangle {
    id: preview
    objectName: "videoPreview"

    readonly property var uiData: typeof commsSessionUiData !== "undefined" ? commsSessionUiData
                                                                             : null
    readonly property var call: uiData && uiData.session ? uiData.session.call : null
    readonly property var actionsProvider: uiData ? uiData.actionsProvider : null
    readonly property bool blocked: !!call && call.outgoingVideoBlocked

    signal pressOutsideItem(point pos)

    width: 256 + 2 * padding
    height: title.height + area.height + button.height + 4 * padding
    radius: 4
    color: Style.colors.notificationBackground
    border.color: Style.colors.separators

    readonly property int padding: 8

    // Sees every press in the window first and lets it through; one outside
    // the bubble is reported in scene coordinates.
    MouseArea {
        parent: preview.Window.contentItem
        anchors.fill: parent
        z: 1000
        onPressed: {
            var scene = mapToItem(null, mouse.x, mouse.y);
            if (!preview.contains(preview.mapFromItem(null, scene.x, scene.y)))
                preview.pressOutsideItem(scene);
            mouse.accepted = false;
        }
    }

    Text {
        id: title
        x: preview.padding
        y: preview.padding
        text: qsTr("Preview") + Style.languageChange
        textFormat: Text.PlainText
        font.family: Style.fontFamily
        font.pixelSize: 13
        color: Style.colors.primaryContentText
    }

    VideoArea {
        id: area
        x: preview.padding
        y: title.y + title.height + preview.padding
        width: 256
        height: 144
    }

    Button {
        id: button
        objectName: "ownVideoButton"
        x: preview.padding
        y: area.y + area.height + preview.padding
        width: 256
        height: 28
        text: (preview.blocked ? qsTr("Start My Video") : qsTr("Stop My Video"))
              + Style.languageChange
        onClicked: preview.toggleOwnVideo()
    }

    function toggleOwnVideo() {
        var starting = blocked;
        if (starting)
            uiData.showOwnVideo = true;
        var action = actionsProvider ? actionsProvider.getActionById(Action.VideoCall) : null;
        if (action)
            action.trigger();
        if (!starting)
            uiData.showOwnVideo = false;
        uiData.previewing = false;
    }

    Component.onCompleted: {
        area.videoItem.renderer.previewing = true;
        if (uiData && uiData.commsSessionUiHelper && call)
            uiData.commsSessionUiHelper.setVideoRenderer(true, area.videoItem, call);
    }
}
