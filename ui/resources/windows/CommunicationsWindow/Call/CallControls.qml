import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Controls 2.0
import Tarvent.Styles 2.0

// A call's control strip: its information (marks, timer or state) and the
// hang-up, hold, mute, pull-call, transfer, conference, park and "More"
// buttons. Used by the communication view's header and by the main window's
// active rows.
Row {
    id: controls
    objectName: "callControls"

    readonly property var uiData: typeof commsSessionUiData !== "undefined" ? commsSessionUiData
                                                                             : null
    // The UI data's session and helper unless the user of the strip sets them.
    property var session: uiData ? uiData.session : null
    property var commsSessionUiHelper: uiData ? uiData.commsSessionUiHelper : null
    property bool callTransferVisible: false
    property bool addParticipantsVisible: false
    property bool callParkVisible: false
    property bool useCallStateText: true
    property bool showTimerWithHold: false
    property bool useTransferButton: false
    property bool useConferenceButton: false
    property bool useParkButton: false
    property bool useDottedAdvancedCallFeaturesMenu: false
    property bool advancedCallFeaturesMenuButtonVisible: true
    // The call menu behind "More" comes with its own view; until then the
    // button stays hidden.
    property bool callMenuAvailable: false
    property bool advancedCallMenuVisible: false
    property bool controlsVisible: true
    property var nextItemOnTabFocus: null
    property var tabFocusedButton: null
    property bool usePersistentSelection: false

    property alias muteMicButton: muteButton
    property alias hangUpBtn: hangUpButton

    readonly property var call: session ? session.call : null
    readonly property int callState: call ? call.state : Call.NotInACall
    readonly property var ownParticipant: session && session.participants
                                          ? session.participants.ownParticipant : null
    readonly property bool ownParticipantMuted: AppInfo.isLiveMeetingVariant && !!ownParticipant
                                                && !!ownParticipant.muted
    readonly property bool micMuted: (callState !== Call.NotInACall && !!call
                                      && call.microphoneMuted) || ownParticipantMuted
    readonly property bool isJaskCall: !!call && (call.type === Call.Jask
                                                  || call.type === Call.JaskConference)
    readonly property bool isLmMyRoom: !!session && session.isMyRoom && session.isLiveMeeting
    readonly property bool controlsHovered: hover.hovered
    readonly property bool callUsable: !!call && !call.sessionLost
    // The main window's rows have no session data: the session names the
    // provider its communication view made.
    readonly property var actionsProvider: uiData ? uiData.actionsProvider
                                                  : session ? session.actionsProvider : null
    readonly property var pullCallAction: isJaskCall && actionsProvider
                                          ? actionsProvider.getActionById(
                                                Action.PullCommsSessionCall) : null
    readonly property var windowActions: typeof menuHandler !== "undefined" ? menuHandler : null
    readonly property bool sessionTakesCallFeatures: !!session && !session.addingToConference
                                                     && !session.isMyRoom
    // The other call of a merge into a conference under way: the call placed
    // to add someone, or the call that person is to join.
    readonly property var mergePartner: !!session && session.addingToConference
                                        ? session.getConferenceAssociatedSession() : null

    signal showTooltip(string text)
    signal hideTooltip
    signal advancedCallFeaturesClicked(var mouse)
    signal unableToUnmute
    signal callControlButtonFocused
    signal callControlButtonTabFocused(string buttonName)

    // The microphone state last asked of the server while its answer is
    // pending (null: none), so that a second quick click turns it back.
    property var muteAsked: null

    function toggleMute() {
        if (ownParticipantMuted) {
            unableToUnmute();
            return;
        }
        if (!call)
            return;
        var muted = muteAsked !== null ? muteAsked : call.microphoneMuted;
        muteAsked = !muted;
        if (muted)
            call.unmuteMicrophone();
        else
            call.muteMicrophone();
    }

    function takeFocus(tabFocus) {
        moreButton.takeFocus(tabFocus);
    }

    function setTabFocus(buttonId) {
        for (var i = 0; i < buttons.children.length; ++i) {
            var button = buttons.children[i];
            if (button.objectName === buttonId && button.visible) {
                button.takeFocus(true);
                return;
            }
        }
    }

    function windowAction(type) {
        return windowActions && session ? windowActions.getCommsWindowAction(session, type) : null;
    }

    function connected(state) {
        return state === Call.InACall || state === Call.OnHold;
    }

    function featureShown(used, type) {
        return used && !!windowActions && windowActions.getButtonEnabled(type)
                && sessionTakesCallFeatures;
    }

    function buttonFocused(button) {
        tabFocusedButton = button;
        callControlButtonFocused();
        if (usePersistentSelection)
            callControlButtonTabFocused(button.objectName);
    }

    function buttonsChanged() {
        if (usePersistentSelection)
            callControlButtonTabFocused("none");
    }

    spacing: 8
    visible: controlsVisible

    Component.onDestruction: buttonsChanged()

    onCallChanged: muteAsked = null

    Connections {
        target: controls.call
        ignoreUnknownSignals: true
        function onMicrophoneMutedChanged() {
            if (controls.muteAsked === controls.call.microphoneMuted)
                controls.muteAsked = null;
        }
    }

    HoverHandler {
        id: hover
    }

    CallInfo {
        anchors.verticalCenter: parent.verticalCenter
        session: controls.session
        commsSessionUiHelper: controls.commsSessionUiHelper
        callState: controls.callState
        useCallStateText: controls.useCallStateText
        showTimerWithHold: controls.showTimerWithHold
        onShowTooltip: controls.showTooltip(text)
        onHideTooltip: controls.hideTooltip()
    }

    Row {
        id: buttons
        anchors.verticalCenter: parent.verticalCenter
        spacing: 1

        CallControlButton {
            id: hangUpButton
            objectName: "hangUpButton"
            strip: controls
            image_base: Style.brandedImage("windows/MainWindow/ActiveCommunications/activecommunication_end"
                                            + (controls.isJaskCall ? "_deskphone" : ""))
            enabled: controls.callUsable
            description: (controls.isLmMyRoom ? qsTr("Disconnect") : qsTr("Hang Up"))
                         + Style.languageChange
            onClicked: controls.call.close()
        }

        CallControlButton {
            id: holdButton
            objectName: "holdButton"
            strip: controls
            image_base: Style.brandedImage("windows/MainWindow/ActiveCommunications/activecommunication_hold")
            visible: !AppInfo.isLiveMeetingVariant
            enabled: controls.callUsable && (controls.callState === Call.InACall
                                             || controls.callState === Call.OnHold)
            active: controls.callState === Call.OnHold
            description: (controls.isLmMyRoom ? (active ? qsTr("Resume") : qsTr("Pause"))
                                              : (active ? qsTr("Unhold") : qsTr("Hold")))
                         + Style.languageChange
            onClicked: controls.call.toggleHold()
        }

        CallControlButton {
            id: muteButton
            objectName: "muteMic"
            strip: controls
            image_base: Style.brandedImage("windows/MainWindow/ActiveCommunications/activecommunication_mute")
            visible: !pullCallButton.visible
            enabled: controls.callUsable && controls.callState === Call.InACall
                     && controls.call.enableSoundControls
            active: controls.micMuted
            description: (controls.isLmMyRoom ? (active ? qsTr("Unmute") : qsTr("Mute"))
                                              : (active ? qsTr("Unmute Microphone")
                                                        : qsTr("Mute Microphone")))
                         + QmlHelper.getDecoratedMuteShortcutString() + Style.languageChange
            onClicked: controls.toggleMute()
        }

        CallControlButton {
            id: pullCallButton
            objectName: "pullCommsSessionCallButton"
            strip: controls
            image_base: Style.brandedImage("windows/MainWindow/ActiveCommunications/activecommunication_pull_call")
            visible: !!controls.pullCallAction
            enabled: controls.callUsable && controls.callState === Call.InACall
                     && !!controls.pullCallAction && controls.pullCallAction.enabled
            description: qsTr("Click to Pull Call") + Style.languageChange
            onClicked: controls.pullCallAction.trigger()
        }

        CallControlButton {
            id: transferButton
            readonly property var action: controls.windowAction(
                                              CommunicationsWindowMenuActions.ActionTransferCallNew)
            objectName: "transferButton"
            strip: controls
            image_base: Style.brandedImage("windows/MainWindow/ActiveCommunications/activecommunication_transfer")
            visible: controls.featureShown(controls.useTransferButton,
                                           CommunicationsWindowMenuActions.ActionTransferCallNew)
            enabled: !!action && action.enabled
            description: qsTr("Click to Transfer Call") + Style.languageChange
            onClicked: {
                if (controls.call && controls.call.isExecutive)
                    controls.windowActions.showExecutiveCallTransferMenu(controls.session);
                else
                    action.trigger();
            }
        }

        CallControlButton {
            id: conferenceButton
            readonly property var action: controls.windowAction(
                                              CommunicationsWindowMenuActions.ActionAddParticipantsNew)
            objectName: "conferenceButton"
            strip: controls
            image_base: Style.brandedImage("windows/MainWindow/ActiveCommunications/activecommunication_conference")
            visible: controls.featureShown(controls.useConferenceButton,
                                           CommunicationsWindowMenuActions.ActionAddParticipantsNew)
            enabled: !!action && action.enabled
            description: qsTr("Add People") + Style.languageChange
            onClicked: action.trigger()
        }

        // Once both calls are connected, the person called to be added joins the call.
        CallControlButton {
            id: mergeButton
            objectName: "mergeButton"
            strip: controls
            image_base: Style.brandedImage("windows/MainWindow/ActiveCommunications/activecommunication_mergecall")
            visible: !!controls.mergePartner && !!controls.mergePartner.call
                     && controls.connected(controls.callState)
                     && controls.connected(controls.mergePartner.call.state)
            description: qsTr("Merge Calls") + Style.languageChange
            onClicked: controls.session.addToConference(controls.session)
        }

        CallControlButton {
            id: parkButton
            readonly property var action: controls.windowAction(
                                              CommunicationsWindowMenuActions.ActionCallPark)
            objectName: "parkButton"
            strip: controls
            image_base: Style.brandedImage("windows/MainWindow/ActiveCommunications/activecommunication_park")
            visible: controls.featureShown(controls.useParkButton,
                                           CommunicationsWindowMenuActions.ActionCallPark)
            enabled: !!action && action.enabled
            description: qsTr("Click to Park Call") + Style.languageChange
            onClicked: action.trigger()
        }

        CallControlButton {
            id: moreButton
            objectName: "advancedCallFeaturesMenuButton"
            strip: controls
            readonly property bool liveMeeting: !!controls.session && controls.session.isLiveMeeting
            image_base: Style.brandedImage(liveMeeting
                                            ? "windows/CommunicationsWindow/LiveMeeting/adjust_volume"
                                            : controls.useDottedAdvancedCallFeaturesMenu
                                              ? "windows/options_dotted"
                                              : "windows/CommunicationsWindow/advanced_call_menu")
            visible: controls.advancedCallFeaturesMenuButtonVisible && controls.callMenuAvailable
            enabled: !controls.callTransferVisible && !controls.callParkVisible
                     && !(controls.addParticipantsVisible && !!controls.session
                          && controls.session.allowedToInvite)
            active: controls.advancedCallMenuVisible
            description: (liveMeeting ? qsTr("Adjust Volume") : qsTr("More")) + Style.languageChange
            onClicked: controls.advancedCallFeaturesClicked(mouse)
        }
    }
}
