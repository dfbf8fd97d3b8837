import QtQuick 2.15
import QtTest 1.2
import Tarvent 2.0
import Tarvent.Controls 2.0
import "qrc:/modules/Tarvent/Controls/Settings"

TestCase {
    id: testCase
    name: "SettingsControls"
    width: 400
    height: 600
    // Shown, so that the settings page can be grabbed.
    visible: true
    when: windowShown

    Component {
        id: columnComponent
        SettingsColumn {
            width: 360
        }
    }

    Component {
        id: selectorComponent
        PageSelector {
            width: 300
        }
    }

    Component {
        id: credentialsComponent
        SettingsCredentials {
            width: 300
        }
    }

    Component {
        id: callForwardingComponent
        SettingsCallForwarding {
            width: 360
        }
    }

    // A call-forwarding service as its control sees it.
    Component {
        id: forwardingItemComponent
        QtObject {
            property int type: SettingsItemType.CallForwarding
            property int textId: SettingsItemTextId.CallForwardingWhenUnanswered
            property string description: "When no answer"
            property bool enabled: true
            property bool readOnly: false
            property bool waiting: false
            property string errorText: ""
            property bool useErrorResetLink: false
            property var validatorRegExp: /.*/
            property bool active: true
            property string forwardToPhoneNumber: "+4930123"
            property bool useNumberOfRings: true
            property string numberOfRings: "3"
            property int numberOfRingsRangeMax: 5
            signal activated
            signal errorResetLinkClicked
        }
    }

    // A simultaneous-ring number as its control sees it.
    Component {
        id: ringDetailItemComponent
        QtObject {
            property int type: SettingsItemType.SimultaneousRingDetail
            property int textId: SettingsItemTextId.SimultaneousRingDetail
            property bool enabled: true
            property var validatorRegExp: /.*/
            property string phoneNumber: "+4930555"
            property bool showAnswerConfirmation: true
            property bool answerConfirmation: false
            signal activated
        }
    }

    // Twelve pages, more than the list shows at once.
    Component {
        id: manyPagesComponent
        ListModel {
            property QtObject activePage: QtObject {
                property string title: "Page 0"
                property string iconBase: ""
                property int type: 0
            }
            function nextPageType() { return -1; }
            function prevPageType() { return -1; }
            Component.onCompleted: {
                for (var i = 0; i < 12; ++i)
                    append({ "type": i, "title": "Page " + i, "iconBase": "", "active": i === 0 });
            }
        }
    }

    SignalSpy {
        id: activatedSpy
        signalName: "activated"
    }

    // Items outlive the controls of a test, as the settings model's items do.
    function fakeItem(component, properties) {
        return component.createObject(testCase, properties);
    }

    function init() {
        fixture.clearConsoleMessages();
        activatedSpy.clear();
    }

    // No control may warn while it is built or used.
    function cleanup() {
        compare(fixture.warnings(), []);
    }

    // One item of every kind a column shows, in type order; the radio-group
    // members 17 to 20 stand inside the group.
    function itemsOfEveryType() {
        var items = [];
        for (var type = SettingsItemType.Switch; type <= SettingsItemType.SelectableLabel; ++type) {
            if (type >= SettingsItemType.RadioButtonWithPhoneNumberEdit
                    && type <= SettingsItemType.RadioButtonWithPhoneNumberEditOnSeparateLine)
                continue;
            items.push(itemOfType(type));
        }
        return items;
    }

    function itemOfType(type) {
        switch (type) {
        case SettingsItemType.RadioButtonGroup:
            return radioGroup();
        case SettingsItemType.QuillonAnywhereLocation:
            return fixture.locationItem("+4930777", "Office");
        case SettingsItemType.Credentials:
            return fixture.credentialItem("Corporate Directory (LDAP)", "alice", "secret");
        case SettingsItemType.CallForwarding:
            return fakeItem(forwardingItemComponent, {});
        case SettingsItemType.ProxySelection:
            return fixture.proxyItem("Restart this application for changes to take effect.");
        case SettingsItemType.SimultaneousRingDetail:
            return fakeItem(ringDetailItemComponent, {});
        case SettingsItemType.NumberOfRingsDropDown:
            return fixture.ringCountItem("Rings", 5, "3");
        default:
            var item = fixture.item(type, SettingsItemTextId.None, "Type " + type, "value " + type);
            withChild(item, type);
            return item;
        }
    }

    function withChild(item, type) {
        if (type === SettingsItemType.SideBySideItems || type === SettingsItemType.Column
                || type === SettingsItemType.SwitchWithColumn
                || type === SettingsItemType.DropDownWithColumn) {
            fixture.addChild(item, fixture.item(SettingsItemType.Checkbox, SettingsItemTextId.None,
                                                "Child of " + type));
        }
        if (type === SettingsItemType.DropDown)
            fixture.setValues(item, ["value 4", "other"]);
    }

    function radioGroup() {
        var group = fixture.item(SettingsItemType.RadioButtonGroup, SettingsItemTextId.None,
                                 "Group");
        for (var type = SettingsItemType.RadioButton;
             type <= SettingsItemType.RadioButtonWithPhoneNumberEditOnSeparateLine; ++type) {
            if (type === SettingsItemType.DropDown)
                type = SettingsItemType.RadioButtonWithPhoneNumberEdit;
            var member = fixture.item(type, SettingsItemTextId.None, "Member " + type);
            if (type !== SettingsItemType.RadioButton)
                fixture.addChild(member, fixture.item(SettingsItemType.InputField,
                                                      SettingsItemTextId.None, "Field " + type));
            fixture.addChild(group, member);
        }
        return group;
    }

    function test_every_type_logs_and_renders() {
        var items = itemsOfEveryType();
        var column = createTemporaryObject(columnComponent, testCase, { "model": items });
        verify(column);
        var messages = fixture.consoleMessages();
        for (var i = 0; i < items.length; ++i) {
            var type = items[i].type;
            verify(messages.indexOf("type: " + type) >= 0, "no log line for type " + type);
            if (type === SettingsItemType.ShortcutInputField)
                compare(column.controlAt(i), null);
            else
                verify(column.controlAt(i) !== null, "no control for type " + type);
        }
        verify(messages.indexOf("no file for type: 11") >= 0);
        compare(messages.filter(function (m) { return m.indexOf("no file for type") === 0; }).length,
                1);
        verify(column.height > 0);
        waitForRendering(column);
    }

    function test_radio_group_is_exclusive() {
        var group = radioGroup();
        var column = createTemporaryObject(columnComponent, testCase, { "model": [group] });
        var members = group.childItems;
        members[0].on = true;
        members[1].on = true;
        compare(members[0].on, false);
        compare(members[1].on, true);
    }

    function test_ring_counts_data() {
        return [
            { tag: "maximum 5", rangeMax: 5, value: "3", counts: ["0", "2", "3", "4", "5"], index: 2 },
            { tag: "value not offered", rangeMax: 5, value: "1", counts: ["0", "2", "3", "4", "5"],
              index: -1 },
            { tag: "maximum 2", rangeMax: 2, value: "0", counts: ["0", "2"], index: 0 }
        ];
    }

    function test_ring_counts(data) {
        var item = fakeItem(forwardingItemComponent, {
            "numberOfRingsRangeMax": data.rangeMax, "numberOfRings": data.value });
        var control = createTemporaryObject(callForwardingComponent, testCase, { "modelData": item });
        var box = control.ringCountBox;
        compare(box.model, data.counts);
        tryCompare(box, "currentIndex", data.index);
        box.activated(box.count - 1);
        compare(item.numberOfRings, data.counts[data.counts.length - 1]);
    }

    function test_selector_shows_ten_rows_and_scrolls() {
        var pages = createTemporaryObject(manyPagesComponent, testCase);
        var selector = createTemporaryObject(selectorComponent, testCase, { "model": pages });
        selector.forceActiveFocus();
        keyClick(Qt.Key_Space);
        verify(selector.listOpen);
        var frame = selector.dropDownList;
        compare(frame.height, 302);
        compare(frame.list.height, 300);
        verify(frame.list.contentHeight > frame.list.height);
        for (var i = 0; i < 11; ++i)
            keyClick(Qt.Key_Down);
        compare(frame.list.currentIndex, 11);
        tryVerify(function () { return frame.list.contentY > 0; });

        activatedSpy.target = selector;
        keyClick(Qt.Key_Return);
        compare(activatedSpy.count, 1);
        compare(activatedSpy.signalArguments[0][0], 11);
        verify(!selector.listOpen);
    }

    function test_down_on_last_page_does_nothing() {
        var pages = createTemporaryObject(manyPagesComponent, testCase);
        var selector = createTemporaryObject(selectorComponent, testCase, { "model": pages });
        activatedSpy.target = selector;
        selector.forceActiveFocus();
        keyClick(Qt.Key_Down);
        compare(activatedSpy.count, 0);
        verify(!selector.listOpen);
    }

    Component {
        id: signalSpyComponent
        SignalSpy {}
    }

    Component {
        id: modelContainerComponent
        Item {
            property alias container: container
            property var pageModel
            width: 400
            height: 600
            SettingsContainer {
                id: container
                model: pageModel
            }
        }
    }

    function test_container_activation() {
        var model = fixture.model([SettingsPageType.General, SettingsPageType.Advanced], []);
        var spy = createTemporaryObject(signalSpyComponent, testCase,
                                        { "target": model, "signalName": "activePageChanged" });
        var holder = modelContainerComponent.createObject(testCase, { "pageModel": model });
        compare(model.activePage.type, SettingsPageType.General);
        compare(spy.count, 1);
        holder.destroy();
        tryCompare(spy, "count", 2);
        compare(spy.signalArguments[1][0], null);
        // The page shown last stays remembered for the next opening.
        compare(model.activePage.type, SettingsPageType.General);
    }

    function test_error_below_the_view_scrolls_into_view() {
        var items = [];
        for (var i = 0; i < 30; ++i)
            items.push(fixture.item(SettingsItemType.Label, SettingsItemTextId.None, "Line " + i));
        // A column item shows its own error text below its children.
        var column = fixture.item(SettingsItemType.Column, SettingsItemTextId.None);
        fixture.addChild(column, fixture.item(SettingsItemType.Label, SettingsItemTextId.None,
                                              "Last line"));
        items.push(column);
        var model = fixture.model([SettingsPageType.General], [items]);
        var holder = createTemporaryObject(modelContainerComponent, testCase, { "pageModel": model });
        waitForRendering(holder);
        compare(holder.container.contentY, 0);
        fixture.showError(column, "Could not save");
        tryVerify(function () { return holder.container.contentY > 0; });
    }

    function test_opening_at_an_item_focuses_its_control() {
        var items = [];
        for (var i = 0; i < 25; ++i)
            items.push(fixture.item(SettingsItemType.Label, SettingsItemTextId.None, "Line " + i));
        items.push(fixture.item(SettingsItemType.InputField, SettingsItemTextId.DMUrl, "Address"));
        var model = fixture.model([SettingsPageType.General], [items]);
        var holder = createTemporaryObject(modelContainerComponent, testCase, { "pageModel": model });
        waitForRendering(holder);
        model.activatePage(SettingsPageType.General, SettingsSectionType.Language,
                           SettingsItemTextId.DMUrl);
        tryVerify(function () { return fixture.focusedTextId() === SettingsItemTextId.DMUrl; });
        tryVerify(function () { return holder.container.contentY > 0; });
    }

    function test_new_user_name_clears_password_at_once() {
        var item = fixture.credentialItem("Corporate Directory (LDAP)", "alice", "secret");
        var control = createTemporaryObject(credentialsComponent, testCase, { "modelData": item });
        var username = findChild(control, "username");
        var password = findChild(control, "password");
        compare(username.text, "alice");
        compare(password.text, "secret");
        username.forceActiveFocus();
        keyClick(Qt.Key_End);
        keyClick(Qt.Key_X);
        compare(item.password, "");
        compare(password.text, "");
        compare(item.username, "alice");
        keyClick(Qt.Key_Return);
        compare(item.username, "alicex");
    }

    function test_screenshot_of_a_settings_page() {
        var general = [
            fixture.item(SettingsItemType.DropDown, SettingsItemTextId.Languages, "Language",
                         "English"),
            fixture.item(SettingsItemType.SwitchWithColumn, SettingsItemTextId.SignInAutomatically,
                         "Sign in automatically"),
            fixture.item(SettingsItemType.Checkbox, SettingsItemTextId.AskBeforeDeletingContact,
                         "Ask before deleting a contact"),
            fixture.item(SettingsItemType.InputField, SettingsItemTextId.DMUrl,
                         "Configuration address", "https://dm.example.com"),
            fixture.item(SettingsItemType.Label, SettingsItemTextId.ProxyRestartText,
                         "Restart this application for changes to take effect."),
            fixture.item(SettingsItemType.Link, SettingsItemTextId.ForgotPassword,
                         "Forgot password?"),
            fixture.item(SettingsItemType.Button, SettingsItemTextId.ClearAllLogs, "Clear All Logs"),
            fixture.credentialItem("Corporate Directory (LDAP)", "alice", "secret")
        ];
        fixture.setValues(general[0], ["English", "Deutsch", "Français"]);
        fixture.addChild(general[1], fixture.item(SettingsItemType.Checkbox,
                                                  SettingsItemTextId.RememberPassword,
                                                  "Remember password"));
        general[1].on = true;
        var model = fixture.model([SettingsPageType.General, SettingsPageType.Advanced], [general]);
        var holder = createTemporaryObject(modelContainerComponent, testCase, { "pageModel": model });
        compare(holder.container.sections.length, 1);
        waitForRendering(holder);
        var path = fixture.screenshotPath();
        if (path === "")
            return;
        // The headless platform has no surface to grab; a display (Xvfb) has.
        try {
            grabImage(holder).save(path);
        } catch (error) {
            skip("no picture on this platform: " + error);
        }
    }
}
