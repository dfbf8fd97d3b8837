import QtQuick 2.15
import Tarvent.ControlStyles 2.0
import Tarvent.Styles 2.0
import "../Text" as TextControls
import "../ContextMenu"

// Multi-line plain-text editor with a placeholder and a length limit.
TextControls.TextArea {
    id: edit

    property string emptyText
    property color emptyTextColor: Style.colors.dimmedText
    property bool emptyTextItalic: true
    property int emptyTextFontSize: fontSize
    property bool emptyTextUsesActiveFocus: true
    property int fontSize: 12
    property string fontFamily: Style.fontFamily
    property int maxMessageLength: 0


    function resetInputCursorPosition() {
        cursorPosition = length;
    }

    // Cuts the text back to the limit and keeps the cursor where the user was.
    function enforceLengthLimit() {
        if (maxMessageLength <= 0 || length <= maxMessageLength)
            return;
        var position = cursorPosition;
        remove(maxMessageLength, length);
        cursorPosition = position > maxMessageLength ? maxMessageLength
                                                     : Math.max(0, position - 1);
    }

    textFormat: TextEdit.PlainText
    wrapMode: TextEdit.Wrap
    font.pixelSize: fontSize
    font.family: fontFamily
    style: controlStyles.textAreaStyle
    menu: TextFieldMenu {
        control: edit
    }

    onTextChanged: enforceLengthLimit()

    Text {
        anchors.fill: parent
        anchors.margins: 4
        visible: edit.length === 0 && !(edit.emptyTextUsesActiveFocus && edit.activeFocus)
        text: edit.emptyText
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: edit.emptyTextColor
        font.italic: edit.emptyTextItalic
        font.pixelSize: edit.emptyTextFontSize
        font.family: edit.fontFamily
        renderType: Style.renderType
    }

    ControlStyles {
        id: controlStyles
    }
}
