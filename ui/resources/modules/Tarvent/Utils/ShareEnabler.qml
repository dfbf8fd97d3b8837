import QtQuick 2.15

// Decides what a communication session offers for sharing. The share-state
// capabilities stay false until the session's webcollab states are wired in.
QtObject {
    property var session: null
    property bool checkForPreparing: true
    // Fed from the application adapter by the user of the enabler.
    property bool networkAvailable: true
    property bool isUCaaSVariant: false

    readonly property var webcollab: session ? session.webcollab : null
    readonly property var shareHandler: session ? session.shareHandler : null
    readonly property bool webcollabExternal: !!session && !!session.externalWebcollab

    readonly property bool isLMSession: !!session && !!session.isLiveMeeting
    readonly property bool connected: networkAvailable && !!session
                                      && (isLMSession || !!session.xmppConnected)
    readonly property bool sessionOwner: !!shareHandler
                                         && (!!shareHandler.isSessionOwner
                                             || !!shareHandler.isRoomOwner)
    readonly property bool isUCaaSNwayCall: isUCaaSVariant && !!session && !!session.isGroup
                                            && !!session.call && !session.isMyRoom
    readonly property bool isBroadcastChat: !!session && !!session.chat
                                            && !!session.chat.isBroadcast
    readonly property bool is1To1Session: !!session && !session.isGroup
    readonly property bool shareOngoing: !!webcollab && !!webcollab.otherShareOngoing
    readonly property bool wcPreparing: !!webcollab && !!webcollab.preparingShare
    readonly property bool participantShareAvailable: !!shareHandler
                                                      && !!shareHandler.isParticipantShareAvailable

    readonly property bool canShare: connected && webcollabExternal
    readonly property bool canPause: false
    readonly property bool canResume: false
    readonly property bool canStop: canPause || canResume
    readonly property bool canStopParticipant: false
    readonly property bool canEnableParticipantShare: false
}
