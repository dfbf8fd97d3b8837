import QtQuick 2.15

// Derives the state of one communication for the menu rows that depend on
// it; reads the communication's UI data from its context.
Item {
    id: enabler

    visible: false

    readonly property var uiData: typeof commsSessionUiData !== "undefined"
                                  ? commsSessionUiData : null
    readonly property var session: uiData ? uiData.session : null
    readonly property ShareEnabler shareEnabler: ShareEnabler {
        session: enabler.session
    }

    readonly property bool groupSession: !!session && !!session.isGroup
    readonly property bool myRoomOwner: !!session && !!session.isOwnMyRoom
    readonly property bool myRoomSession: !!session && !!session.isMyRoom
    readonly property bool groupMessagingSession: shareEnabler.isBroadcastChat
    readonly property bool isCrossLaunchSession: !!session && !!session.isCrossLaunchSession
    readonly property bool meetMeConferenceLocked: !!session && !!session.meetMeConferenceLocked
    readonly property bool meetMeConferenceStarted: !!session && !!session.meetMeConferenceStarted
    readonly property bool liveMeetingConferenceStarted: !!session
                                                         && !!session.liveMeetingConferenceStarted
    readonly property bool sessionOwner: shareEnabler.shareHandler ? shareEnabler.sessionOwner
                                                                   : !!session && !!session.isSessionOwner

    onMeetMeConferenceStartedChanged: console.log("meetMeConferenceStarted:" + meetMeConferenceStarted)
}
