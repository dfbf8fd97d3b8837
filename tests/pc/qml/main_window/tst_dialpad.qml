import QtQuick 2.15
import QtTest 1.2
import "qrc:/windows/MainWindow/Dialpad"

// The dialpad: keys type, holding keys types their second sign or checks
// voicemail, Enter calls (or fills in the last number), during a call
// typed signs become tones.
TestCase {
    id: testCase
    name: "Dialpad"
    when: windowShown
    width: 300
    height: 500

    Component {
        id: dialpadComponent
        Dialpad {
            width: 288
            height: 480
            lastDialedNumber: "+15550100"
        }
    }

    SignalSpy {
        id: voiceMailSpy
        signalName: "checkVoiceMails"
    }

    SignalSpy {
        id: dialSpy
        signalName: "dialRequested"
    }

    SignalSpy {
        id: dtmfSpy
        signalName: "dtmf"
    }

    function createDialpad(properties) {
        var dialpad = createTemporaryObject(dialpadComponent, testCase.parent, properties || {});
        verify(dialpad);
        voiceMailSpy.target = dialpad;
        voiceMailSpy.clear();
        dialSpy.target = dialpad;
        dialSpy.clear();
        dtmfSpy.target = dialpad;
        dtmfSpy.clear();
        waitForRendering(dialpad);
        return dialpad;
    }

    function key(dialpad, name) {
        var found = findChild(dialpad, "dialpadKey_" + name);
        verify(found, "key " + name);
        return found;
    }

    function test_twelveKeysAndThePlaceholder() {
        var dialpad = createDialpad();
        var names = ["1", "2", "3", "4", "5", "6", "7", "8", "9", "star", "0", "hash"];
        for (var i = 0; i < names.length; ++i)
            key(dialpad, names[i]);
        compare(findChild(dialpad, "dialpadPlaceholder").text, "Start new call");
        compare(findChild(dialpad, "dialpadPlaceholder").visible, true);
    }

    function test_clickTypes_data() {
        return [
            { tag: "digit", keys: ["5"], expected: "5" },
            { tag: "star and hash", keys: ["star", "hash"], expected: "*#" },
            { tag: "number", keys: ["0", "1", "2"], expected: "012" }
        ];
    }

    function test_clickTypes(data) {
        var dialpad = createDialpad();
        for (var i = 0; i < data.keys.length; ++i)
            mouseClick(key(dialpad, data.keys[i]));
        compare(dialpad.text, data.expected);
    }

    function test_longPress_data() {
        return [
            { tag: "0 types +", key: "0", before: "", expected: "+", voiceMail: 0 },
            { tag: "* types a pause", key: "star", before: "555", expected: "555,", voiceMail: 0 },
            { tag: "1 checks voicemail", key: "1", before: "4711", expected: "", voiceMail: 1 },
            { tag: "5 types itself", key: "5", before: "", expected: "5", voiceMail: 0 }
        ];
    }

    // The key is held until its long press has acted; releasing it types nothing more.
    function test_longPress(data) {
        var dialpad = createDialpad();
        dialpad.setText(data.before);
        var held = key(dialpad, data.key);
        mousePress(held);
        tryCompare(dialpad, "text", data.expected);
        if (data.voiceMail > 0)
            tryCompare(voiceMailSpy, "count", data.voiceMail);
        mouseRelease(held);
        compare(dialpad.text, data.expected);
        compare(voiceMailSpy.count, data.voiceMail);
    }

    function test_enterCalls() {
        var dialpad = createDialpad();
        dialpad.focusField();
        keyClick(Qt.Key_Return);
        compare(dialpad.text, "+15550100", "an empty field takes the last dialled number");
        compare(dialSpy.count, 0);
        keyClick(Qt.Key_Return);
        compare(dialSpy.count, 1);
        compare(dialSpy.signalArguments[0][0], "+15550100");
        compare(dialSpy.signalArguments[0][1], null, "Enter uses the default action");
    }

    function test_fieldTakesOnlyDialSigns() {
        var dialpad = createDialpad();
        dialpad.focusField();
        keyClick(Qt.Key_1);
        keyClick(Qt.Key_A);
        keyClick(Qt.Key_Plus);
        keyClick(Qt.Key_Space);
        keyClick(Qt.Key_NumberSign);
        compare(dialpad.text, "1+#");
    }

    function test_duringACallSignsAreTones() {
        var dialpad = createDialpad({ callActive: true });
        compare(findChild(dialpad, "dialpadPlaceholder").text, "Enter digits");
        dialpad.focusField();
        keyClick(Qt.Key_4);
        keyClick(Qt.Key_Return);
        mouseClick(key(dialpad, "star"));
        compare(dialpad.text, "4#*");
        compare(dtmfSpy.count, 3);
        compare(dtmfSpy.signalArguments[1][0], "#");
        compare(dialSpy.count, 0, "Enter does not call during a call");
    }

    function test_dialpadTextReplacesTheField() {
        var dialpad = createDialpad();
        dialpad.setText("123");
        dialpad.setText("98765");
        compare(dialpad.text, "98765");
        compare(dialpad.field.input.cursorPosition, 5);
    }

    function test_deleteButtonRemovesTheLastSign() {
        var dialpad = createDialpad();
        var button = findChild(dialpad, "dialpadDeleteButton");
        compare(button.visible, false, "hidden while the field is empty");
        dialpad.setText("123");
        verify(button.visible);
        mouseClick(button);
        compare(dialpad.text, "12");
    }

    Component {
        id: actionComponent
        QtObject {
            property int id: 0
            property int triggered: 0
            function trigger() {
                ++triggered;
            }
        }
    }

    Component {
        id: buttonsModelComponent
        ListModel {}
    }

    // ids: the actions of the rows, in the order the model gives them; the
    // default one is the call (4), or the only one.
    function createButtonsModel(ids) {
        var model = createTemporaryObject(buttonsModelComponent, testCase);
        for (var i = 0; i < ids.length; ++i) {
            model.append({
                action: createTemporaryObject(actionComponent, testCase, { id: ids[i] }),
                isDefaultAction: ids.length === 1 || ids[i] === 4
            });
        }
        return model;
    }

    function test_callButtons_data() {
        return [
            { tag: "call only", ids: [4], widths: [100], images: ["call"] },
            { tag: "call and call from phone", ids: [4, 6], widths: [100, 100],
              images: ["call", "jask_call_large"] },
            { tag: "all three", ids: [5, 4, 6], widths: [39, 100, 39],
              images: ["videocall", "call", "jask_call"] }
        ];
    }

    // One button per row: the default one, or both of two, large.
    function test_callButtons(data) {
        var dialpad = createDialpad({ buttonsModel: createButtonsModel(data.ids) });
        var row = findChild(dialpad, "dialpadCallButtons");
        for (var i = 0; i < data.ids.length; ++i) {
            var button = findChild(dialpad, "dialpadCallButton_" + data.ids[i]);
            verify(button, "button " + data.ids[i]);
            compare(button.width, data.widths[i]);
            compare(row.imageBase(button.actionId, button.large),
                    "windows/MainWindow/Dialpad/" + data.images[i]);
        }
    }

    // An empty field first takes the last dialled number; the next click
    // dials it with the button's action. During a call the buttons are off.
    function test_callButtonDials() {
        var model = createButtonsModel([5, 4]);
        var dialpad = createDialpad({ buttonsModel: model });
        var button = findChild(dialpad, "dialpadCallButton_5");
        mouseClick(button);
        compare(dialpad.text, "+15550100");
        compare(dialSpy.count, 0);
        mouseClick(button);
        compare(dialSpy.count, 1);
        compare(dialSpy.signalArguments[0][0], "+15550100");
        compare(dialSpy.signalArguments[0][1], model.get(0).action);
        dialpad.callActive = true;
        compare(button.enabled, false);
        mouseClick(button);
        compare(dialSpy.count, 1);
    }
}
