import QtQuick 2.15
import Tarvent.Controls 2.0
import Tarvent.Styles 2.0

// The chat input of a session: Enter sends (never a blank text), Shift+Enter
// breaks the line, a counter shows near the length limit, a smiley picker
// and a send-file button sit beside the text. The unsent text survives a
// rebuild of the view through the UI data.
FocusScope {
    id: input
    objectName: "chatMessageInput"

    property alias chatMessageEdit: edit
    property int maxMessageLength: 0
    property var smileyModel: null
    property bool fileTransferEnabled: false
    // The spell-check highlighter of the input, when there is one.
    property var highlighter: null
    readonly property alias text: edit.text
    // The counter shows from this share of the limit on.
    readonly property real counterThreshold: 0.9
    readonly property bool counterShown: maxMessageLength > 0
                                         && edit.length >= Math.floor(maxMessageLength * counterThreshold)

    signal sendMessage(string text)
    signal sendFileClicked
    // The draft changed; the UI data keeps it.
    signal draftChanged(string text)

    implicitHeight: Math.max(44, Math.min(140, edit.contentHeight + 22))

    function trySend() {
        var message = edit.text;
        if (message.trim() === "")
            return false;
        sendMessage(message);
        // The cursor goes to the start first: the text area measures its
        // cursor place again as the emptied text is laid out, before the
        // cursor would follow.
        edit.cursorPosition = 0;
        edit.text = "";
        if (highlighter)
            highlighter.clearWordsCount();
        return true;
    }

    // A smiley's text is a word of its own: blanks go around it where the
    // neighbouring characters are not blanks already.
    function insertSmiley(shortcut) {
        var at = edit.cursorPosition;
        var before = at > 0 ? edit.text.charAt(at - 1) : "";
        var after = edit.text.charAt(at);
        var word = (before !== "" && !/\s/.test(before) ? " " : "") + shortcut
                + (after === "" || !/\s/.test(after) ? " " : "");
        edit.insert(at, word);
        edit.cursorPosition = at + word.length;
        edit.forceActiveFocus();
    }

    Rectangle {
        anchors.fill: parent
        color: Style.colors.contentBackground
    }

    Rectangle {
        anchors.top: parent.top
        width: parent.width
        height: 1
        color: Style.colors.separators
    }

    BackgroundTextEdit {
        id: edit
        objectName: "chatMessageEdit"
        anchors.left: parent.left
        anchors.leftMargin: 8
        anchors.right: buttons.left
        anchors.rightMargin: 4
        anchors.top: parent.top
        anchors.topMargin: 5
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 5
        focus: true
        maxMessageLength: input.maxMessageLength
        emptyText: qsTr("Type a message") + Style.languageChange
        // The hint stays until the first character, also while focused.
        emptyTextUsesActiveFocus: false
        frameVisible: false
        // The spelling layer below opens the edit menu.
        menu: null
        onTextChanged: input.draftChanged(text)

        Keys.onPressed: {
            var enter = event.key === Qt.Key_Return || event.key === Qt.Key_Enter;
            if (!enter)
                return;
            if (event.modifiers & Qt.ShiftModifier) {
                edit.insert(edit.cursorPosition, "\n");
            } else {
                input.trySend();
            }
            event.accepted = true;
        }
    }

    ChatSpellChecking {
        id: spelling
        objectName: "chatSpellChecking"
        anchors.fill: edit
        edit: edit
        highlighter: input.highlighter
    }

    Row {
        id: buttons
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6

        Text {
            id: counter
            objectName: "chatLengthCounter"
            anchors.verticalCenter: parent.verticalCenter
            visible: input.counterShown
            text: qsTr("%1/%2").arg(edit.length).arg(input.maxMessageLength)
            textFormat: Text.PlainText
            font.family: Style.fontFamily
            font.pixelSize: 10
            color: edit.length >= input.maxMessageLength ? Style.colors.errorText
                                                         : Style.colors.secondaryContentText
            renderType: Style.renderType
        }

        ChatInputButton {
            id: smileyButton
            objectName: "chatSmileyButton"
            visible: !!input.smileyModel
            source: "qrc:/png_input_images/windows/CommunicationsWindow/Chat/smiley_button_normal.png"
            toolTip: qsTr("Insert a smiley") + Style.languageChange
            onClicked: {
                picker.visible = !picker.visible;
                if (picker.visible)
                    picker.forceActiveFocus();
            }
        }

        ChatInputButton {
            objectName: "chatSendFileButton"
            visible: input.fileTransferEnabled
            source: "qrc:/png_input_images/windows/CommunicationsWindow/Chat/sendfile_normal.png"
            toolTip: qsTr("Send a file") + Style.languageChange
            onClicked: input.sendFileClicked()
        }
    }

    SmileyPicker {
        id: picker
        objectName: "chatSmileyPicker"
        visible: false
        model: input.smileyModel
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.bottom: parent.top
        anchors.bottomMargin: 4
        onPicked: {
            input.insertSmiley(shortcut);
            visible = false;
        }
    }
}
