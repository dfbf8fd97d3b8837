import QtQuick 2.15
import "../../modules/Tarvent/Controls/Text/textFieldActions.js" as TextFieldActions
import Tarvent.Styles 2.0

// A text field of the login window on plain Qt Quick items, so that the
// window's first frame needs no control library: the content background
// with a line under it (1 px in Separators, or 2 px in PrimaryBackground
// reaching 1 px below while the field has the focus), the placeholder in
// SecondaryContentText, selection by mouse and the edit menu on a right
// click, made the first time it is asked for.
FocusScope {
    id: field

    // The colours, fonts and rendering of the window's views.
    property string placeholderText
    property alias text: input.text
    property alias echoMode: input.echoMode
    property alias passwordCharacter: input.passwordCharacter
    property int fontWeight: Font.Normal
    property alias readOnly: input.readOnly
    readonly property alias displayText: input.displayText
    readonly property alias selectedText: input.selectedText
    readonly property alias canPaste: input.canPaste
    readonly property alias canUndo: input.canUndo
    readonly property alias canRedo: input.canRedo
    readonly property alias length: input.length
    readonly property alias cursorPosition: input.cursorPosition
    // The edit menu, made by the first right click; named by address, so that
    // its types compile only then.
    property QtObject editMenu: null
    // The window's text-field actions, when the window has them.
    property var actionsHandler: typeof textFieldActionsHandler !== "undefined"
                                 ? textFieldActionsHandler : null

    signal accepted

    function copy() { input.copy(); }
    function cut() { input.cut(); }
    function paste() { input.paste(); }
    function selectAll() { input.selectAll(); }
    function undo() { input.undo(); }
    function redo() { input.redo(); }
    function remove(start, end) { input.remove(start, end); }
    function select(start, end) { input.select(start, end); }
    function deselect() { input.deselect(); }

    activeFocusOnTab: true
    Accessible.role: Accessible.EditableText
    Accessible.name: text
    Accessible.description: placeholderText
    Accessible.passwordEdit: echoMode === TextInput.Password
                             || echoMode === TextInput.PasswordEchoOnEdit
    Accessible.readOnly: readOnly

    onActiveFocusChanged: TextFieldActions.focusChanged(actionsHandler, field)
    onVisibleChanged: TextFieldActions.visibilityChanged(actionsHandler, field)
    onSelectedTextChanged: TextFieldActions.selectionChanged(actionsHandler, field)

    // Shift and Ctrl released together would otherwise reach the window's shortcuts.
    Keys.onReleased: {
        event.accepted = (event.key === Qt.Key_Shift && (event.modifiers & Qt.ControlModifier))
                || (event.key === Qt.Key_Control && (event.modifiers & Qt.ShiftModifier));
    }

    Rectangle {
        anchors.fill: parent
        color: Style.colors.contentBackground

        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            anchors.bottomMargin: field.activeFocus ? -1 : 0
            height: field.activeFocus ? 2 : 1
            color: field.activeFocus ? Style.colors.primaryBackground
                                     : Style.colors.separators
        }
    }

    Text {
        anchors.fill: input
        font: input.font
        horizontalAlignment: input.horizontalAlignment
        verticalAlignment: input.verticalAlignment
        visible: !input.displayText
        text: field.placeholderText
        textFormat: Text.PlainText
        color: Style.colors.secondaryContentText
        clip: contentWidth > width
        elide: Text.ElideRight
        renderType: Style.renderType
    }

    TextInput {
        id: input

        anchors.fill: parent
        anchors.leftMargin: 2
        anchors.bottomMargin: 1
        focus: true
        verticalAlignment: TextInput.AlignVCenter
        clip: contentWidth > width
        selectByMouse: true
        color: Style.colors.primaryContentText
        selectionColor: Style.colors.highlightBackground
        selectedTextColor: Style.colors.highlightText
        renderType: Style.renderType
        font.family: Style.fontFamily
        font.pixelSize: 13
        font.weight: field.fontWeight
        onAccepted: field.accepted()

        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.IBeamCursor
            acceptedButtons: Qt.RightButton
            onClicked: {
                if (input.selectionStart === input.selectionEnd)
                    input.cursorPosition = input.positionAt(mouse.x, mouse.y);
                input.forceActiveFocus();
                if (!field.editMenu)
                    field.editMenu = Qt.createComponent("LoginTextFieldMenu.qml")
                                         .createObject(field, {"input": input});
                field.editMenu.popup();
            }
        }
    }
}
