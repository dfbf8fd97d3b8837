import QtQuick 2.15
import QtQml.Models 2.15
import Tarvent 2.0
import Tarvent.Styles 2.0

// Derives the state of one communication and votes on the menu rows that
// depend on it; reads the communication's UI data from its context.
Item {
    id: enabler

    visible: false

    readonly property var uiData: typeof commsSessionUiData !== "undefined" ? commsSessionUiData
                                                                            : null
    readonly property var session: uiData ? uiData.session : null
    readonly property var menuBarHandler: uiData ? uiData.menuBarHandler : null
    readonly property var hostWindow: typeof rootWindow !== "undefined" ? rootWindow : null
    readonly property ShareEnabler shareEnabler: ShareEnabler {
        session: enabler.session
    }

    readonly property var webcollab: session ? session.webcollab : null
    readonly property var call: session ? session.call : null
    readonly property bool wcActive: shareEnabler.wcState !== WebcollabNew.None
                                     && shareEnabler.wcState !== WebcollabNew.Error
    readonly property bool sessionOwner: shareEnabler.shareHandler ? shareEnabler.sessionOwner
                                                                   : !!session && !!session.isSessionOwner
    readonly property bool inActiveCall: !!call && call.state === Call.InACall
    readonly property bool inVideoCall: !!call && call.type === Call.Video
    readonly property bool myRoomOwner: !!session && !!session.isOwnMyRoom
    readonly property bool myRoomSession: !!session && !!session.isMyRoom
    readonly property bool isSessionOwnerWithControls: sessionOwner && !!uiData && !!uiData.configXML
                                                       && !!uiData.configXML.conferenceModeratorControls
    readonly property bool groupSession: !!session && !!session.isGroup
    readonly property bool groupSessionRoomOwnerOrModerator: groupSession
                                                             && (myRoomOwner || isSessionOwnerWithControls)
    readonly property bool groupMessagingSession: shareEnabler.isBroadcastChat
    // The share's holder by name, else (someone the contacts do not know) by address.
    readonly property string floorHolderName: !!uiData && !!uiData.commsSessionUiHelper && !!webcollab
                                              ? (uiData.commsSessionUiHelper.getDisplayNameFromJid(
                                                     webcollab.floorHolderJid)
                                                 || webcollab.floorHolderJid) : ""
    readonly property bool meetMeConferenceLocked: !!session && !!session.meetMeConferenceLocked
    readonly property bool meetMeConferenceStarted: !!session && !!session.meetMeConferenceStarted
    readonly property bool liveMeetingConferenceStarted: !!session
                                                         && !!session.liveMeetingConferenceStarted
    readonly property var ownParticipant: !!session && !!session.participants
                                          ? session.participants.ownParticipant : null
    readonly property bool isLMSessionOwner: shareEnabler.isLMSession && !!ownParticipant
                                             && !!ownParticipant.isOwner
    readonly property var audioCallAction: !!uiData && !!uiData.actionsProvider
                                           ? uiData.actionsProvider.getActionById(Action.Call) : null
    readonly property bool viewingShare: shareEnabler.wcState === WebcollabNew.ViewingShare
    readonly property bool isCrossLaunchSession: !!session && !!session.isCrossLaunchSession

    // Shared conditions of several rows.
    readonly property bool shownInWindow: !!uiData && uiData.uiShowMode === CommsUIDefs.ShownInWindow
    readonly property bool callRowsShown: !groupMessagingSession && !isCrossLaunchSession
    readonly property bool conferenceStarted: meetMeConferenceStarted || liveMeetingConferenceStarted
    readonly property bool plexaVisible: !!uiData && !!uiData.plexaVisible
    readonly property bool infoPaneVisible: !!uiData && !!uiData.infoPaneVisible
    readonly property bool previewing: !!uiData && !!uiData.previewing
    readonly property bool audioCallEnabled: !!audioCallAction && audioCallAction.enabled
    readonly property int scalePercentage: webcollab ? webcollab.scalePercentage : 0
    readonly property bool isOwnContactSession: !!session && !!session.ownContactSession

    function shareScaleIsNot(percentage) {
        return viewingShare && scalePercentage !== percentage;
    }

    function setPreviewing(value) {
        if (uiData)
            uiData.previewing = value;
    }

    function setFullscreen(value) {
        if (hostWindow)
            hostWindow.setFullscreen(value);
    }

    function triggerAudioCall() {
        if (audioCallAction)
            audioCallAction.trigger();
    }

    // Every vote of the enabler: the row, the property voted on, the value.
    readonly property var votes: [
        { row: MenuBarActionId.EShowCommsWindow, property: "visible", value: () => shownInWindow },
        { row: MenuBarActionId.EHideCommsWindow, property: "visible", value: () => shownInWindow },
        { row: MenuBarActionId.EHideCommsWindow, property: "enabled",
          value: () => !!uiData && !!uiData.uiVisible },
        { row: MenuBarActionId.EOpenCommsTab, property: "enabled",
          value: () => !uiData || !uiData.isActiveTab },
        { row: MenuBarActionId.EOpenCommsTab, property: "visible", value: () => !shownInWindow },
        { row: MenuBarActionId.ESendFile, property: "visible",
          value: () => !groupSession && !!session && !!session.chatActive },
        { row: MenuBarActionId.EStartShare, property: "visible", value: () => shareEnabler.canShare },
        { row: MenuBarActionId.EStartShare, property: "enabled",
          value: () => shareEnabler.connected && (shareEnabler.webcollabExternal
                                                 || (!shareEnabler.shareOngoing
                                                     && !shareEnabler.isBroadcastChat)) },
        { row: MenuBarActionId.EPauseShare, property: "visible", value: () => shareEnabler.canPause },
        { row: MenuBarActionId.EResumeShare, property: "visible", value: () => shareEnabler.canResume },
        { row: MenuBarActionId.EStopShare, property: "visible", value: () => shareEnabler.canStop },
        { row: MenuBarActionId.EStopParticipantShare, property: "visible",
          value: () => shareEnabler.canStopParticipant },
        { row: MenuBarActionId.EShowAppWhenSharing, property: "visible",
          value: () => shareEnabler.canShare },
        { row: MenuBarActionId.EAllowParticipantShare, property: "visible",
          value: () => shareEnabler.canEnableParticipantShare },
        { row: MenuBarActionId.EFitToScreenShare, property: "enabled",
          value: () => viewingShare && !webcollab.fitToScreenMode },
        { row: MenuBarActionId.E50PercentShare, property: "enabled", value: () => shareScaleIsNot(50) },
        { row: MenuBarActionId.E100PercentShare, property: "enabled",
          value: () => shareScaleIsNot(100) },
        { row: MenuBarActionId.E200PercentShare, property: "enabled",
          value: () => shareScaleIsNot(200) },
        { row: MenuBarActionId.EZoomInShare, property: "enabled",
          value: () => viewingShare && scalePercentage < webcollab.maxScalePercentage },
        { row: MenuBarActionId.EZoomOutShare, property: "enabled",
          value: () => viewingShare && scalePercentage > webcollab.minScalePercentage },
        { row: MenuBarActionId.ELockAudioConference, property: "visible",
          value: () => meetMeConferenceStarted && !meetMeConferenceLocked },
        { row: MenuBarActionId.EUnlockAudioConference, property: "visible",
          value: () => meetMeConferenceStarted && meetMeConferenceLocked },
        { row: MenuBarActionId.EViewParticipants, property: "visible",
          value: () => !!uiData && groupSession && !isCrossLaunchSession && !infoPaneVisible },
        { row: MenuBarActionId.EHideParticipants, property: "visible",
          value: () => groupSession && infoPaneVisible },
        { row: MenuBarActionId.EDismissAllParticipants, property: "visible",
          value: () => groupSessionRoomOwnerOrModerator && !!session.participants
                       && session.participants.hasParticipants
                       && (!!session.chatActive || wcActive || meetMeConferenceStarted) },
        { row: MenuBarActionId.ECopyMyRoomAttendees, property: "visible", value: () => myRoomOwner },
        { row: MenuBarActionId.EMuteAllParticipants, property: "visible",
          value: () => conferenceStarted && groupSessionRoomOwnerOrModerator },
        { row: MenuBarActionId.EUnmuteAllParticipants, property: "visible",
          value: () => conferenceStarted && groupSessionRoomOwnerOrModerator },
        { row: MenuBarTextId.EParticipants, property: "visible",
          value: () => (groupSession || groupMessagingSession) && !isCrossLaunchSession },
        { row: MenuBarActionId.EShowInCallDialpad, property: "visible", value: () => callRowsShown },
        { row: Action.Call, property: "visible", value: () => callRowsShown },
        { row: Action.Chat, property: "visible", value: () => !!session && !session.chatActive },
        { row: Action.JaskCall, property: "visible", value: () => callRowsShown },
        { row: Action.VideoCall, property: "visible", value: () => callRowsShown },
        { row: Action.ViewPlexa, property: "visible",
          value: () => !!session && (!isOwnContactSession || groupSession)
                       && !!uiData.plexaUrlLoader && !plexaVisible },
        { row: Action.HidePlexa, property: "visible", value: () => plexaVisible },
        { row: MenuBarMenuId.ESharing, property: "visible", value: () => callRowsShown },
        { row: MenuBarActionId.EEnterFullScreen, property: "visible",
          value: () => !hostWindow || !hostWindow.isFullscreen },
        { row: MenuBarActionId.EExitFullScreen, property: "visible",
          value: () => !!hostWindow && hostWindow.isFullscreen },
        { row: MenuBarActionId.EConnectAudioCall, property: "enabled", value: () => audioCallEnabled },
        { row: MenuBarActionId.EConnectAudioCall, property: "visible", value: () => !!session && !call },
        { row: MenuBarActionId.EDisconnectAudioCall, property: "visible",
          value: () => !!call && audioCallEnabled },
        { row: MenuBarActionId.EShowVideoPreview, property: "visible",
          value: () => !!uiData && inVideoCall && !previewing },
        { row: MenuBarActionId.EShowVideoPreview, property: "enabled", value: () => inActiveCall },
        { row: MenuBarActionId.EHideVideoPreview, property: "visible",
          value: () => !!uiData && inVideoCall && previewing },
        { row: MenuBarActionId.EHideVideoPreview, property: "enabled", value: () => inActiveCall },
        { row: MenuBarActionId.EEndMeeting, property: "visible", value: () => isLMSessionOwner },
        { row: Action.InviteToMyRoom, property: "visible",
          value: () => !!uiData && !!uiData.myroomMeetingMethod },
        { row: MenuBarMenuId.ETransferTo, property: "visible",
          value: () => !isCrossLaunchSession && !myRoomSession },
        { row: MenuBarMenuId.EConferenceWith, property: "visible",
          value: () => !isCrossLaunchSession && !myRoomSession },
        { row: MenuBarMenuId.ECallRecording, property: "visible", value: () => !isCrossLaunchSession }
    ]

    readonly property var triggers: [
        { row: MenuBarActionId.EEnterFullScreen, action: () => setFullscreen(true) },
        { row: MenuBarActionId.EExitFullScreen, action: () => setFullscreen(false) },
        { row: MenuBarActionId.EConnectAudioCall, action: triggerAudioCall },
        { row: MenuBarActionId.EDisconnectAudioCall, action: triggerAudioCall },
        { row: MenuBarActionId.EShowVideoPreview, action: () => setPreviewing(true) },
        { row: MenuBarActionId.EHideVideoPreview, action: () => setPreviewing(false) },
        { row: MenuBarActionId.EEndMeeting, action: () => session.closeConference() }
    ]

    onMeetMeConferenceStartedChanged: console.log("meetMeConferenceStarted:" + meetMeConferenceStarted)

    MenuVotes {
        handler: enabler.menuBarHandler
        owner: enabler
        table: enabler.votes
    }

    Instantiator {
        model: enabler.triggers.length
        delegate: MenuRowTrigger {
            readonly property var entry: enabler.triggers[index]

            handler: enabler.menuBarHandler
            rowId: entry.row
            action: entry.action
        }
    }

    MenuRowText {
        handler: enabler.menuBarHandler
        rowId: MenuBarActionId.EStopParticipantShare
        // An "&" of the name must not become the row's mnemonic.
        value: qsTr("&End %1's Share", "In ../Sharing/ menu")
               .arg(enabler.floorHolderName.replace(/&/g, "&&")) + Style.languageChange
    }

    MenuRowText {
        handler: enabler.menuBarHandler
        rowId: MenuBarTextId.EParticipants
        value: qsTr("Participants", "In ../any_communication/ menu") + Style.languageChange
    }

    MenuRowText {
        handler: enabler.menuBarHandler
        rowId: MenuBarActionId.EShowLMCommsWindow
        value: enabler.uiData ? enabler.uiData.title : ""
    }
}
