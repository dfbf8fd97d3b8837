import QtQuick 2.15
import QtTest 1.2
import Tarvent 2.0
import Tarvent.Controls 2.0
import Tarvent.Utils 2.0

TestCase {
    id: testCase
    name: "TarventControls"
    when: windowShown

    Component {
        id: badgeComponent
        Badge {}
    }

    Component {
        id: avatarComponent
        RoundAvatar {
            width: 40
            height: 40
        }
    }

    Component {
        id: scrollComponent
        Item {
            property alias bar: bar
            property alias view: view
            width: 100
            height: 200
            Flickable {
                id: view
                anchors.fill: parent
                contentWidth: width
            }
            ScrollBar {
                id: bar
                height: parent.height
                flickableArea: view
                usedWithListView: false
            }
        }
    }

    Component {
        id: editComponent
        BackgroundTextEdit {
            maxMessageLength: 5
        }
    }

    Component {
        id: buttonComponent
        Button {
            width: 32
            height: 32
        }
    }

    Component {
        id: textButtonComponent
        TextButton {
            label: "Send"
        }
    }

    // The system volume as the slider's helper offers it; counts the changes.
    Component {
        id: volumeHelperComponent
        QtObject {
            property int systemVolume: 50
            property bool systemMute: false
            property var changes: []

            function setSystemVolume(value) {
                changes = changes.concat([value]);
                systemVolume = value;
            }

            function setSystemMute(value) {
                systemMute = value;
            }
        }
    }

    Component {
        id: volumeComponent
        VolumeSlider {}
    }

    Component {
        id: bubbleComponent
        TextNotificationBubble {
            label: "Copied"
        }
    }

    SignalSpy {
        id: fadeInSpy
        signalName: "fadeInDone"
    }

    SignalSpy {
        id: fadeOutSpy
        signalName: "fadeOutDone"
    }

    Component {
        id: communicationButtonsComponent
        CommunicationButtons {}
    }

    Component {
        id: actionComponent
        QtObject {
            property int id
            property bool enabled: true
            property int contactPropertyType: 0
            property int triggers: 0
            function trigger() {
                ++triggers;
            }
        }
    }

    // The window's text-field actions: what the controls report to it.
    Component {
        id: actionsHandlerComponent
        QtObject {
            property var enabledCalls: []
            property string selectedText
            function setEnabled(enabled, control) {
                enabledCalls = enabledCalls.concat([enabled]);
            }
            function checkContext(control) {
                return true;
            }
        }
    }

    Component {
        id: textFieldComponent
        TextField {}
    }

    Component {
        id: textFieldMenuComponent
        TextFieldMenu {}
    }

    function test_communication_buttons_data() {
        return [
            { tag: "the default three", shown: undefined, ids: [Action.Call, Action.Chat, Action.JaskCall,
                                                               Action.VideoCall, Action.Email],
              buttons: 3 },
            { tag: "chat and e-mail", shown: [Action.Chat, Action.Email],
              ids: [Action.Call, Action.Chat, Action.Email], buttons: 2 },
            { tag: "an action without an image", shown: [Action.Call, Action.AddContact],
              ids: [Action.Call, Action.AddContact], buttons: 1 }
        ];
    }

    function test_communication_buttons(data) {
        var actions = data.ids.map(function (id) {
            return actionComponent.createObject(testCase, { id: id });
        });
        var properties = { model: actions, contactPropertyType: 22 };
        if (data.shown)
            properties.actionsToShow = data.shown;
        var buttons = createTemporaryObject(communicationButtonsComponent, testCase.parent, properties);
        compare(buttons.shownActions.length, data.buttons);
        var first = buttons.shownActions[0];
        mouseClick(buttons.children[0]);
        compare(first.triggers, 1);
        compare(first.contactPropertyType, 22);
    }

    function test_text_field_reports_focus_and_selection() {
        var handler = createTemporaryObject(actionsHandlerComponent, testCase);
        var field = createTemporaryObject(textFieldComponent, testCase.parent,
                                          { actionsHandler: handler, text: "hello" });
        field.forceActiveFocus();
        compare(handler.enabledCalls, [true]);
        field.select(0, 4);
        compare(handler.selectedText, "hell");
        field.focus = false;
        compare(handler.enabledCalls, [true, false]);
    }

    function test_text_field_menu_entries_data() {
        return [
            { tag: "selection", text: "abc", select: true, echo: TextInput.Normal, readOnly: false,
              enabled: [true, true, true] },
            { tag: "no selection", text: "abc", select: false, echo: TextInput.Normal, readOnly: false,
              enabled: [false, false, true] },
            { tag: "password", text: "abc", select: true, echo: TextInput.Password, readOnly: false,
              enabled: [false, false, true] },
            { tag: "read-only", text: "abc", select: true, echo: TextInput.Normal, readOnly: true,
              enabled: [false, true, true] },
            { tag: "empty", text: "", select: false, echo: TextInput.Normal, readOnly: false,
              enabled: [false, false, false] }
        ];
    }

    // Cut, Copy and Select All; Paste depends on the clipboard.
    function test_text_field_menu_entries(data) {
        var field = createTemporaryObject(textFieldComponent, testCase.parent, {
            text: data.text, echoMode: data.echo, readOnly: data.readOnly
        });
        if (data.select)
            field.selectAll();
        var menu = createTemporaryObject(textFieldMenuComponent, testCase, { control: field });
        compare([menu.items[0].enabled, menu.items[1].enabled, menu.items[4].enabled], data.enabled);
    }

    Component {
        id: dotsComponent
        TextLabelWithDotAnimation {
            baseText: "Connecting"
        }
    }

    function test_dots_cycle_while_shown() {
        var label = createTemporaryObject(dotsComponent, testCase.parent);
        compare(label.text, "Connecting");
        tryCompare(label, "text", "Connecting.", 1000);
        tryCompare(label, "text", "Connecting..", 1000);
        label.visible = false;
        var shown = label.text;
        wait(700);
        compare(label.text, shown, "no animation while hidden");
    }

    function test_badge_image_form_data() {
        return [
            { tag: "with a border", hasBorder: true, source: "image://badge/infoBadge" },
            { tag: "without a border", hasBorder: false, source: "image://badge/infoBadgeActive" }
        ];
    }

    function test_badge_image_form(data) {
        var badge = createTemporaryObject(badgeComponent, testCase, {
            drawFromImage: true, hasBorder: data.hasBorder, badgeText: "100"
        });
        compare(badge.width, 18);
        compare(badge.height, 18);
        compare(findChild(badge, "badgeImage").source.toString(), data.source);
    }

    function test_button_images_data() {
        var base = "qrc:/tests/images/";
        return [
            { tag: "hover falls back to normal", base: "plain", useActive: false, active: false,
              hovered: true, shown: base + "plain_normal.png" },
            { tag: "own hover image", base: "toggle", useActive: false, active: false,
              hovered: true, shown: base + "toggle_hover.png" },
            { tag: "active hover falls back to active", base: "toggle", useActive: true,
              active: true, hovered: true, shown: base + "toggle_active.png" },
            { tag: "active without useActive", base: "toggle", useActive: false, active: true,
              hovered: false, shown: base + "toggle_normal.png" },
            { tag: "missing images show nothing", base: "absent", useActive: true, active: false,
              hovered: true, shown: "" }
        ];
    }

    function test_button_images(data) {
        var button = createTemporaryObject(buttonComponent, testCase.parent, {
            image_base: "qrc:/tests/images/" + data.base, useActive: data.useActive, active: data.active
        });
        if (data.hovered)
            mouseMove(button, 16, 16);
        compare(button.hover, data.hovered);
        compare(button.shownSource, data.shown);
    }

    function test_button_disabled_under_mouse_loses_hover() {
        var button = createTemporaryObject(buttonComponent, testCase.parent);
        mouseMove(button, 16, 16);
        verify(button.hover);
        button.enabled = false;
        verify(!button.hover);
        compare(button.shownImage, "normal");
    }

    function test_button_click_toggles_when_activable() {
        var button = createTemporaryObject(buttonComponent, testCase.parent, { activable: true });
        mouseClick(button);
        verify(button.clickedActive);
        verify(button.active);
        button.active = false;
        verify(!button.clickedActive, "a change of active resets the clicked state");
    }

    function test_text_button_focus_ring_data() {
        return [
            { tag: "by the mouse", byMouse: true, ring: false },
            { tag: "by Tab", byMouse: false, ring: true }
        ];
    }

    function test_text_button_focus_ring(data) {
        var button = createTemporaryObject(textButtonComponent, testCase.parent);
        if (data.byMouse)
            mouseClick(button);
        else
            button.forceActiveFocus(Qt.TabFocusReason);
        verify(button.activeFocus);
        compare(button.focusRingShown, data.ring);
    }

    function test_volume_keys_data() {
        return [
            { tag: "up near the top", volume: 95, key: Qt.Key_Up, result: 100 },
            { tag: "right", volume: 50, key: Qt.Key_Right, result: 65 },
            { tag: "down near the bottom", volume: 10, key: Qt.Key_Down, result: 0 },
            { tag: "left", volume: 50, key: Qt.Key_Left, result: 35 }
        ];
    }

    function test_volume_keys(data) {
        var helper = createTemporaryObject(volumeHelperComponent, testCase, { systemVolume: data.volume });
        var slider = createTemporaryObject(volumeComponent, testCase.parent, { volumeHelper: helper });
        slider.takeFocus();
        keyClick(data.key);
        compare(helper.changes, [data.result], "applied at once");
    }

    function test_volume_drag_applies_once_after_the_last_move() {
        var helper = createTemporaryObject(volumeHelperComponent, testCase);
        var slider = createTemporaryObject(volumeComponent, testCase.parent, { volumeHelper: helper });
        var area = findChild(slider, "volumeMouseArea");
        var y = area.height / 2;
        mousePress(area, 4, y);
        for (var x = 8; x <= area.width + 20; x += 8)
            mouseMove(area, x, y);
        mouseRelease(area, area.width + 20, y);
        verify(slider.volumePending);
        wait(50);
        compare(helper.changes, [], "nothing applied while the pointer just moved");
        tryCompare(helper, "changes", [100]);
        wait(200);
        compare(helper.changes, [100], "one change, clamped to 100");
    }

    function test_volume_unmutes_when_raised() {
        var helper = createTemporaryObject(volumeHelperComponent, testCase, { systemMute: true });
        var slider = createTemporaryObject(volumeComponent, testCase.parent, { volumeHelper: helper });
        slider.takeFocus();
        keyClick(Qt.Key_Up);
        verify(!helper.systemMute);
    }

    function test_text_bubble_hides_after_its_timeout() {
        var bubble = createTemporaryObject(bubbleComponent, testCase.parent);
        fadeInSpy.target = bubble;
        fadeOutSpy.target = bubble;
        fadeInSpy.wait(1000);
        compare(bubble.opacity, 1);
        wait(bubble.textTimeout - 200);
        verify(!bubble.fadeOutRunning, "still shown just before the timeout");
        tryVerify(function () { return bubble.fadeOutRunning; }, 1000);
        fadeOutSpy.wait(1000);
        compare(bubble.opacity, 0);
    }

    function test_text_bubble_new_text_during_fade_out() {
        var bubble = createTemporaryObject(bubbleComponent, testCase.parent);
        fadeInSpy.target = bubble;
        fadeInSpy.wait(1000);
        bubble.startFadeOut();
        verify(bubble.fadeOutRunning);
        fadeInSpy.clear();
        bubble.label = "Copied again";
        verify(!bubble.fadeOutRunning);
        fadeInSpy.wait(1000);
        compare(bubble.opacity, 1);
    }

    function test_badge_texts_data() {
        return [
            { tag: "one digit", texts: ["7"], shown: "7", width: 14 },
            { tag: "two digits", texts: ["42"], shown: "42", width: 18 },
            { tag: "three digits", texts: ["100"], shown: "100", width: 25 },
            { tag: "zero keeps the count", texts: ["3", "0"], shown: "3", width: 14 },
            { tag: "count after zero", texts: ["3", "0", "5"], shown: "5", width: 14 }
        ];
    }

    function test_badge_texts(data) {
        var badge = createTemporaryObject(badgeComponent, testCase);
        data.texts.forEach(function (text) { badge.badgeText = text; });
        compare(badge.shownBadgeText, data.shown);
        compare(badge.width, data.width);
    }

    function test_avatar_initials_data() {
        return [
            { tag: "two spaces between names", contact: { displayName: "Ann  Lee" }, initials: " al " },
            { tag: "digits count as letters", contact: { displayName: "4th Floor" }, initials: " 4f " },
            { tag: "first character outside the class", contact: { displayName: "#dev Team" },
              initials: " t " },
            { tag: "first and last name", contact: { firstName: "Max", lastName: "Roe" },
              initials: " mr " },
            { tag: "no usable letter", contact: { displayName: "# !" }, initials: "" }
        ];
    }

    function test_avatar_initials(data) {
        var avatar = createTemporaryObject(avatarComponent, testCase, { contactSource: data.contact });
        compare(avatar.initialsText, data.initials);
        compare(avatar.showsPicture, data.initials === "");
    }

    function test_avatar_picture_data() {
        var named = { displayName: "Ann Lee" };
        return [
            { tag: "own picture, small", contact: { displayName: "Ann", presence: { avatarId: "image://avatars/ann/3" } },
              size: 40, picture: true, source: "image://avatars/ann/3/small" },
            { tag: "own picture, large", contact: { displayName: "Ann", presence: { avatarId: "image://avatars/ann/3" } },
              size: 80, picture: true, source: "image://avatars/ann/3" },
            { tag: "call picture", contact: { displayName: "Ann", presence: { avatarId: "image://avatars/ann/0",
                                                                               showCallAvatar: true } },
              size: 40, picture: true, source: "image://avatars/ann/0/small/call" },
            { tag: "no own picture", contact: { displayName: "Ann", presence: { avatarId: "image://avatars/ann/0" } },
              size: 40, picture: false, source: "image://avatars/ann/0/small" },
            { tag: "contact without presence", contact: { displayName: "" }, size: 40, picture: true,
              source: DefaultAvatarUrls.defaultCallAvatar },
            { tag: "no contact", contact: null, size: 40, picture: true,
              source: DefaultAvatarUrls.defaultAvatar },
            { tag: "initials of a contact without presence", contact: named, size: 40, picture: false,
              source: DefaultAvatarUrls.defaultCallAvatar }
        ];
    }

    function test_avatar_picture(data) {
        var avatar = createTemporaryObject(avatarComponent, testCase, {
            contactSource: data.contact, width: data.size, height: data.size
        });
        compare(avatar.showsPicture, data.picture);
        compare(avatar.pictureSource, data.source);
    }

    function test_scroll_slider_height_data() {
        return [
            { tag: "five views of content", contentHeight: 1000, sliderHeight: 40 },
            { tag: "minimum height", contentHeight: 10000, sliderHeight: 30 }
        ];
    }

    function test_scroll_slider_height(data) {
        var area = createTemporaryObject(scrollComponent, testCase);
        area.view.contentHeight = data.contentHeight;
        compare(area.bar.sliderHeight, data.sliderHeight);
    }

    function test_scroll_bar_visibility_data() {
        return [
            { tag: "content fits", contentHeight: 100, override: false, visible: false },
            { tag: "content fits, forced", contentHeight: 100, override: true, visible: true },
            { tag: "content overflows", contentHeight: 1000, override: false, visible: true }
        ];
    }

    function test_scroll_bar_visibility(data) {
        // The test case itself is never visible; the window's content is.
        var area = createTemporaryObject(scrollComponent, testCase.parent);
        area.view.contentHeight = data.contentHeight;
        area.bar.visibilityOverride = data.override;
        compare(area.bar.visible, data.visible);
    }

    function test_edit_length_limit_data() {
        return [
            { tag: "typed at the end", text: "abcde", cursor: 5, result: "abcde", resultCursor: 5 },
            { tag: "typed inside", text: "abcde", cursor: 2, result: "abxcd", resultCursor: 2 },
            { tag: "within the limit", text: "abc", cursor: 1, result: "axbc", resultCursor: 2 }
        ];
    }

    function test_edit_length_limit(data) {
        var edit = createTemporaryObject(editComponent, testCase);
        edit.text = data.text;
        edit.forceActiveFocus();
        edit.cursorPosition = data.cursor;
        keyClick("x");
        compare(edit.text, data.result);
        compare(edit.cursorPosition, data.resultCursor);
    }

    function test_focus_ring_colour_data() {
        var style = { separators: "Separators", focusRing: "FocusRing",
                      outlineInputField: "OutlineInputField" };
        return [
            { tag: "focused but disabled", input: { activeFocus: true, enabled: false },
              style: style, colour: "Separators", width: 2 },
            { tag: "not focused", input: { activeFocus: false, enabled: true },
              style: style, colour: "Separators", width: 1 },
            { tag: "focused by Tab", input: { activeFocus: true, enabled: true,
                                               focusReason: Qt.TabFocusReason },
              style: style, colour: "FocusRing", width: 2 },
            { tag: "focused by the mouse", input: { activeFocus: true, enabled: true,
                                                     focusReason: Qt.MouseFocusReason },
              style: style, colour: "OutlineInputField", width: 2 }
        ];
    }

    function test_focus_ring_colour(data) {
        compare(FocusRingHelper.getTextInputFocusRingColor(data.input, data.style), data.colour);
        compare(FocusRingHelper.getTextInputFocusRingWidth(data.input), data.width);
    }
}
