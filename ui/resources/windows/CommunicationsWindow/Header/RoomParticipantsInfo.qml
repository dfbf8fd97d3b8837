import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Styles 2.0

// A group's kind ("Room" for the user's room, "Meeting" in a live meeting)
// and its number of participants, on one line so that the header's row
// holds them under the title.
Row {
    id: info
    objectName: "roomParticipantsInfo"

    property var session: null
    property int participantCount: 0

    readonly property bool ownRoom: !!session && session.isOwnMyRoom
    readonly property string kindText: AppInfo.isLiveMeetingVariant ? qsTr("Meeting")
                                                                    : ownRoom ? qsTr("Room") : ""

    spacing: 6

    Row {
        id: kind
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        visible: info.kindText !== ""

        Image {
            anchors.verticalCenter: parent.verticalCenter
            source: Style.brandedImage("windows/CommunicationsWindow/room_small.png")
            // A line's height, so that the title and this line fit the
            // header's row.
            width: 16
            height: 16
            visible: info.ownRoom
        }

        Text {
            objectName: "roomKindText"
            anchors.verticalCenter: parent.verticalCenter
            text: info.kindText + Style.languageChange
            textFormat: Text.PlainText
            font.family: Style.fontFamily
            font.pixelSize: 9
            color: Style.colors.secondaryContentText
            renderType: Style.renderType
        }
    }

    Text {
        objectName: "participantCountText"
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(0, info.width - (kind.visible ? kind.width + info.spacing : 0))
        text: qsTr("%n participants", "", info.participantCount) + Style.languageChange
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.family: Style.fontFamily
        font.pixelSize: 10
        color: Style.colors.secondaryContentText
        renderType: Style.renderType
    }
}
