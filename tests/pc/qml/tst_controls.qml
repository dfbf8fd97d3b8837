import QtQuick 2.15
import QtTest 1.2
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
        var style = { getColor: function (id) { return id; } };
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
