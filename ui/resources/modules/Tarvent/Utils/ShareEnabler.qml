import QtQuick 2.15
import Tarvent 2.0

// Decides what a communication session offers for sharing, from the state of
// its webcollab, its share handler and the connection.
QtObject {
    id: enabler

    property var session: null
    property bool checkForPreparing: true
    // The application's facts, open to a binding of their own.
    property bool networkAvailable: AppInfo.networkAvailable
    property bool isUCaaSVariant: !!AppInfo.isUCaaSVariant

    readonly property var webcollab: session ? session.webcollab : null
    readonly property var shareHandler: session ? session.shareHandler : null
    readonly property bool webcollabExternal: !!session && !!session.externalWebcollab

    readonly property bool isLMSession: !!session && !!session.isLiveMeeting
    readonly property bool connected: networkAvailable && !!session
                                      && (isLMSession || !!session.xmppConnected)
    readonly property bool sessionOwner: !!shareHandler
                                         && (!!shareHandler.isSessionOwner
                                             || !!shareHandler.isRoomOwner)
    readonly property int wcState: webcollab ? webcollab.state : WebcollabNew.None
    readonly property bool isUCaaSNwayCall: isUCaaSVariant && !!session && !!session.isGroup
                                            && !!session.call && !session.isMyRoom
    readonly property bool isBroadcastChat: !!session && !!session.chat
                                            && !!session.chat.isBroadcast
    readonly property bool is1To1Session: !!session && !session.isGroup
    readonly property bool shareOngoing: !!webcollab && !!webcollab.otherShareOngoing
    readonly property bool wcPreparing: !!webcollab && !!webcollab.preparingShare
    readonly property bool wcOperable: connected && !!webcollab && !!shareHandler
                                       && !shareHandler.isActive && !isBroadcastChat
                                       && !isUCaaSNwayCall && wcState !== WebcollabNew.Reconnecting
                                       && (!checkForPreparing || !wcPreparing)
    readonly property bool participantShareEnabled: !!shareHandler
                                                    && !!shareHandler.isParticipantShareEnabled
    readonly property bool participantShareAvailable: !!shareHandler
                                                      && !!shareHandler.isParticipantShareAvailable

    readonly property bool canShare: connected && (webcollabExternal || (wcOperable && canStartShare))
    readonly property bool canPause: wcOperable && wcState === WebcollabNew.Sharing
    readonly property bool canResume: wcOperable && wcState === WebcollabNew.SharePaused
    readonly property bool canStop: canPause || canResume
    readonly property bool canStopParticipant: wcOperable && !is1To1Session && !webcollab.useMss
                                               && sessionOwner && participantShareEnabled
                                               && !webcollab.isFloorHolder
                                               && (wcState === WebcollabNew.Joined
                                                   || wcState === WebcollabNew.ViewingShare)
    readonly property bool canEnableParticipantShare: wcOperable && sessionOwner
                                                      && participantShareAvailable
                                                      && !is1To1Session

    // Who may start a share of the session's own webcollab: through the
    // meeting server in a live meeting, the owner or anybody after a failed
    // or without a share in a one-to-one session, otherwise the owner or
    // anybody the owner allowed.
    readonly property bool canStartShare: {
        if (!webcollab || !webcollab.canStart || wcState === WebcollabNew.Sharing
                || wcState === WebcollabNew.SharePaused)
            return false;
        if (isLMSession)
            return !!webcollab.canShareMss;
        if (is1To1Session)
            return sessionOwner || wcState === WebcollabNew.Error || wcState === WebcollabNew.None;
        return sessionOwner || participantShareEnabled;
    }

    // Written at trace level only, and only when that level is on.
    function trace(text) {
        if (Logger.isEnabled(Logger.ETrace))
            console.log(Logger.encode(Logger.ETrace, text));
    }

    function capabilityText(name) {
        return name + ": " + enabler[name];
    }

    readonly property var capabilities: ["canShare", "canPause", "canResume", "canStop",
        "canStopParticipant", "canEnableParticipantShare"]

    onCanShareChanged: trace(capabilityText("canShare"))
    onCanPauseChanged: trace(capabilityText("canPause"))
    onCanResumeChanged: trace(capabilityText("canResume"))
    onCanStopChanged: trace(capabilityText("canStop"))
    onCanStopParticipantChanged: trace(capabilityText("canStopParticipant"))
    onCanEnableParticipantShareChanged: trace(capabilityText("canEnableParticipantShare"))
    Component.onCompleted: trace("onCompleted:\n" + capabilities.map(capabilityText).join(", "))
}
