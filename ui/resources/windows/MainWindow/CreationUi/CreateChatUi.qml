import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Styles 2.0
import "../../CommunicationsWindow/Chat"

// "New Chat": the recipients, their earlier conversation as a preview and
// the first message, whose sending opens the chat.
FocusScope {
    id: page
    objectName: "createChatUi"

    readonly property var uiData: typeof creationUiData !== "undefined" ? creationUiData : null
    readonly property int maxRecipients: 30
    readonly property bool chatEnabled: recipients.count <= maxRecipients && !recipients.invalidNames
    readonly property bool hasInputData: recipients.hasInputData || messageInput.text !== ""
    readonly property var previewSource: preview.messageModel ? preview.messageModel.sourceModel
                                                              : null

    signal showTooltip(string text)
    signal hideTooltip

    function setDefaultFocus() {
        recipients.focusInput();
    }

    // The tab closes once the chat exists; otherwise the message stays.
    function send(text) {
        if (!uiData || uiData.startChatAndCloseUi(text))
            return;
        Qt.callLater(function() {
            messageInput.chatMessageEdit.text = text;
            messageInput.chatMessageEdit.cursorPosition = text.length;
        });
    }

    CreationHeading {
        id: heading
        objectName: "createChatHeading"
        x: 12
        text: qsTr("New Chat") + Style.languageChange
    }

    ContactSelectionField {
        id: recipients
        z: 2
        anchors.top: heading.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 12
        anchors.topMargin: 0
        labelText: qsTr("To") + Style.languageChange
        maxContactCount: page.maxRecipients
        maxAvailableHeight: page.height - y - height - 8
        contactSelectionModel: page.uiData ? page.uiData.contactSelectionModel : null
        onShowTooltip: page.showTooltip(text)
        onHideTooltip: page.hideTooltip()
    }

    Item {
        id: conversation
        anchors.top: recipients.bottom
        anchors.topMargin: 8
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        enabled: page.chatEnabled
        opacity: enabled ? 1 : 0.5

        ChatWidget {
            id: preview
            objectName: "chatPreview"
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: separator.top
            messageModel: page.uiData ? page.uiData.messageModel : null
            textSelectionHelper: page.uiData ? page.uiData.textSelectionHelper : null
            historyLinksModel: page.uiData ? page.uiData.historyLinksModel : null
        }

        Rectangle {
            id: separator
            anchors.bottom: messageInput.top
            width: parent.width
            height: 1
            color: Style.colors.separators
        }

        ChatMessageInput {
            id: messageInput
            objectName: "createChatMessageInput"
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: implicitHeight
            smileyModel: page.uiData ? page.uiData.smileyModel : null
            maxMessageLength: page.previewSource && page.previewSource.maxMessageLength
                              ? page.previewSource.maxMessageLength : 0
            onSendMessage: page.send(text)
        }
    }
}
