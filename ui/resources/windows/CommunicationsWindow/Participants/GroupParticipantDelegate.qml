import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Controls 2.0
import Tarvent.Styles 2.0

// One participant of a group session: picture, name, what the participant
// is (owner, guest) and its availability; icons for its call, share and
// chat; "Accept" and "Decline" while a guest waits to be let in. Names and
// addresses are the peers' own texts and shown as plain text.
FocusScope {
    id: row
    objectName: "participantDelegate"

    property var uiData: null
    property var participant: null
    property var contact: null
    property bool isSelected: false
    property int rowIndex: -1

    readonly property var session: uiData ? uiData.session : null
    readonly property bool liveMeeting: !!session && session.isLiveMeeting
    readonly property bool roomSession: !!session && (session.isMyRoom || session.isLiveMeeting
                                                      || !!session.isUlvoSession)
    readonly property int affiliation: participant ? participant.chatAffiliation : 0
    readonly property bool guest: affiliation === 3 || (!!contact && contact.isGuest)
    readonly property bool pendingGuest: affiliation === 4
    readonly property bool own: !!participant && participant.isOwnParticipant
    readonly property int state: participant ? participant.state : 0
    readonly property bool inChat: (state & 1) !== 0
    readonly property bool inCall: (state & 2) !== 0
    readonly property bool inShare: (state & 4) !== 0
    readonly property bool muted: !!participant && participant.muted
    readonly property bool muteControl: !!session && (session.isOwnMyRoom
                                                      || (!!session.isUlvoSession
                                                          && session.isSessionOwner))
    readonly property string name: {
        var shown = contact ? QmlHelper.peerText(contact.name) : "";
        if (shown !== "")
            return shown;
        return liveMeeting ? qsTr("Dial-in Caller") : qsTr("Unknown");
    }
    readonly property string subtitle: guest ? qsTr("Guest")
                                             : contact && !contact.jid && contact.workPhone
                                               ? QmlHelper.peerText(contact.workPhone) : ""
    readonly property var presence: contact ? contact.presence : null
    readonly property string availability: presence && typeof presenceHelper !== "undefined"
                                           && presenceHelper
                                           ? presenceHelper.availabilityText(presence.internalPresence)
                                           : ""
    readonly property string until: presence ? QmlHelper.formatPresenceExpirationTime(
                                                   presence.expirationTime) : ""
    readonly property string presenceText: until !== "" ? qsTr("%1 until %2").arg(availability)
                                                                              .arg(until)
                                                        : availability
    readonly property bool menuAvailable: !!uiData
    readonly property bool mayManage: !own && (!liveMeeting || (!!session && session.isSessionOwner))
                                      && (!guest || (!!session && (session.isOwnMyRoom
                                                                   || session.isLiveMeeting)))

    signal showTooltip(string text)
    signal hideTooltip

    height: 48
    Accessible.role: Accessible.ListItem
    Accessible.name: name

    function select(mouse) {
        var handler = uiData ? uiData.participantSelectionHandler : null;
        if (handler && !isSelected)
            handler.select(rowIndex, mouse ? mouse.modifiers : 0);
    }

    function openMenu(target) {
        if (!menuAvailable || !participant)
            return;
        var handler = uiData.participantSelectionHandler;
        var participants = target === moreButton || !handler ? [participant]
                                                              : handler.selectionAsParticipantsList();
        uiData.showParticipantPopupMenu(participants, target.mapToGlobal(0, target.height));
    }

    function answer(accept) {
        if (!session || !contact)
            return;
        if (accept)
            session.handleNewGuestRequestAccepted(contact.jid);
        else
            session.handleNewGuestRequestRejected(contact.jid);
    }

    Keys.onPressed: {
        if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter) && !own) {
            openMenu(row);
            event.accepted = true;
        }
    }

    Rectangle {
        anchors.fill: parent
        color: row.isSelected ? Style.colors.cellSelectedBackground
                              : Style.colors.hoverBackground
        opacity: row.isSelected ? 1 : mouseArea.containsMouse ? 0.05 : 0
    }

    MouseArea {
        id: mouseArea
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onPressed: {
            row.select(mouse);
            hoverTimer.stop();
            if (row.uiData)
                row.uiData.hideParticipantMouseOver();
        }
        onClicked: {
            if (mouse.button === Qt.RightButton && !row.own)
                row.openMenu(row);
        }
        onEntered: hoverTimer.restart()
        onExited: {
            hoverTimer.stop();
            if (row.uiData)
                row.uiData.hideParticipantMouseOver();
        }
    }

    // The hover card shows after the pointer rested on the row.
    Timer {
        id: hoverTimer
        interval: 500
        onTriggered: {
            if (!row.liveMeeting && row.uiData)
                row.uiData.showParticipantMouseOver(row.participant);
        }
    }

    RoundAvatar {
        id: avatar
        objectName: "participantAvatar"
        width: 32
        height: 32
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        contactSource: row.contact
    }

    Column {
        anchors.left: avatar.right
        anchors.leftMargin: 10
        anchors.right: statusRow.left
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        spacing: 1

        Row {
            width: parent.width
            spacing: 6

            Text {
                id: nameText
                objectName: "participantName"
                width: Math.min(implicitWidth, parent.width - (ownerBadge.visible
                                                               ? ownerBadge.width + 6 : 0))
                text: row.name + Style.languageChange
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.family: Style.fontFamily
                font.pixelSize: 13
                color: Style.colors.primaryContentText
                renderType: Style.renderType
            }

            Rectangle {
                id: ownerBadge
                objectName: "ownerBadge"
                visible: !!row.participant && row.participant.isOwner
                anchors.verticalCenter: nameText.verticalCenter
                width: ownerText.implicitWidth + 8
                height: ownerText.implicitHeight + 2
                radius: 3
                color: Style.colors.tertiaryBackground

                Text {
                    id: ownerText
                    anchors.centerIn: parent
                    text: qsTr("Owner") + Style.languageChange
                    textFormat: Text.PlainText
                    font.family: Style.fontFamily
                    font.pixelSize: 9
                    color: Style.colors.secondaryContentText
                    renderType: Style.renderType
                }
            }
        }

        Text {
            objectName: "participantSubtitle"
            width: parent.width
            visible: text !== ""
            text: row.subtitle + Style.languageChange
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.family: Style.fontFamily
            font.pixelSize: 11
            color: Style.colors.secondaryContentText
            renderType: Style.renderType
        }

        Row {
            width: parent.width
            spacing: 4
            visible: !row.guest && !row.pendingGuest && !!row.presence

            Image {
                anchors.verticalCenter: parent.verticalCenter
                width: 10
                height: 10
                sourceSize: Qt.size(10, 10)
                source: row.presence ? QmlHelper.getPresenceIcon(row.presence.internalPresence) : ""
            }

            Text {
                objectName: "participantPresence"
                width: parent.width - 14
                text: row.presenceText + Style.languageChange
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.family: Style.fontFamily
                font.pixelSize: 10
                color: Style.colors.secondaryContentText
                renderType: Style.renderType
                Accessible.name: qsTr("Presence state is %1").arg(text)
            }
        }
    }

    Row {
        id: statusRow
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2

        Button {
            objectName: "participantCallButton"
            width: 24
            height: 24
            visible: !row.pendingGuest && row.roomSession && row.inCall
            opacity: row.muted ? 0.5 : 1
            image_base: Style.brandedImage("windows/CommunicationsWindow/Participants/participant_incall")
            description: (row.muteControl
                          ? qsTr("%1 Participant").arg(row.muted ? qsTr("Unmute") : qsTr("Mute"))
                          : row.muted ? qsTr("Muted Participant") : qsTr("In Call"))
                         + Style.languageChange
            onEntered: row.showTooltip(description)
            onExited: row.hideTooltip()
        }

        Button {
            objectName: "participantShareIcon"
            width: 24
            height: 24
            visible: !row.pendingGuest && row.inShare
            image_base: Style.brandedImage("windows/CommunicationsWindow/Participants/participant_inshare")
            description: qsTr("In %1").arg(qsTr("Share")) + Style.languageChange
            onEntered: row.showTooltip(description)
            onExited: row.hideTooltip()
        }

        Button {
            objectName: "participantChatIcon"
            width: 24
            height: 24
            visible: !row.pendingGuest && row.inChat && !row.inShare
            image_base: Style.brandedImage("windows/CommunicationsWindow/Participants/participant_inchat")
            description: qsTr("In %1").arg(qsTr("Chat")) + Style.languageChange
            onEntered: row.showTooltip(description)
            onExited: row.hideTooltip()
        }

        Button {
            objectName: "acceptGuestButton"
            width: 24
            height: 24
            visible: row.pendingGuest
            activeFocusOnTab: visible
            image_base: Style.brandedImage("windows/CommunicationsWindow/Participants/guest_accept")
            description: qsTr("Accept") + Style.languageChange
            Accessible.name: description
            onEntered: row.showTooltip(description)
            onExited: row.hideTooltip()
            onClicked: row.answer(true)
            Keys.onSpacePressed: row.answer(true)
            Keys.onReturnPressed: row.answer(true)
            Keys.onEnterPressed: row.answer(true)
        }

        Button {
            objectName: "declineGuestButton"
            width: 24
            height: 24
            visible: row.pendingGuest
            activeFocusOnTab: visible
            image_base: Style.brandedImage("windows/CommunicationsWindow/Participants/guest_decline")
            description: qsTr("Decline") + Style.languageChange
            Accessible.name: description
            onEntered: row.showTooltip(description)
            onExited: row.hideTooltip()
            onClicked: row.answer(false)
            Keys.onSpacePressed: row.answer(false)
            Keys.onReturnPressed: row.answer(false)
            Keys.onEnterPressed: row.answer(false)
        }

        Button {
            id: moreButton
            objectName: "participantMoreButton"
            width: 24
            height: 24
            visible: row.menuAvailable && !row.pendingGuest && !!row.contact && !row.contact.isAnonymous
            enabled: row.mayManage
            useHoverBackground: true
            image_base: Style.brandedImage("windows/CommunicationsWindow/advanced_call_menu")
            description: qsTr("More") + Style.languageChange
            onEntered: row.showTooltip(description)
            onExited: row.hideTooltip()
            onClicked: row.openMenu(moreButton)
        }
    }
}
