import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Styles 2.0

// The info pane of a communication: for a group session the room's dial-in
// details and its participants; the contact card while one is shown.
Item {
    id: pane
    objectName: "commsInfoPane"

    readonly property var uiData: typeof commsSessionUiData !== "undefined" ? commsSessionUiData
                                                                             : null
    readonly property var session: uiData ? uiData.session : null
    readonly property var cardData: uiData && uiData.contactCardData ? uiData.contactCardData
                                                                      : null
    readonly property bool cardShown: !!cardData && !!cardData.contact && cardData.mode !== 0
    readonly property bool dialInShown: !!session && (session.isMyRoom || session.isLiveMeeting)
                                        && !apiDisabled("hasApiDisabledDialInfo")
    readonly property bool participantsShown: !!uiData && !(uiData.configXML
                                                            && uiData.configXML.isJaskOnly)
                                              && !apiDisabled("hasApiDisabledParticipantList")
    readonly property bool detailsShown: !!session && session.isGroup
                                         && !session.isCrossLaunchSession && !cardShown
                                         && (dialInShown || participantsShown)

    signal showTooltip(string text)
    signal hideTooltip

    // Whether the local API switched a part of the pane off; a session
    // without the question has nothing switched off.
    function apiDisabled(question) {
        return !!session && typeof session[question] === "function" && session[question]();
    }

    Rectangle {
        anchors.fill: parent
        color: Style.colors.secondaryBackground
    }

    Item {
        id: details
        anchors.fill: parent
        visible: pane.detailsShown

        DetailsPanel {
            id: dialIn
            width: parent.width
            session: pane.session
            visible: pane.dialInShown && hasDetails
            onShowTooltip: pane.showTooltip(text)
            onHideTooltip: pane.hideTooltip()
        }

        ParticipantsPanel {
            anchors.top: dialIn.visible ? dialIn.bottom : parent.top
            anchors.bottom: parent.bottom
            width: parent.width
            visible: pane.participantsShown
            uiData: pane.uiData
            onShowTooltip: pane.showTooltip(text)
            onHideTooltip: pane.hideTooltip()
        }
    }

    Loader {
        id: cardLoader
        objectName: "contactCardLoader"
        anchors.fill: parent
        readonly property string path: "qrc:/windows/CommunicationsWindow/ContactCard/ContactCard.qml"
        active: pane.cardShown && QmlHelper.checkResource(path)
        source: active ? path : ""

        Connections {
            target: cardLoader.item
            ignoreUnknownSignals: true
            function onShowTooltip(text) {
                pane.showTooltip(text);
            }
            function onHideTooltip() {
                pane.hideTooltip();
            }
        }
    }
}
