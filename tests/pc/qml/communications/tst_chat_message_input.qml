import QtQuick 2.15
import QtTest 1.2
import "qrc:/windows/CommunicationsWindow/Chat"

// The chat input's keys: Enter sends what was typed and empties the input,
// never a blank text; Shift+Enter breaks the line; the counter shows near
// the length limit; a smiley lands at the cursor.
TestCase {
    id: testCase
    name: "ChatMessageInput"
    when: windowShown
    width: 480
    height: 120

    ListModel {
        id: smileys
        ListElement { shortcut: ":)" }
        ListElement { shortcut: ":(" }
    }

    Component {
        id: inputComponent
        ChatMessageInput {
            width: testCase.width
            height: 60
            maxMessageLength: 20
            smileyModel: smileys
        }
    }

    SignalSpy {
        id: sendSpy
        signalName: "sendMessage"
    }

    function createInput() {
        var input = createTemporaryObject(inputComponent, testCase.parent);
        verify(input);
        sendSpy.target = input;
        sendSpy.clear();
        input.chatMessageEdit.forceActiveFocus();
        tryVerify(function () { return input.chatMessageEdit.activeFocus; });
        return input;
    }

    function typeText(text) {
        for (var i = 0; i < text.length; ++i)
            keyClick(text[i]);
    }

    function test_enter_data() {
        return [
            { tag: "Return sends", typed: "Hi", key: Qt.Key_Return, modifiers: Qt.NoModifier,
              sent: ["Hi"], left: "" },
            { tag: "keypad Enter sends", typed: "Hi", key: Qt.Key_Enter,
              modifiers: Qt.KeypadModifier, sent: ["Hi"], left: "" },
            { tag: "blank is not sent", typed: "   ", key: Qt.Key_Return, modifiers: Qt.NoModifier,
              sent: [], left: "   " },
            { tag: "empty is not sent", typed: "", key: Qt.Key_Return, modifiers: Qt.NoModifier,
              sent: [], left: "" },
            { tag: "Shift+Return breaks the line", typed: "Hi", key: Qt.Key_Return,
              modifiers: Qt.ShiftModifier, sent: [], left: "Hi\n" }
        ];
    }

    function test_enter(data) {
        var input = createInput();
        typeText(data.typed);
        keyClick(data.key, data.modifiers);
        var sent = [];
        for (var i = 0; i < sendSpy.count; ++i)
            sent.push(sendSpy.signalArguments[i][0]);
        compare(sent, data.sent);
        compare(input.text, data.left);
    }

    function test_lineBreakIsSentWithTheText() {
        var input = createInput();
        typeText("a");
        keyClick(Qt.Key_Return, Qt.ShiftModifier);
        typeText("b");
        keyClick(Qt.Key_Return);
        compare(sendSpy.count, 1);
        compare(sendSpy.signalArguments[0][0], "a\nb");
    }

    function test_counterNearTheLimit_data() {
        return [
            { tag: "far from the limit", typed: "hello", shown: false },
            { tag: "near the limit", typed: "eighteen chars....", shown: true, counter: "18/20" },
            { tag: "cut at the limit", typed: "twenty-two characters!", shown: true,
              counter: "20/20" }
        ];
    }

    function test_counterNearTheLimit(data) {
        var input = createInput();
        typeText(data.typed);
        var counter = findChild(input, "chatLengthCounter");
        compare(counter.visible, data.shown);
        if (data.shown)
            compare(counter.text, data.counter);
        verify(input.text.length <= 20);
    }

    // A smiley's text stands as a word of its own, so that it is drawn as
    // the smiley: blanks go in where its neighbours are not blanks.
    function test_smileyGoesToTheCursor_data() {
        return [
            { tag: "inside a word", typed: "ab", cursor: 1, expected: "a :) b", after: 5 },
            { tag: "at the end", typed: "ab", cursor: 2, expected: "ab :) ", after: 6 },
            { tag: "after a blank", typed: "a b", cursor: 2, expected: "a :) b", after: 5 },
            { tag: "into an empty input", typed: "", cursor: 0, expected: ":) ", after: 3 }
        ];
    }

    function test_smileyGoesToTheCursor(data) {
        var input = createInput();
        if (data.typed !== "")
            typeText(data.typed);
        input.chatMessageEdit.cursorPosition = data.cursor;
        mouseClick(findChild(input, "chatSmileyButton"));
        var picker = findChild(input, "chatSmileyPicker");
        verify(picker.visible);
        var cell = findChild(picker, "smileyCell");
        verify(cell);
        mouseClick(cell);
        compare(input.text, data.expected);
        compare(input.chatMessageEdit.cursorPosition, data.after);
        verify(!picker.visible);
    }

    function test_escapeClosesThePicker() {
        var input = createInput();
        mouseClick(findChild(input, "chatSmileyButton"));
        var picker = findChild(input, "chatSmileyPicker");
        verify(picker.visible);
        keyClick(Qt.Key_Escape);
        verify(!picker.visible);
        compare(input.text, "");
    }

    // Under the mouse a button or a smiley of the picker is shaded faintly:
    // its icon stays readable, it never turns into a dark block.
    function test_hoveredIsShadedFaintly_data() {
        return [
            { tag: "smiley button", item: "chatSmileyButton", shade: "chatInputButtonHover" },
            { tag: "smiley of the picker", item: "smileyCell", shade: "smileyCellHover" }
        ];
    }

    function test_hoveredIsShadedFaintly(data) {
        var input = createInput();
        if (data.item === "smileyCell") {
            mouseClick(findChild(input, "chatSmileyButton"));
            verify(findChild(input, "chatSmileyPicker").visible);
        }
        var item = findChild(input, data.item);
        verify(item);
        var hover = findChild(item, data.shade);
        verify(hover);
        verify(!hover.visible);
        mouseMove(item, item.width / 2, item.height / 2);
        tryVerify(function () { return hover.visible; });
        verify(hover.opacity <= 0.2, "shade opacity " + hover.opacity);
        compare(item.color.a, 0);
        mouseMove(input, 2, input.height - 2);
        tryVerify(function () { return !hover.visible; });
    }
}
