import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Styles 2.0

// The number field of the dialpad: digits, "+", "*", "#" and ",", at most
// the length of a phone number; while a call is active typed signs are sent
// as tones.
FocusScope {
    id: inputField

    property bool callActive: false
    property int maximumLength: QmlHelper.getPhoneNumberMaxLength()
    readonly property alias text: input.text
    readonly property alias input: input

    signal callRequested
    signal dtmf(string text)

    // Replaces the selection with text and puts the cursor behind it.
    function insert(text) {
        var start = input.selectionStart;
        input.remove(input.selectionStart, input.selectionEnd);
        input.insert(start, text);
        input.cursorPosition = start + text.length;
        if (callActive)
            inputField.dtmf(text);
    }

    function setText(text) {
        input.text = text;
        input.cursorPosition = input.text.length;
    }

    function removeLast() {
        if (input.text.length > 0)
            input.remove(input.text.length - 1, input.text.length);
    }

    onCallActiveChanged: input.text = ""

    TextInput {
        id: input
        objectName: "dialpadField"
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 40
        verticalAlignment: TextInput.AlignVCenter
        focus: true
        clip: true
        maximumLength: inputField.maximumLength
        validator: SpaceRemoverRegExpValidator {
            regExp: /[\d+*#,]*/
        }
        font.family: Style.fontFamily
        font.pixelSize: 22
        color: Style.colors.primaryContentText
        selectionColor: Style.colors.highlightBackground
        selectByMouse: true
        renderType: Style.renderType
        Accessible.name: qsTr("Input number to dial")

        Keys.onPressed: {
            if (event.isAutoRepeat && [Qt.Key_Delete, Qt.Key_Backspace, Qt.Key_Left,
                                       Qt.Key_Right].indexOf(event.key) < 0) {
                event.accepted = true;
                return;
            }
            if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                if (inputField.callActive)
                    inputField.insert("#");
                else
                    inputField.callRequested();
                event.accepted = true;
            } else if (inputField.callActive && /^[\d*#,]$/.test(event.text)) {
                inputField.insert(event.text);
                event.accepted = true;
            }
        }

        Text {
            objectName: "dialpadPlaceholder"
            textFormat: Text.PlainText
            anchors.fill: parent
            verticalAlignment: Text.AlignVCenter
            visible: input.text === ""
            text: (inputField.callActive ? qsTr("Enter digits") : qsTr("Start new call"))
                  + Style.languageChange
            font.family: Style.fontFamily
            font.pixelSize: 16
            color: Style.colors.secondaryContentText
            renderType: Style.renderType
        }
    }
}
