import QtQuick 2.15
import QtTest 1.2

TestCase {
    id: testCase
    name: "TarventExportedTypes"

    function create(module, body) {
        var source = "import QtQuick 2.15; import " + module + " 2.0; " + body;
        try {
            return Qt.createQmlObject(source, testCase, "snippet");
        } catch (e) {
            fail(body + ": " + JSON.stringify(e.qmlErrors));
        }
    }

    function rows(module, types) {
        return types.map(function (type) {
            return { tag: module + "." + type, module: module, type: type };
        });
    }

    function test_type_instantiates_data() {
        return rows("Tarvent.Controls", [
            "BackgroundTextEdit", "Badge", "Button", "Checkbox", "CommunicationButtons",
            "ContextMenu", "DialogBox", "HScrollBar", "NotificationBubble", "Menu",
            "ControlsMenu", "PageSelector", "RoundAvatar", "ScrollBar", "SectionDelegate",
            "SettingsContainer", "SpellCheckerSuggestedWordMenuItem", "TextButton",
            "TextFieldClearButton", "TextFieldMenu", "TextArea", "TextArea2", "TextField",
            "TextLabel", "TextLabelWithDotAnimation", "TextNotificationBubble", "VolumeSlider",
            "AudioDeviceToggler", "Window"
        ]).concat(rows("Tarvent.Utils", [
            "ActionsEnabler", "FocusAltHandler", "MyRoomEnabler", "ShareEnabler", "BusyIndicator",
            "NetworkUnavailableNotification", "NetworkUnavailableImageNotification",
            "NetworkUnavailableTextLabel"
        ])).concat(rows("Tarvent.Styles", ["CRStyles"])).concat(rows("Tarvent.ControlStyles", ["ControlStyles"]));
    }

    function test_type_instantiates(data) {
        var object = create(data.module, data.type + " {}");
        verify(object);
        object.destroy();
    }

    function test_script_library_resolves_data() {
        return [
            { tag: "DragHelper", expression: "typeof DragHelper.isAccepted" },
            { tag: "FocusRingHelper", expression: "typeof FocusRingHelper.isFocusedByKeyboard" },
            { tag: "ShareHelper", expression: "typeof ShareHelper.getFloorHolderName" }
        ];
    }

    function test_script_library_resolves(data) {
        var object = create("Tarvent.Utils",
                            "QtObject { readonly property string kind: " + data.expression + " }");
        compare(object.kind, "function");
        object.destroy();
    }
}
