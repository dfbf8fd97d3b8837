import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Styles 2.0

// The remote or own video of a call filling the communication's media area:
// a click closes the contact list and takes the focus, a double click
// toggles full screen. Destroyed, it lets go of the call's renderer.
VideoArea {
    id: widget
    objectName: isLocal ? "localVideoWidget" : "remoteVideoWidget"

    property bool notificationVisible: false
    property bool isLocal: false

    readonly property var uiData: typeof commsSessionUiData !== "undefined" ? commsSessionUiData
                                                                             : null
    readonly property var call: uiData && uiData.session ? uiData.session.call : null
    readonly property var host: typeof rootWindow !== "undefined" ? rootWindow : null

    signal doubleClicked

    anchors.fill: parent
    activeFocusOnTab: true

    Rectangle {
        anchors.fill: parent
        z: -1
        color: "black"
    }

    MouseArea {
        anchors.fill: parent
        onClicked: {
            if (widget.notificationVisible && widget.uiData)
                widget.uiData.closeContactList();
            widget.forceActiveFocus();
        }
        onDoubleClicked: {
            widget.doubleClicked();
            if (widget.host)
                widget.host.setFullscreen(!widget.host.isFullscreen);
        }
    }

    Component.onDestruction: {
        if (uiData && uiData.commsSessionUiHelper && call)
            uiData.commsSessionUiHelper.setVideoRenderer(isLocal, null, call);
    }
}
