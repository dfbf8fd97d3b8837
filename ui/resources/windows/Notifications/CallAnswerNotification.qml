import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Controls 2.0
import Tarvent.Styles 2.0

// The toast of an incoming call: who calls, from which number, and the
// answer buttons.
CommunicationNotification {
    id: callToast

    readonly property Call call: session && session.call ? session.call : null
    readonly property bool videoCall: !!call && call.type === Call.Video
    readonly property bool groupCall: !!call && (!!session.isGroup
                                                 || call.type === Call.AudioConference
                                                 || call.type === Call.VideoConference
                                                 || call.type === Call.JaskConference)
    readonly property bool executiveCall: !!call && !!call.isExecutiveCall
    readonly property string callerName: call && call.callerName ? call.callerName : ""
    readonly property string headerText: {
        if (!call)
            return "";
        if (groupCall)
            return callerName === "" ? qsTr("Group Call") + rootWindow.languageChangeProperty
                                     : qsTr("Group Call (%1)").arg(callerName)
                                       + rootWindow.languageChangeProperty;
        if (executiveCall)
            return qsTr("Executive Call (%1)").arg(call.executiveName)
                    + rootWindow.languageChangeProperty;
        if (!contact)
            return callerName;
        return contact.callDisplayName !== undefined ? contact.callDisplayName : contact.name;
    }
    readonly property string number: call && call.phoneNumber ? call.phoneNumber : ""
    readonly property string identity: {
        const shown = executiveCall ? callerName : number;
        return shown === "anonymous" ? qsTr("anonymous") : shown;
    }
    readonly property string secondRowText: (number === "" || number === headerText)
                                            ? qsTr("Incoming call")
                                              + rootWindow.languageChangeProperty
                                            : qsTr("%1 - %2").arg(identity).arg(
                                                  qsTr("Incoming call"))
                                              + rootWindow.languageChangeProperty
    readonly property string diversion: call && call.diversionText ? call.diversionText : ""

    objectName: "callAnswerNotification"
    implicitWidth: 350
    width: implicitWidth + 10 + (videoCall ? 120 + 20 : 0)
    height: 85 + (counter.visible ? counter.height : 0) + header.height + secondRow.height
            + (diversionRow.visible ? diversionRow.height : 0)
    focus: true
    Accessible.name: (videoCall ? qsTr("Incoming video call, %1")
                                : qsTr("Incoming call, %1")).arg(headerText)
    Component.onCompleted: {
        forceActiveFocus();
        rootWindow.title = Qt.binding(function () { return callToast.headerText; });
    }
    Component.onDestruction: hideTooltip()

    AutoAcceptanceCounter {
        id: counter
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 2
        height: 30
        textFontSize: 13
        remainingTime: callToast.call && callToast.call.answerAfterRemainingTime !== undefined
                       ? callToast.call.answerAfterRemainingTime : -1
    }

    Text {
        id: header
        objectName: "header"
        anchors.top: counter.visible ? counter.bottom : parent.top
        anchors.topMargin: 10
        x: callToast.avatarWidth + callToast.avatarRightPadding + 10
        width: Math.min(implicitWidth,
                        callToast.width - x - chatButton.width - webPop.width - 40)
        text: callToast.headerText
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.family: Style.fontFamily
        font.pixelSize: callToast.headerTextSize
        font.weight: Font.Medium
        color: Style.colors.toasterText
    }

    Rectangle {
        id: chatButton
        objectName: "toastChatButton"
        readonly property var chatAction: callToast.session && callToast.session.actionsProvider
                                          ? callToast.session.actionsProvider.getActionById(
                                                Action.Chat) : null
        visible: !!chatAction && chatAction.enabled && !callToast.session.chatActive
                 && !!callToast.call && callToast.call.videoState !== Call.UpdatingVideo
        width: visible ? 32 : 0
        height: 32
        anchors.left: header.right
        anchors.leftMargin: 8
        anchors.verticalCenter: header.verticalCenter
        color: "transparent"
        Accessible.role: Accessible.Button
        Accessible.name: qsTr("Chat") + rootWindow.languageChangeProperty

        Image {
            anchors.centerIn: parent
            source: "qrc:/png_input_images/windows/CommunicationsWindow/MediaThumbnails/chat_normal.png"
        }

        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            onEntered: callToast.showTooltip(qsTr("Chat") + rootWindow.languageChangeProperty)
            onExited: callToast.hideTooltip()
            onClicked: {
                commsSessionUiData.callNotificationIgnored();
                if (chatButton.chatAction && chatButton.chatAction.enabled)
                    chatButton.chatAction.trigger();
            }
        }
    }

    WebPopButton {
        id: webPop
        anchors.left: chatButton.right
        anchors.leftMargin: 4
        anchors.verticalCenter: header.verticalCenter
        session: callToast.session
        onShowTooltip: callToast.showTooltip(text)
        onHideTooltip: callToast.hideTooltip()
    }

    Text {
        id: secondRow
        objectName: "secondRow"
        anchors.top: header.bottom
        anchors.topMargin: 4
        anchors.left: header.left
        anchors.right: parent.right
        anchors.rightMargin: 10
        text: callToast.secondRowText
        textFormat: Text.PlainText
        elide: Text.ElideRight
        font.family: Style.fontFamily
        font.pixelSize: callToast.secondRowTextSize
        color: Style.colors.primaryContentText
    }

    Text {
        id: diversionRow
        objectName: "diversionRow"
        visible: !callToast.executiveCall && callToast.diversion !== ""
        anchors.top: secondRow.bottom
        anchors.topMargin: 2
        anchors.left: header.left
        anchors.right: parent.right
        anchors.rightMargin: 10
        text: qsTr("via %1").arg(callToast.diversion === "Anonymous" ? qsTr("Anonymous")
                                                                      : callToast.diversion)
              + rootWindow.languageChangeProperty
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        font.family: Style.fontFamily
        font.pixelSize: callToast.secondRowTextSize
        color: Style.colors.primaryContentText
    }

    CallAnswerButtons {
        id: answerButtons
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 10
        session: callToast.session
        showTextLabels: true
        showChatButton: false
        buttonWidth: 120
        onShowTooltip: callToast.showTooltip(text)
        onHideTooltip: callToast.hideTooltip()
    }
}
