import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Styles 2.0

// A group's kind ("Room" for the user's room, "Meeting" in a live meeting)
// and its number of participants.
Column {
    id: info
    objectName: "roomParticipantsInfo"

    property var session: null
    property int participantCount: 0

    readonly property bool ownRoom: !!session && session.isOwnMyRoom
    readonly property string kindText: AppInfo.isLiveMeetingVariant ? qsTr("Meeting")
                                                                    : ownRoom ? qsTr("Room") : ""

    spacing: 2

    ControlStyles {
        id: styles
    }

    Row {
        spacing: 4
        visible: info.kindText !== ""

        Image {
            anchors.verticalCenter: parent.verticalCenter
            source: styles.brandedImage("windows/CommunicationsWindow/room_small.png")
            width: sourceSize.width / 2
            height: sourceSize.height / 2
            visible: info.ownRoom
        }

        Text {
            text: info.kindText + styles.languageChange
            textFormat: Text.PlainText
            font.family: styles.fontFamily
            font.pixelSize: 9
            color: styles.getColor("SecondaryContentText")
            renderType: styles.renderType
        }
    }

    Text {
        objectName: "participantCountText"
        width: parent.width
        text: qsTr("%n participants", "", info.participantCount) + styles.languageChange
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.family: styles.fontFamily
        font.pixelSize: 10
        color: styles.getColor("SecondaryContentText")
        renderType: styles.renderType
    }
}
