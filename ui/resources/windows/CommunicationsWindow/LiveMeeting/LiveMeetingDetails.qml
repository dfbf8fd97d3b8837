import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Controls 2.0
import Tarvent.Styles 2.0

// What a meeting's large view shows without chat: a welcome with the user's
// name, how many joined, the dial-in number and the meeting's id, and a link
// to the other countries' numbers when the meeting has any. The numbers'
// list opens under the link and closes on a resize, a press outside it, the
// window's deactivation or a click on it.
Item {
    id: details
    objectName: "liveMeetingDetails"

    property var uiData: typeof commsSessionUiData !== "undefined" ? commsSessionUiData : null
    property var session: uiData ? uiData.session : null
    readonly property var contact: session ? session.contact : null
    readonly property var ownParticipant: session && session.participants
                                          ? session.participants.ownParticipant : null
    readonly property var grouped: uiData ? uiData.groupedParticipants : null
    readonly property int participantCount: grouped ? grouped.count : 0
    readonly property string ownName: ownParticipant && ownParticipant.contact
                                      ? ownParticipant.contact.name : ""
    readonly property string dialInNumber: contact && contact.myRoomConfNumber
                                           ? contact.myRoomConfNumber : ""
    readonly property string meetingId: session && session.conferenceId !== undefined
                                        ? session.conferenceId
                                        : contact && contact.myRoomConfPin1
                                          ? contact.myRoomConfPin1 : ""
    readonly property var pstnNumbers: session && session.pstnNumbersModel
                                       ? session.pstnNumbersModel : null
    readonly property bool hasAlternateNumbers: !!pstnNumbers
                                                && (pstnNumbers.length > 0
                                                    || pstnNumbers.count > 0)
    property bool numbersShown: false
    // Taken as the list opens: where the link's arrow points.
    property point arrowTip: Qt.point(0, 0)

    function toggleNumbers() {
        if (!numbersShown)
            arrowTip = link.mapToItem(details, link.downArrowPosition.x, link.downArrowPosition.y);
        numbersShown = !numbersShown;
    }

    onWidthChanged: numbersShown = false
    onHeightChanged: numbersShown = false

    Connections {
        target: typeof rootWindow !== "undefined" ? rootWindow : null
        ignoreUnknownSignals: true
        function onActiveChanged() {
            if (!rootWindow.active)
                details.numbersShown = false;
        }
    }

    Column {
        id: column
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width
        spacing: 8

        Text {
            objectName: "liveMeetingWelcome"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("Welcome, %1.").arg(details.ownName) + Style.languageChange
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.family: Style.fontFamily
            font.pixelSize: 20
            color: Style.colors.primaryContentText
            renderType: Style.renderType
        }

        Text {
            objectName: "liveMeetingParticipantCount"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: (details.participantCount === 1 ? qsTr("You are the first participant.")
                                                  : qsTr("Meeting has %n participants.", "",
                                                         details.participantCount))
                  + Style.languageChange
            textFormat: Text.PlainText
            font.family: Style.fontFamily
            font.pixelSize: 14
            color: Style.colors.secondaryContentText
            renderType: Style.renderType
        }

        Text {
            objectName: "liveMeetingDialInNumber"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            visible: details.dialInNumber !== ""
            text: qsTr("Dial-in Number: %1").arg(details.dialInNumber) + Style.languageChange
            textFormat: Text.PlainText
            font.family: Style.fontFamily
            font.pixelSize: 14
            color: Style.colors.secondaryContentText
            renderType: Style.renderType
        }

        Text {
            objectName: "liveMeetingId"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("Meeting ID: %1").arg(details.meetingId) + Style.languageChange
            textFormat: Text.PlainText
            font.family: Style.fontFamily
            font.pixelSize: 14
            color: Style.colors.secondaryContentText
            renderType: Style.renderType
        }

        LiveMeetingAlternateNumbersLink {
            id: link
            anchors.horizontalCenter: parent.horizontalCenter
            visible: details.hasAlternateNumbers
            onLinkClicked: details.toggleNumbers()
        }
    }

    // A press outside the list closes it.
    MouseArea {
        objectName: "dialInNumbersOutside"
        parent: details.numbersShown && typeof rootWindow !== "undefined" && rootWindow
                && rootWindow.contentItem ? rootWindow.contentItem : details
        anchors.fill: parent
        z: 10
        enabled: details.numbersShown
        visible: enabled
        onPressed: details.numbersShown = false
    }

    Loader {
        id: numbersLoader
        z: 11
        active: details.numbersShown
        x: Math.max(0, Math.min(details.width - width - 8, details.arrowTip.x - width / 2))
        y: details.arrowTip.y + 8
        sourceComponent: LiveMeetingDialInNumbers {
            uiData: details.uiData
            session: details.session
            connectorX: details.arrowTip.x - numbersLoader.x
            onCloseRequested: details.numbersShown = false
        }
    }
}
