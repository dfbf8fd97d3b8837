import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Controls 2.0
import Tarvent.Styles 2.0

// The share view of a communication: a line about the share's state, and
// a participant's share with zoom, scroll bars, keys, wheel and pinch.
FocusScope {
    id: widget
    objectName: "webCollabWidget"

    readonly property var uiData: typeof commsSessionUiData !== "undefined" ? commsSessionUiData : null
    readonly property var session: uiData ? uiData.session : null
    readonly property var webcollab: session ? session.webcollab : null
    readonly property var shareHandler: session ? session.shareHandler : null
    readonly property int shareState: webcollab ? webcollab.state : WebcollabNew.None
    readonly property bool viewing: shareState === WebcollabNew.ViewingShare
    readonly property bool ownShare: !!webcollab && webcollab.isFloorHolder
    readonly property bool showSharer: viewing && !!session && !!session.isGroup

    // What the full-screen controls offer for the viewed share.
    readonly property bool canZoomIn: viewing && webcollab.scalePercentage < webcollab.maxScalePercentage
    readonly property bool canZoomOut: viewing && webcollab.scalePercentage > webcollab.minScalePercentage
    readonly property bool canFitToScreen: viewing && !webcollab.fitToScreenMode
    readonly property bool canShowActualSize: viewing && webcollab.scalePercentage !== 100

    // The communications UI shows itself full screen or back.
    signal fullScreenRequested

    function zoomIn() {
        webcollab.incrementScaleStep();
    }

    function zoomOut() {
        webcollab.decrementScaleStep();
    }

    function fitToScreen() {
        webcollab.setFitToScreenMode();
    }

    function actualSize() {
        webcollab.setOneToOneScale();
    }

    focus: true

    function messageText() {
        switch (shareState) {
        case WebcollabNew.None:
        case WebcollabNew.ViewingShare:
            return "";
        case WebcollabNew.Reconnecting:
            return qsTr("Share disconnected, trying to reconnect.");
        case WebcollabNew.Error:
            return qsTr("Unable to start desktop share. Please try again later. If the problem persists, please contact your service provider.");
        }
        if (!ownShare)
            return "";
        switch (shareState) {
        case WebcollabNew.Joining:
            return qsTr("Waiting for the host to start sharing");
        case WebcollabNew.Joined:
        case WebcollabNew.SharePaused:
            return qsTr("Click the play button to start sharing your desktop.");
        case WebcollabNew.Sharing:
            return qsTr("<b>You are currently sharing your desktop.</b> Click the Pause button to pause sharing or click the \"Share Desktop\" button to stop sharing.");
        }
        return "";
    }

    Keys.onPressed: {
        if (!webcollab || !viewing)
            return;
        var ctrl = event.modifiers & Qt.ControlModifier;
        var handled = true;
        if (ctrl && (event.key === Qt.Key_Plus || event.key === Qt.Key_Equal))
            webcollab.incrementScaleStep();
        else if (ctrl && event.key === Qt.Key_Minus)
            webcollab.decrementScaleStep();
        else if (ctrl && event.key === Qt.Key_0)
            webcollab.setFitToScreenMode();
        else if (ctrl && event.key === Qt.Key_9)
            webcollab.setOneToOneScale();
        else if (event.key === Qt.Key_Right)
            webcollab.moveRight();
        else if (event.key === Qt.Key_Left)
            webcollab.moveLeft();
        else if (event.key === Qt.Key_Up)
            webcollab.moveUp();
        else if (event.key === Qt.Key_Down)
            webcollab.moveDown();
        else
            handled = false;
        event.accepted = handled;
    }

    Rectangle {
        id: messageLine
        objectName: "shareMessageLine"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: visible ? Math.max(32, message.implicitHeight + 12) : 0
        visible: message.text !== ""
        color: Style.colors.contentBackground

        AnimatedImage {
            id: waiting
            anchors.left: parent.left
            anchors.leftMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            width: 20
            height: 6
            visible: widget.shareState === WebcollabNew.Joining && widget.ownShare
            playing: visible && widget.visible
            source: "qrc:/loading_icon.gif"
        }

        Text {
            id: message
            anchors.left: waiting.visible ? waiting.right : parent.left
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            anchors.margins: 10
            wrapMode: Text.Wrap
            text: widget.messageText() + Style.languageChange
            textFormat: widget.shareState === WebcollabNew.Sharing ? Text.StyledText : Text.PlainText
            font.family: Style.fontFamily
            font.pixelSize: 12
            color: Style.colors.primaryContentText
            renderType: Style.renderType
        }
    }

    Rectangle {
        id: sharerRow
        objectName: "sharerRow"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: messageLine.bottom
        height: visible ? 30 : 0
        visible: widget.showSharer
        color: Style.colors.contentBackground

        Text {
            anchors.left: parent.left
            anchors.leftMargin: 10
            anchors.right: stopSharer.left
            anchors.verticalCenter: parent.verticalCenter
            elide: Text.ElideRight
            text: qsTr("Viewing: %1").arg(widget.webcollab ? widget.webcollab.floorHolderName : "")
                  + Style.languageChange
            textFormat: Text.PlainText
            font.family: Style.fontFamily
            font.pixelSize: 12
            color: Style.colors.primaryContentText
            renderType: Style.renderType
        }

        TextButton {
            id: stopSharer
            objectName: "stopSharerButton"
            anchors.right: parent.right
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            width: visible ? 24 : 0
            height: 24
            visible: !!widget.shareHandler && widget.shareHandler.isRoomOwner && !!widget.webcollab
                     && !widget.webcollab.useMss
            label: "\u25A0"
            Accessible.name: toolTip
            readonly property string toolTip: qsTr("Stop %1's Share")
                                              .arg(widget.webcollab ? widget.webcollab.floorHolderName : "")
            onClicked: widget.webcollab.stop()
        }
    }

    Item {
        id: viewArea
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: sharerRow.bottom
        anchors.bottom: parent.bottom
        clip: true
        visible: widget.viewing

        ViewShareBrisk {
            id: shareItem
            objectName: "viewShareBrisk"
            anchors.fill: parent
            visible: viewArea.visible && widget.visible
            webcollab: visible ? widget.webcollab : null
            Component.onCompleted: {
                backgroundColor = Style.colors.callBackground;
                resizeViewShare(width, height);
            }
            onWidthChanged: resizeViewShare(width, height)
            onHeightChanged: resizeViewShare(width, height)
            onVisibleChanged: {
                if (!visible && widget.webcollab) {
                    widget.webcollab.setViewWidth(0);
                    widget.webcollab.setViewHeight(0);
                }
            }
            onShareStarted: {
                if (widget.uiData)
                    widget.uiData.handleShareChanged(true);
            }
        }

        PinchArea {
            anchors.fill: parent
            onPinchStarted: widget.webcollab.startPinch()
            onPinchUpdated: widget.webcollab.updatePinchScale(pinch.scale)

            MouseArea {
                id: dragArea
                anchors.fill: parent
                property point last
                onPressed: {
                    last = Qt.point(mouse.x, mouse.y);
                    widget.forceActiveFocus();
                }
                onPositionChanged: {
                    widget.webcollab.scroll(mouse.x - last.x, mouse.y - last.y);
                    last = Qt.point(mouse.x, mouse.y);
                }
                onDoubleClicked: widget.fullScreenRequested()
                onWheel: {
                    if (wheel.modifiers & Qt.ControlModifier)
                        widget.webcollab.addScale(-wheel.angleDelta.y * 0.05 / 120);
                    else
                        widget.webcollab.scroll(wheel.angleDelta.x / 2, wheel.angleDelta.y / 2);
                }
            }
        }

        // Scroll bars: where the view lies on a picture larger than it.
        Rectangle {
            objectName: "horizontalShareScrollBar"
            readonly property real content: widget.webcollab ? widget.webcollab.contentWidth : 0
            visible: content > viewArea.width + 1
            anchors.bottom: parent.bottom
            height: 6
            radius: 3
            width: visible ? viewArea.width * viewArea.width / content : 0
            x: visible ? -widget.webcollab.translationX * viewArea.width / content : 0
            color: Style.colors.scrollBar
        }

        Rectangle {
            objectName: "verticalShareScrollBar"
            readonly property real content: widget.webcollab ? widget.webcollab.contentHeight : 0
            visible: content > viewArea.height + 1
            anchors.right: parent.right
            width: 6
            radius: 3
            height: visible ? viewArea.height * viewArea.height / content : 0
            y: visible ? -widget.webcollab.translationY * viewArea.height / content : 0
            color: Style.colors.scrollBar
        }
    }
}
