import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Controls 2.0
import Tarvent.Styles 2.0
import Tarvent.Utils 2.0
import "../Call"

// The top of a session's view: avatar, the peer's presence or the room's
// participants, the call controls in the middle and the toolbar at the
// right; under it the "Complete Transfer" row while a transfer waits.
Column {
    id: topBar
    objectName: "communicationTopBar"

    property var session: null
    property bool useGroupMessaging: false
    property bool sessionExpired: false
    property bool advancedCallMenuVisible: false
    readonly property real panelX: callControls.x + callControlsPlace.x
    readonly property real panelWidth: callControls.width
    property alias commsButtons: toolbar
    property alias callControlButtons: callControls
    property var callMenu: null

    readonly property var uiData: typeof commsSessionUiData !== "undefined" ? commsSessionUiData
                                                                             : null
    readonly property bool fullScreen: typeof rootWindow !== "undefined" && !!rootWindow
                                       && !!rootWindow.isFullscreen
    readonly property bool connected: !uiData || uiData.roomApprovalState === undefined
                                      || uiData.roomApprovalState === RoomApprovalState.Connected
    readonly property bool group: !!session && session.isGroup
    readonly property var configXml: uiData ? uiData.configXML : null
    readonly property bool showAvatar: !!configXml && configXml.presenceEnabled
                                       && typeof profilePictureHelper !== "undefined"
                                       && !!profilePictureHelper
                                       && profilePictureHelper.showProfilePictures

    signal showTooltip(string text)
    signal hideTooltip
    signal advancedCallFeaturesClicked(var mouse)
    signal focusedButtonNotVisible

    function takeFocus() {
        if (callControls.visible)
            callControls.takeFocus(true);
        else
            toolbar.takeFocus();
    }

    width: parent ? parent.width : 600

    Item {
        id: contentRow
        objectName: "headerContentRow"
        width: parent.width
        height: 40
        visible: !topBar.fullScreen

        Button {
            id: leaveButton
            objectName: "leaveMeetingButton"
            anchors.left: parent.left
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            visible: AppInfo.isLiveMeetingVariant
            width: visible ? Math.min(leaveText.implicitWidth + 16, contentRow.width / 3) : 0
            height: 28
            borderWidth: 1
            description: qsTr("Leave Meeting") + Style.languageChange
            onClicked: topBar.uiData.quit()

            Text {
                id: leaveText
                anchors.fill: parent
                anchors.margins: 4
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: leaveButton.description
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.family: Style.fontFamily
                font.pixelSize: 14
                color: Style.colors.primaryContentText
                renderType: Style.renderType
            }
        }

        RoundAvatar {
            id: avatar
            objectName: "headerAvatar"
            anchors.left: leaveButton.right
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            width: visible ? 32 : 0
            height: 32
            visible: topBar.showAvatar
            contactSource: topBar.session && !(topBar.group && !topBar.session.isOwnMyRoom)
                           ? topBar.session.contact : null
            source: topBar.group && !topBar.session.contact
                    ? DefaultAvatarUrls.defaultSmallGroupAvatar : ""
        }

        Column {
            id: identity
            anchors.left: avatar.right
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            // Up to the call controls, which sit in the middle of the space
            // between this column and the toolbar, else up to the toolbar.
            width: Math.max(0, (callControls.visible ? callControlsPlace.x + callControls.x
                                                     : toolbar.x) - x - 8)
            visible: !AppInfo.isLiveMeetingVariant
            spacing: 1

            Text {
                objectName: "headerTitle"
                width: parent.width
                text: topBar.uiData ? topBar.uiData.title : ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.family: Style.fontFamily
                font.pixelSize: 13
                font.weight: Font.Medium
                color: Style.colors.primaryContentText
                renderType: Style.renderType
            }

            ContactPresenceInfo {
                width: parent.width
                visible: !topBar.group
                contact: topBar.session ? topBar.session.contact : null
            }

            RoomParticipantsInfo {
                width: parent.width
                visible: topBar.group
                session: topBar.session
                participantCount: topBar.session && topBar.session.participants
                                  ? topBar.session.participants.count || 0 : 0
            }
        }

        Item {
            id: callControlsPlace
            anchors.left: avatar.right
            anchors.leftMargin: 8
            anchors.right: toolbar.left
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            visible: topBar.connected && !topBar.sessionExpired

            CallControls {
                id: callControls
                anchors.centerIn: parent
                session: topBar.session
                commsSessionUiHelper: topBar.uiData ? topBar.uiData.commsSessionUiHelper : null
                callTransferVisible: !!topBar.uiData && topBar.uiData.callTransferVisible
                addParticipantsVisible: !!topBar.uiData && topBar.uiData.addParticipantsVisible
                callParkVisible: !!topBar.uiData && topBar.uiData.callParkVisible
                advancedCallMenuVisible: topBar.advancedCallMenuVisible
                callMenuAvailable: true
                controlsVisible: !!topBar.session && !!topBar.session.call && !topBar.useGroupMessaging
                onShowTooltip: topBar.showTooltip(text)
                onHideTooltip: topBar.hideTooltip()
                onAdvancedCallFeaturesClicked: topBar.advancedCallFeaturesClicked(mouse)
            }
        }

        Toolbar {
            id: toolbar
            anchors.right: parent.right
            anchors.rightMargin: 5
            anchors.verticalCenter: parent.verticalCenter
            visible: topBar.connected && !topBar.sessionExpired
            session: topBar.session
            useGroupMessaging: topBar.useGroupMessaging
            onShowTooltip: topBar.showTooltip(text)
            onHideTooltip: topBar.hideTooltip()
            // A button used from the keyboard hands the focus to the hang-up
            // button; the next Tab comes back to it.
            onCommButtonClickedOnTab: {
                callControls.hangUpBtn.KeyNavigation.tab = button;
                callControls.hangUpBtn.forceActiveFocus(Qt.TabFocusReason);
            }
        }
    }

    Item {
        id: callButtonRow
        objectName: "callButtonRow"
        width: parent.width
        height: visible ? 40 : 0
        visible: !!topBar.uiData && topBar.uiData.callTransferButtonVisible

        TextButton {
            objectName: "completeTransferButton"
            anchors.centerIn: parent
            width: 160
            height: 30
            label: qsTr("Complete Transfer") + Style.languageChange
            onVisibleChanged: if (visible) forceActiveFocus()
            onClicked: topBar.session.transferCallToThis()
        }
    }

    Rectangle {
        width: parent.width
        height: 1
        visible: topBar.connected
        color: Style.colors.contentSeparator
    }
}
