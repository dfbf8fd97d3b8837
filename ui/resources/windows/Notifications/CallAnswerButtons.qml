import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Controls 2.0
import Tarvent.Styles 2.0

// Answer with video, answer with audio, decline and, where wanted, chat.
Row {
    id: buttons

    property var session: null
    readonly property Call call: session && session.call ? session.call : null
    property int buttonWidth: 70
    property int buttonHeight: 30
    property bool showTextLabels: false
    property bool showChatButton: true
    readonly property bool videoUpdating: !!call && call.videoState === Call.UpdatingVideo
    readonly property bool jaskCall: !!call && (call.type === Call.Jask
                                               || call.type === Call.JaskConference)
    readonly property var actions: session ? session.actionsProvider : null
    readonly property Action videoAction: actions ? actions.getActionById(Action.VideoCall) : null
    readonly property Action chatAction: actions ? actions.getActionById(Action.Chat) : null
    readonly property bool videoShown: !!call && (call.type === Call.Video || videoUpdating)
                                       && !!videoAction && videoAction.enabled

    signal showTooltip(string text)
    signal hideTooltip
    signal focusedButtonNotVisible

    function aboutToAnswer() {
        commsSessionUiData.aboutToAnswerCall();
    }

    function answer(withVideo) {
        if (!call)
            return;
        aboutToAnswer();
        if (withVideo)
            call.accept();
        else
            call.acceptAudioOnly();
    }

    function decline() {
        if (!call)
            return;
        if (videoUpdating)
            call.acceptAudioOnly();
        else
            call.decline();
    }

    function chat() {
        commsSessionUiData.callNotificationAccepted();
        if (chatAction && chatAction.enabled)
            chatAction.trigger();
    }

    spacing: 10

    Repeater {
        model: [
            {
                "name": "video",
                "shown": buttons.videoShown,
                "label": qsTr("Video"),
                "tip": qsTr("Answer with Video"),
                "image": "reply_video"
            },
            {
                "name": "audio",
                "shown": !buttons.videoUpdating,
                "label": buttons.jaskCall ? qsTr("Accept") : qsTr("Audio"),
                "tip": buttons.videoShown ? qsTr("Answer with audio only")
                                          : buttons.jaskCall ? qsTr("Accept") : qsTr("Answer"),
                "image": buttons.videoShown ? "reply_no_video" : "reply_audio"
            },
            {
                "name": "decline",
                "shown": true,
                "label": qsTr("Decline"),
                "tip": qsTr("Decline"),
                "image": "reply_reject"
            }
        ]

        delegate: Rectangle {
            id: answerButton
            objectName: modelData.name + "Button"
            visible: modelData.shown
            width: buttons.buttonWidth
            height: buttons.buttonHeight
            radius: 5
            color: modelData.name === "decline" ? Style.colors.symbolicRed : Style.colors.symbolicGreen
            border.width: activeFocus ? 2 : 0
            border.color: Style.colors.focusRing
            activeFocusOnTab: true
            Accessible.role: Accessible.Button
            Accessible.name: modelData.tip + rootWindow.languageChangeProperty
            Accessible.onPressAction: clicked()
            Keys.onReturnPressed: clicked()
            Keys.onEnterPressed: clicked()
            onVisibleChanged: {
                if (!visible && activeFocus)
                    buttons.focusedButtonNotVisible();
            }

            function clicked() {
                if (modelData.name === "decline")
                    buttons.decline();
                else
                    buttons.answer(modelData.name === "video");
            }

            Text {
                anchors.centerIn: parent
                visible: buttons.showTextLabels
                text: modelData.label + rootWindow.languageChangeProperty
                textFormat: Text.PlainText
                font.pixelSize: 14
                color: Style.colors.callButtonReverse
            }

            Image {
                anchors.centerIn: parent
                visible: !buttons.showTextLabels
                source: buttons.showTextLabels ? ""
                                               : brandedImgs.pathPrefix() + "windows/Notifications/"
                                                 + modelData.image + ".png"
            }

            MouseArea {
                anchors.fill: parent
                hoverEnabled: true
                onEntered: buttons.showTooltip(modelData.tip + rootWindow.languageChangeProperty)
                onExited: buttons.hideTooltip()
                onClicked: answerButton.clicked()
            }
        }
    }

    Rectangle {
        id: chatButton
        objectName: "chatButton"
        visible: buttons.showChatButton && !!buttons.chatAction && buttons.chatAction.enabled
                 && !!buttons.session && !buttons.session.chatActive && !!buttons.session.contact
                 && !!buttons.session.contact.jid && !buttons.videoUpdating
        width: buttons.buttonHeight
        height: buttons.buttonHeight
        radius: 5
        color: Style.colors.primaryButtonReverse
        border.width: 1
        border.color: Style.colors.primaryButton
        Accessible.role: Accessible.Button
        Accessible.name: qsTr("Chat") + rootWindow.languageChangeProperty

        Image {
            anchors.centerIn: parent
            source: chatButton.visible
                    ? brandedImgs.pathPrefix() + "windows/Notifications/reply_chat.png" : ""
        }

        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            onEntered: buttons.showTooltip(qsTr("Chat") + rootWindow.languageChangeProperty)
            onExited: buttons.hideTooltip()
            onClicked: buttons.chat()
        }
    }
}
