import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Controls 2.0
import Tarvent.Styles 2.0

// The participants of a group session, in groups whose headers show only
// while someone waits to be let in; above them the room's last moderator
// error, which goes when its close image is clicked or after a minute.
Item {
    id: participantsView
    objectName: "groupParticipants"

    property var uiData: null
    readonly property var session: uiData ? uiData.session : null
    readonly property var grouped: uiData ? uiData.groupedParticipants : null
    readonly property bool pending: !!grouped && grouped.hasPendingParticipants
    readonly property string meetMeError: uiData ? uiData.meetMeError : ""
    // A notification over the list: a click anywhere closes the panes above it.
    property bool notificationShown: false

    signal showTooltip(string text)
    signal hideTooltip

    onMeetMeErrorChanged: {
        if (meetMeError !== "")
            errorTimer.restart();
        else
            errorTimer.stop();
    }

    Timer {
        id: errorTimer
        objectName: "meetMeErrorTimer"
        interval: 60000
        onTriggered: participantsView.uiData.clearMeetMeError()
    }

    Rectangle {
        id: errorBar
        objectName: "meetMeErrorBar"
        width: parent.width
        height: visible ? Math.max(32, errorText.implicitHeight + 12) : 0
        visible: participantsView.meetMeError !== ""
        color: Style.colors.notificationBackground

        Text {
            id: errorText
            objectName: "meetMeErrorText"
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.right: closeError.left
            anchors.rightMargin: 6
            anchors.verticalCenter: parent.verticalCenter
            text: participantsView.meetMeError
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.family: Style.fontFamily
            font.pixelSize: 12
            color: Style.colors.errorText
            renderType: Style.renderType
        }

        Button {
            id: closeError
            objectName: "meetMeErrorClose"
            anchors.right: parent.right
            anchors.rightMargin: 6
            anchors.verticalCenter: parent.verticalCenter
            width: 20
            height: 20
            image_base: Style.brandedImage("controls/CloseButton/close")
            description: qsTr("Close") + Style.languageChange
            onClicked: participantsView.uiData.clearMeetMeError()
        }
    }

    ListView {
        id: list
        objectName: "participantList"
        anchors.top: errorBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: participantsView.uiData ? participantsView.uiData.participants : null
        activeFocusOnTab: true

        // The row's model and index reach the loaded row as its parent's.
        delegate: Loader {
            width: list.width
            readonly property bool groupRow: model.itemType === 0
            readonly property var rowModel: model
            readonly property int rowIndex: index
            sourceComponent: groupRow ? groupComponent : participantComponent
        }

        ScrollBar {
            flickableArea: list
        }
    }

    Component {
        id: groupComponent
        GroupDelegate {
            readonly property var row: parent ? parent.rowModel : null
            group: row ? row.group : null
            contactCount: row ? row.contactCount : 0
            open: row ? row.open : true
            shown: participantsView.pending
            onToggled: participantsView.grouped.toggleGroup(group && group.type === 0xFFFFF5 ? 0 : 1)
        }
    }

    Component {
        id: participantComponent
        GroupParticipantDelegate {
            readonly property var row: parent ? parent.rowModel : null
            uiData: participantsView.uiData
            participant: row ? row.participant : null
            contact: row ? row.contact : null
            isSelected: row ? row.selected : false
            rowIndex: parent ? parent.rowIndex : -1
            onShowTooltip: participantsView.showTooltip(text)
            onHideTooltip: participantsView.hideTooltip()
        }
    }

    MouseArea {
        anchors.fill: parent
        enabled: participantsView.notificationShown
        onPressed: {
            if (participantsView.uiData)
                participantsView.uiData.closeContactList();
            mouse.accepted = false;
        }
    }
}
