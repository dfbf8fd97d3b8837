import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Styles 2.0

// The header of a participant group ("Pending", "Joined") with its number
// of participants; a left click, Return, Enter or Space opens or closes it.
FocusScope {
    id: header
    objectName: "participantGroupDelegate"

    property var group: null
    property int contactCount: 0
    property bool open: true
    // Group headers show only while somebody waits to be let in.
    property bool shown: true
    readonly property string name: group ? QmlHelper.getParticipantListHeaderName(group) : ""

    signal toggled

    height: shown ? 28 : 0
    visible: shown
    activeFocusOnTab: shown
    Accessible.role: Accessible.Button
    Accessible.name: qsTr("Group: %1%2. %3").arg(name).arg(qsTr(" (%1)").arg(contactCount))
                     .arg(open ? qsTr("Click to collapse.") : qsTr("Click to expand."))

    Keys.onPressed: {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter
                || event.key === Qt.Key_Space) {
            header.toggled();
            event.accepted = true;
        }
    }

    Rectangle {
        anchors.fill: parent
        color: Style.colors.tertiaryBackground
    }

    Image {
        id: arrow
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        width: 10
        height: 10
        sourceSize: Qt.size(10, 10)
        source: Style.brandedImage("windows/MainWindow/contact_group_header_arrow.png")
        rotation: header.open ? 0 : -90
    }

    Text {
        objectName: "participantGroupName"
        anchors.left: arrow.right
        anchors.leftMargin: 8
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        text: header.name + qsTr(" (%1)").arg(header.contactCount) + Style.languageChange
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.family: Style.fontFamily
        font.pixelSize: 12
        font.weight: Font.Medium
        color: Style.colors.secondaryContentText
        renderType: Style.renderType
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton
        onClicked: header.toggled()
    }
}
