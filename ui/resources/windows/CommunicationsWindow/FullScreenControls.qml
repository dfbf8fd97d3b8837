import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Controls 2.0
import Tarvent.Styles 2.0

// The controls over a session's media: the full-screen and share zoom
// buttons at the top right, the call controls of full screen and the mute
// indicator shown there while the controls are hidden.
Item {
    id: controls

    // The communication view these controls belong to.
    property var view: null

    readonly property var uiData: view ? view.uiData : null
    readonly property bool fullScreen: !!view && view.fullScreen
    readonly property bool controlsShown: !!view && view.showFullScreenControls
    readonly property int uiState: uiData ? uiData.commsUIState : CommsUIDefs.CommsNone
    readonly property bool mediaState: uiState === CommsUIDefs.CommsLocalVideo
                                       || uiState === CommsUIDefs.CommsRemoteVideo
                                       || uiState === CommsUIDefs.CommsShare
    readonly property bool shareState: uiState === CommsUIDefs.CommsShare
    readonly property var share: view && view.shareViewItem ? view.shareViewItem : null
    readonly property bool muted: !!view && !!view.callObject && view.callObject.microphoneMuted
    readonly property string images: "qrc:/windows/MainWindow/"

    OptionalView {
        id: callControls
        objectName: "fullScreenCallControls"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        // Above the media bar, which shows with these controls.
        anchors.bottomMargin: 16 + (controls.view && controls.view.thumbnailBarHeight
                                    ? controls.view.thumbnailBarHeight : 0)
        active: controls.fullScreen && !!controls.view && controls.view.call
        opacity: controls.fullScreen && controls.view.call && !controls.view.useGroupMessaging
                 && (controls.controlsShown || (!!item && item.activeFocus)) ? 1 : 0
        path: "qrc:/windows/CommunicationsWindow/Call/CallControls.qml"

        // The pointer on the controls keeps them longer.
        HoverHandler {
            onHoveredChanged: {
                if (controls.view) {
                    controls.view.activityOnControls = hovered;
                    controls.view.activityStarted();
                }
            }
        }

        Behavior on opacity {
            NumberAnimation { duration: 250 }
        }
    }

    Image {
        objectName: "fullScreenMuteIndicator"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 8
        width: 50
        height: 50
        source: Style.brandedImage("windows/CommunicationsWindow/full_screen_mute_indicator.png")
        visible: controls.fullScreen && !controls.controlsShown && controls.muted
        opacity: 0.7
    }

    Row {
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.topMargin: controls.fullScreen ? 8 : 60
        anchors.rightMargin: 8
        spacing: 4
        visible: controls.fullScreen ? controls.controlsShown : controls.mediaState

        Repeater {
            model: controls.shareState ? zoomButtons : []

            Button {
                width: 36
                height: 36
                image_base: controls.images + "Zoom/" + modelData.image
                description: qsTranslate("FullScreenControls", modelData.text) + Style.languageChange
                enabled: !!controls.share && controls.share[modelData.enabledBy]
                onClicked: controls.share[modelData.action]()
                onEntered: controls.view.showTooltip(description)
                onExited: controls.view.hideTooltip()
            }
        }

        Button {
            objectName: "fullScreenButton"
            width: 36
            height: 36
            image_base: controls.images + "FullScreen/"
                        + (controls.fullScreen ? "stop_fullscreen" : "start_fullscreen")
            description: (controls.fullScreen ? qsTr("Exit Full Screen") : qsTr("Full Screen"))
                         + Style.languageChange
            onClicked: controls.view.host.setFullscreen(!controls.fullScreen)
            onEntered: controls.view.showTooltip(description)
            onExited: controls.view.hideTooltip()
        }
    }

    // The share view's zoom steps; each button is enabled by a flag of the share view.
    readonly property var zoomButtons: [
        { image: "zoom_in", text: QT_TR_NOOP("Zoom In"), action: "zoomIn", enabledBy: "canZoomIn" },
        { image: "zoom_out", text: QT_TR_NOOP("Zoom Out"), action: "zoomOut",
          enabledBy: "canZoomOut" },
        { image: "fit_to_screen", text: QT_TR_NOOP("Fit To Screen"), action: "fitToScreen",
          enabledBy: "canFitToScreen" },
        { image: "one_to_one", text: QT_TR_NOOP("Actual Size"), action: "actualSize",
          enabledBy: "canShowActualSize" }
    ]
}
