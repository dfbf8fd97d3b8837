import QtQuick 2.15
import Tarvent.Controls 2.0
import Tarvent.Styles 2.0

// A status text: one elided line (or the placeholder in italics) while not
// focused, a small scrolling editor while focused. Enter ends editing,
// Escape restores the text from when editing began; line breaks become
// blanks and text beyond maxMessageLength is cut off.
FocusScope {
    id: root

    // 0: no limit.
    property int maxMessageLength: 0
    property string placeHolderText
    property string text
    // The window's text-field actions; the right-click menu acts on the editor itself.
    property var actionsHandler: null
    readonly property bool editing: editor.activeFocus
    property string textAtStart

    signal editingFinished(string text)

    function cleaned(value) {
        var oneLine = value.replace(/[\r\n\u2028\u2029]/g, " ");
        return maxMessageLength > 0 ? oneLine.substring(0, maxMessageLength) : oneLine;
    }

    function finishEditing() {
        if (!editor.activeFocus)
            return;
        editor.focus = false;
        root.focus = false;
        root.editingFinished(editor.text);
    }

    function restoreAndFinish() {
        editor.text = textAtStart;
        finishEditing();
    }

    // The height of the one line shown while not editing.
    readonly property int lineHeight: 20

    implicitHeight: editing ? 60 : lineHeight
    activeFocusOnTab: true

    Accessible.role: Accessible.EditableText
    Accessible.name: textAtStart === "" ? qsTr("What's on your mind? Set your text status.")
                                        : qsTr("Share your status, %1").arg(textAtStart)

    onTextChanged: {
        if (!editing)
            editor.text = text;
    }
    onActiveFocusChanged: {
        if (activeFocus)
            editor.forceActiveFocus();
    }

    TextFieldMenu {
        id: textMenu
        control: editor
    }

    TextLabel {
        objectName: "statusLine"
        anchors.fill: parent
        visible: !root.editing
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        font.pixelSize: 12
        font.italic: root.text === ""
        color: "white"
        opacity: root.text === "" ? 0.7 : 0.95
        text: root.text !== "" ? root.text : root.placeHolderText

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.LeftButton | Qt.RightButton
            enabled: root.enabled
            onPressed: editor.forceActiveFocus()
        }
    }

    Rectangle {
        anchors.fill: parent
        visible: root.editing
        color: "white"
        radius: 2

        Flickable {
            id: flick
            anchors.fill: parent
            anchors.margins: 3
            clip: true
            contentWidth: width
            contentHeight: editor.paintedHeight
            boundsBehavior: Flickable.StopAtBounds

            function ensureVisible(r) {
                if (contentY >= r.y)
                    contentY = r.y;
                else if (contentY + height <= r.y + r.height)
                    contentY = r.y + r.height - height;
            }

            TextEdit {
                id: editor
                objectName: "statusEditor"
                textFormat: TextEdit.PlainText
                width: flick.width
                wrapMode: TextEdit.Wrap
                selectByMouse: true
                font.pixelSize: 12
                color: Style.colors.primaryContentText
                onCursorRectangleChanged: flick.ensureVisible(cursorRectangle)
                onActiveFocusChanged: {
                    if (activeFocus)
                        root.textAtStart = root.text;
                    else if (root.editing === false && text !== root.text)
                        root.editingFinished(text);
                }
                onTextChanged: {
                    var fixed = root.cleaned(text);
                    if (fixed === text)
                        return;
                    var position = Math.min(cursorPosition, fixed.length);
                    text = fixed;
                    cursorPosition = position;
                }
                Keys.onReturnPressed: root.finishEditing()
                Keys.onEnterPressed: root.finishEditing()
                Keys.onEscapePressed: root.restoreAndFinish()
                Keys.onTabPressed: {
                    root.finishEditing();
                    root.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason);
                }
                Keys.onBacktabPressed: {
                    root.finishEditing();
                    root.nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason);
                }

                MouseArea {
                    anchors.fill: parent
                    acceptedButtons: Qt.RightButton
                    onClicked: textMenu.popup()
                }
            }
        }
    }
}
