import QtQuick 2.15
import QtTest 1.2
import Tarvent 2.0

// The C++ services as QML reaches them through the program's registration.
TestCase {
    id: testCase
    name: "TarventServices"

    QmlClipboardAdapter {
        id: clipboard
    }

    ToolTip {
        id: toolTip
    }

    TextInput {
        id: numberInput
        validator: SpaceRemoverRegExpValidator {
            regExp: /\d*/
        }
    }

    function test_app_info() {
        compare(AppInfo.version, "22.7.3.269");
        compare(AppInfo.patchVersion, "22.7.3");
        verify(AppInfo.termsUrl.indexOf("/meet/terms") > 0);
        compare(typeof AppInfo.isUCaaSVariant, "boolean");
        compare(typeof AppInfo.isDesktopVariant, "boolean");
    }

    function test_clipboard_round_trip() {
        clipboard.setText("12 34 ext 5");
        compare(clipboard.getText(), "12 34 ext 5");
        compare(clipboard.getDialpadText(true, true), "1234,5");
        compare(clipboard.getDialpadText(), "12345");
    }

    function test_logger_from_qml() {
        compare(Logger.encode(Logger.EWarning, "x"), '5SKawX38bP{"Level":3,"Message":"x"}');
        var hidden = Logger.toLoggable(Qt.resolvedUrl("https://h/p?Token=a&pwd=b&id=c"));
        verify(String(hidden).indexOf("id=c") > 0);
        verify(String(hidden).indexOf("=a") < 0);
        verify(String(hidden).indexOf("=b") < 0);
        var dump = JSON.parse(Logger.toJson(clipboard));
        compare(dump.__class__, "QmlClipboardAdapter");
    }

    function test_helper_from_qml_data() {
        return [
            { tag: "others' unavailable", state: 20, self: false,
              icon: "qrc:/presence/presence_busy.png" },
            { tag: "others' busy", state: 21, self: false, icon: "qrc:/presence/presence_dnd.png" },
            { tag: "own unavailable", state: 20, self: true,
              icon: "qrc:/presence/ownpresence_busy.png" }
        ];
    }

    function test_helper_from_qml(data) {
        compare(QmlHelper.getPresenceIcon(data.state, data.self), data.icon);
    }

    function test_helper_texts() {
        compare(QmlHelper.getNameToDisplay(""), "Unavailable");
        compare(QmlHelper.getTranslatedSmileyDescription(3), "Wink smiley");
        compare(QmlHelper.formatSize(1536), "1.5 KB");
        compare(QmlHelper.dayChangedProperty, "");
    }

    function test_tooltip_from_qml() {
        toolTip.showToolTip("");
        toolTip.hideToolTip();
    }

    function test_validator_removes_spaces() {
        numberInput.text = "";
        numberInput.forceActiveFocus();
        numberInput.insert(0, "12 34");
        compare(numberInput.text, "1234");
        verify(numberInput.acceptableInput);
    }
}
