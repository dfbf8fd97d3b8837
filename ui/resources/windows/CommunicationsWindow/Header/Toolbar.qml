import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Controls 2.0
import Tarvent.Styles 2.0

// The header's buttons: the room button, one button per communication
// action of the session (call, call from phone, video call, chat), then the
// share, info and portal buttons.
Row {
    id: toolbar
    objectName: "communicationToolbar"

    property var session: null
    property bool useGroupMessaging: false
    property bool infoPaneAvailable: true

    readonly property var uiData: typeof commsSessionUiData !== "undefined" ? commsSessionUiData
                                                                             : null
    readonly property var actionsProvider: uiData ? uiData.actionsProvider : null
    readonly property var call: session ? session.call : null
    readonly property int callState: call ? call.state : Call.NotInACall
    readonly property bool videoCall: !!call && (call.type === Call.Video
                                                 || call.type === Call.VideoConference
                                                 || call.type === Call.VideoShareSending
                                                 || call.type === Call.VideoShareReceiving)
    readonly property bool jaskCall: !!call && (call.type === Call.Jask
                                                || call.type === Call.JaskConference)
    readonly property bool isCrossLaunchSession: !!session && session.isCrossLaunchSession
    readonly property bool hideCommunicationButtons: useGroupMessaging
                                                     || (!!session && session.ownContactSession
                                                         && !session.isOwnMyRoom)
    property int prevCallState: Call.NotInACall
    property bool disableOnHangup: false
    property alias callButton: communicationButtons.callButton
    property alias videoButton: communicationButtons.videoButton
    property alias infoButton: infoButton

    signal showTooltip(string text)
    signal hideTooltip
    signal commButtonClickedOnTab(var button)

    function takeFocus() {
        var candidates = [roomButton].concat(communicationButtons.buttons())
                .concat([shareButton, infoButton, portalButton]);
        for (var i = 0; i < candidates.length; ++i) {
            if (candidates[i].visible) {
                candidates[i].forceActiveFocus(Qt.TabFocusReason);
                return;
            }
        }
    }

    // A call that ended from a connected state blocks the call button for a moment.
    onCallStateChanged: {
        if (callState === Call.NotInACall && (prevCallState === Call.InACall
                                              || prevCallState === Call.OnHold
                                              || prevCallState === Call.OnHoldByPeer)) {
            disableOnHangup = true;
            hangupBlock.restart();
        }
        prevCallState = callState;
    }

    spacing: 1

    Timer {
        id: hangupBlock
        interval: 2000
        onTriggered: toolbar.disableOnHangup = false
    }

    Text {
        id: roomButton
        objectName: "roomButton"
        readonly property var joinAction: toolbar.actionsProvider && !toolbar.isCrossLaunchSession
                                          ? toolbar.actionsProvider.getActionById(Action.JoinRoom)
                                          : null
        readonly property var inviteAction: toolbar.actionsProvider
                                            ? toolbar.actionsProvider.getActionById(
                                                  Action.InviteToMyRoom) : null
        readonly property var action: joinAction && joinAction.enabled
                                      ? joinAction
                                      : inviteAction && inviteAction.enabled ? inviteAction : null
        anchors.verticalCenter: parent.verticalCenter
        visible: !!action
        activeFocusOnTab: visible
        text: (action === joinAction ? qsTr("Join Room") : qsTr("Invite to Room"))
              + Style.languageChange
        textFormat: Text.PlainText
        font.family: Style.fontFamily
        font.pixelSize: 13
        font.weight: Font.Medium
        font.underline: roomMouse.containsMouse
        color: roomMouse.containsMouse ? Style.colors.primaryButton : Style.colors.icon
        renderType: Style.renderType
        Keys.onReturnPressed: action.trigger()
        Keys.onEnterPressed: action.trigger()

        MouseArea {
            id: roomMouse
            anchors.fill: parent
            hoverEnabled: true
            onClicked: roomButton.action.trigger()
        }
    }

    Item {
        width: 6
        height: 1
        visible: roomButton.visible && communicationButtons.visible
    }

    ToolbarSeparator {
        visible: roomButton.visible && communicationButtons.visible
    }

    ToolbarCommunicationButtons {
        id: communicationButtons
        host: toolbar
        visible: hasVisibleButton && !toolbar.useGroupMessaging && !toolbar.isCrossLaunchSession
    }

    ToolbarShareButton {
        id: shareButton
        toolbar: toolbar
    }

    ToolbarSeparator {
        visible: infoButton.visible
    }

    Button {
        id: infoButton
        objectName: "infoButton"
        readonly property bool liveMeeting: !!toolbar.session && toolbar.session.isLiveMeeting
        width: 32
        height: 32
        useHoverBackground: true
        useActive: true
        activeFocusOnTab: true
        visible: toolbar.infoPaneAvailable && !toolbar.isCrossLaunchSession && !!toolbar.session
                 && toolbar.session.state !== 0
        image_base: Style.brandedImage(liveMeeting
                                        ? "windows/CommunicationsWindow/LiveMeeting/participant_list"
                                        : "windows/CommunicationsWindow/info")
        description: (liveMeeting ? qsTr("Participant List") : qsTr("Info")) + Style.languageChange
        active: !!toolbar.uiData && toolbar.uiData.infoPaneVisible
        onEntered: toolbar.showTooltip(description)
        onExited: toolbar.hideTooltip()
        onClicked: toolbar.uiData.infoPaneVisible = !toolbar.uiData.infoPaneVisible

        ToolbarActiveMark {}
    }

    Button {
        id: portalButton
        objectName: "portalButton"
        readonly property bool ownContact: !!toolbar.session && toolbar.session.ownContactSession
        width: 32
        height: 32
        useHoverBackground: true
        useActive: true
        activeFocusOnTab: true
        visible: !!toolbar.uiData && !!toolbar.uiData.plexaUrlLoader
                 && toolbar.uiData.plexaEnabled !== false
                 && (!ownContact || toolbar.session.isOwnMyRoom || toolbar.session.chatActive)
        image_base: Style.brandedImage("windows/CommunicationsWindow/plexa")
        description: QmlHelper.getPlexaTranslation(true) + Style.languageChange
        active: !!toolbar.uiData && toolbar.uiData.plexaVisible
        onEntered: toolbar.showTooltip(description)
        onExited: toolbar.hideTooltip()
        onClicked: toolbar.uiData.plexaVisible = !toolbar.uiData.plexaVisible

        ToolbarActiveMark {}
    }
}
