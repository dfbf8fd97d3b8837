import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Controls 2.0
import Tarvent.Styles 2.0
import "../../CommunicationsWindow/Call"

// One active communication of the main window: who it is with, whether it
// is a call, a meeting or a chat, and a call's controls (with its timer also
// while on hold).
Item {
    id: row

    readonly property var session: model.session !== undefined ? model.session : null
    readonly property var contact: session ? session.contact : null
    readonly property bool callActive: !!model.callActive
    readonly property bool meeting: !!model.isMeeting
    readonly property string kind: meeting ? qsTr("Meeting")
                                           : callActive ? qsTr("Call in progress") : qsTr("Chat")
    readonly property var host: typeof rootWindow !== "undefined" ? rootWindow : null
    // The communication's title, as its tab shows it: the contact's name, a
    // number the user dialled, or a group's title. The host's change property
    // makes it read again when a call's contact is resolved.
    readonly property string title: {
        var helper = host ? host.commsSessionUiHelper : null;
        var changed = host ? host.formCommunicationTitleChangeProperty : "";
        var text = helper && session ? helper.getFormCommunicationTitle(session) + changed : "";
        if (text === "" && contact)
            text = contact.name;
        return text;
    }

    // The width at the right that the call controls take (with their margin).
    readonly property real controlsWidth: callControls.visible ? callControls.width + 8 : 0

    objectName: "activeCommunicationDelegate"
    height: 60

    Rectangle {
        anchors.fill: parent
        color: Style.colors.cellSelectedBackground
        opacity: mouseArea.containsMouse ? 1 : 0
    }

    RoundAvatar {
        id: avatar
        width: 36
        height: 36
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        contactSource: row.contact
    }

    // The name takes the whole width; a call's controls sit at the right of
    // the second line, beside the kind when there is room for it.
    Column {
        id: texts
        anchors.left: avatar.right
        anchors.leftMargin: 10
        anchors.right: parent.right
        anchors.rightMargin: 14
        anchors.top: callControls.visible ? parent.top : undefined
        anchors.topMargin: 6
        anchors.verticalCenter: callControls.visible ? undefined : parent.verticalCenter
        spacing: callControls.visible ? 12 : 3

        Text {
            objectName: "activeCommunicationName"
            width: parent.width
            text: row.title !== "" ? QmlHelper.peerText(row.title) : qsTr("Unknown")
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.family: Style.fontFamily
            font.pixelSize: 14
            color: Style.colors.primaryContentText
            renderType: Style.renderType
        }

        Row {
            width: callControls.visible ? Math.max(0, callControls.x - 8 - texts.x) : parent.width
            visible: !callControls.visible || width >= 40
            spacing: 5

            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 8
                height: 8
                radius: 4
                color: row.callActive ? Style.colors.symbolicGreen
                                      : Style.colors.primaryButton
            }

            Text {
                width: Math.max(0, parent.width - 13)
                elide: Text.ElideRight
                textFormat: Text.PlainText
                text: row.kind + Style.languageChange
                font.family: Style.fontFamily
                font.pixelSize: 12
                color: Style.colors.secondaryContentText
                renderType: Style.renderType
            }
        }
    }

    CallControls {
        id: callControls
        objectName: "activeCallControls"
        readonly property var configXml: row.host ? row.host.configXml : null
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 2
        z: 1
        session: row.session
        commsSessionUiHelper: row.host ? row.host.commsSessionUiHelper : null
        controlsVisible: row.callActive && !!row.session && !!row.session.call
        showTimerWithHold: true
        useTransferButton: !!configXml && !!configXml.transferButtonEnabled
        useConferenceButton: !!configXml && !!configXml.conferenceButtonEnabled
        useParkButton: !!configXml && !!configXml.callParkButtonEnabled
        onShowTooltip: controlsToolTip.showToolTip(text)
        onHideTooltip: controlsToolTip.hideToolTip()
    }

    ToolTip {
        id: controlsToolTip
    }

    Rectangle {
        anchors.bottom: parent.bottom
        anchors.left: avatar.right
        anchors.leftMargin: 10
        anchors.right: parent.right
        height: 1
        color: Style.colors.separators
    }

    MouseArea {
        id: mouseArea
        anchors.fill: parent
        hoverEnabled: true
    }
}
