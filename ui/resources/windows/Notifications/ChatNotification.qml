import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Controls 2.0
import Tarvent.Styles 2.0

// The toast of a chat message, an incoming file transfer or a share.
CommunicationNotification {
    id: chatToast

    readonly property var chat: session ? session.chat : null
    readonly property bool groupOrBroadcast: !!session && (!!session.isGroup
                                                           || !!session.isBroadcast)
    property string headerText: computeHeader()
    readonly property string messageText: {
        if (rootView.type === CommsNotification.FiletransferNotification)
            return qsTr("Incoming file transfer") + rootWindow.languageChangeProperty;
        if (rootView.type === CommsNotification.ShareNotification)
            return qsTr("Click to view shared content.") + rootWindow.languageChangeProperty;
        return chat && chat.reason ? chat.reason : "";
    }

    function computeHeader() {
        if (!session)
            return "";
        if (!groupOrBroadcast)
            return contact ? contact.name : "";
        const name = chat && chat.contactName ? chat.contactName : "";
        if (chat && chat.isMyRoom)
            return qsTr("My Room (%1)").arg(name) + rootWindow.languageChangeProperty;
        if (session.isBroadcast && rootWindow.commsSessionUiHelper)
            return rootWindow.commsSessionUiHelper.getFormCommunicationTitle(session);
        return qsTr("Group Chat (%1)").arg(name) + rootWindow.languageChangeProperty;
    }

    // The message as safe rich text: elided, escaped, with its smileys as pictures.
    function richMessage(text) {
        const elided = QmlHelper.elideText(text, message.width * 1.5, message.font.family,
                                           message.font.pixelSize);
        let escaped = QmlHelper.toHtmlEscaped(elided);
        if (chat && chat.messageModel && chat.messageModel.smileys)
            escaped = chat.messageModel.smileys.replaceSmileysAndEmojis(escaped, 13, 13);
        return QmlHelper.applyFontIfMsgHasUnicodeEmojis(escaped);
    }

    function accept() {
        commsSessionUiData.chatNotificationAccepted();
    }

    objectName: "chatNotification"
    Accessible.name: groupOrBroadcast ? headerText
                                      : qsTr("New message from %1, %2").arg(headerText).arg(
                                            messageText)
    onNotificationClicked: accept()
    Component.onCompleted: rootWindow.title = Qt.binding(function () {
        return chatToast.headerText;
    })

    Connections {
        target: chatToast.session && chatToast.session.isBroadcast ? chatToast.session : null
        ignoreUnknownSignals: true
        function onParticipantUpdated() {
            chatToast.headerText = chatToast.computeHeader();
        }
    }

    Column {
        anchors.top: parent.top
        anchors.topMargin: 10
        x: chatToast.avatarWidth + chatToast.avatarRightPadding + 10
        width: chatToast.width - x - 30
        spacing: 3

        Text {
            objectName: "header"
            width: parent.width
            text: chatToast.headerText
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.family: Style.fontFamily
            font.pixelSize: chatToast.headerTextSize
            font.weight: Font.Medium
            color: Style.colors.toasterText
        }

        Text {
            width: parent.width
            text: chatToast.chat && chatToast.chat.timestamp
                  ? QmlHelper.formatDateTime(chatToast.chat.timestamp) : ""
            textFormat: Text.PlainText
            font.family: Style.fontFamily
            font.pixelSize: chatToast.secondRowTextSize
            color: Style.colors.primaryContentText
        }

        Text {
            id: message
            objectName: "message"
            width: parent.width - 40
            text: rootView.type === CommsNotification.ChatNotification
                  ? chatToast.richMessage(chatToast.messageText) : chatToast.messageText
            textFormat: rootView.type === CommsNotification.ChatNotification ? Text.RichText
                                                                              : Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font.family: Style.fontFamily
            font.pixelSize: 13
            color: Style.colors.primaryContentText
        }
    }

    ChatIcon {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 8
        onAccepted: chatToast.accept()
    }
}
