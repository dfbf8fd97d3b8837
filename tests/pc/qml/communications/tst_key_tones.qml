import QtQuick 2.15
import QtTest 1.2
import "qrc:/windows/CommunicationsWindow/keyTones.js" as KeyTones

// The tone a key sends during a call: digits 0 to 9, "*" 10, "#", Enter and
// Return 11; other keys and keys with Control or Alt send none.
TestCase {
    name: "KeyTones"

    function test_value_data() {
        return [
            { tag: "5", key: Qt.Key_5, text: "5", modifiers: Qt.NoModifier, value: 5 },
            { tag: "0", key: Qt.Key_0, text: "0", modifiers: Qt.NoModifier, value: 0 },
            { tag: "9 on the keypad", key: Qt.Key_9, text: "9", modifiers: Qt.KeypadModifier,
              value: 9 },
            { tag: "star", key: Qt.Key_Asterisk, text: "*", modifiers: Qt.ShiftModifier, value: 10 },
            { tag: "hash", key: Qt.Key_NumberSign, text: "#", modifiers: Qt.ShiftModifier,
              value: 11 },
            { tag: "Return", key: Qt.Key_Return, text: "\r", modifiers: Qt.NoModifier, value: 11 },
            { tag: "Enter", key: Qt.Key_Enter, text: "\r", modifiers: Qt.KeypadModifier, value: 11 },
            { tag: "letter", key: Qt.Key_A, text: "a", modifiers: Qt.NoModifier, value: -1 },
            { tag: "Control+5", key: Qt.Key_5, text: "5", modifiers: Qt.ControlModifier, value: -1 },
            { tag: "Alt+5", key: Qt.Key_5, text: "5", modifiers: Qt.AltModifier, value: -1 },
            { tag: "Control+V", key: Qt.Key_V, text: "v", modifiers: Qt.ControlModifier, value: -1 }
        ];
    }

    function test_value(data) {
        compare(KeyTones.dtmfValue(data.key, data.text, data.modifiers), data.value);
    }
}
