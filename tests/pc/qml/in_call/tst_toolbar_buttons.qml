import QtQuick 2.15
import QtTest 1.2
import Tarvent 2.0
import "qrc:/windows/CommunicationsWindow/Header"

// The header's communication buttons over the session's actions: one button
// for each action it has a picture for; the provider's other actions (e-mail,
// share) get a hidden button that loads no picture.
TestCase {
    id: testCase
    name: "ToolbarButtons"
    when: windowShown
    width: 300
    height: 60

    component ProviderAction: QtObject {
        property int id
        property bool enabled: true
        property int triggered: 0
        function trigger() { triggered++; }
    }

    QtObject {
        id: fakeHost
        property var session: QtObject {
            property bool isCrossLaunchSession: false
            property bool chatActive: false
        }
        property var actionsProvider: provider
        property bool hideCommunicationButtons: false
        property var call: null
        property bool jaskCall: false
        property bool videoCall: false
        property int callState: Call.NotInACall
        property bool disableOnHangup: false
        function showTooltip(text) {}
        function hideTooltip() {}
        function commButtonClickedOnTab(button) {}
    }

    ListModel {
        id: provider
    }

    Component {
        id: buttonsComponent
        ToolbarCommunicationButtons {
            host: fakeHost
        }
    }

    function test_buttonsFollowTheActions() {
        provider.clear();
        var ids = [Action.Call, Action.Email, Action.VideoCall, Action.Webcollab, Action.Chat];
        for (var j = 0; j < ids.length; ++j)
            provider.append({ action: providerAction.createObject(testCase, { id: ids[j] }) });
        var row = createTemporaryObject(buttonsComponent, testCase.parent);
        verify(row);
        var shown = [];
        var buttons = row.buttons();
        compare(buttons.length, ids.length);
        for (var k = 0; k < buttons.length; ++k) {
            var button = buttons[k];
            var named = row.imageNames[button.action.id] !== undefined;
            compare(button.shown, named, "action " + button.action.id);
            verify(button.image_base.indexOf("undefined") === -1, button.image_base);
            if (!named)
                compare(button.image_base, "", "action " + button.action.id);
            if (button.shown)
                shown.push(button.objectName);
        }
        compare(shown, ["communicationButtoncall", "communicationButtonvideocall",
                        "communicationButtonchat"]);
    }

    // Actions that come after the buttons were made show their buttons too.
    function test_lateActionsShowTheGroup() {
        provider.clear();
        var row = createTemporaryObject(buttonsComponent, testCase.parent);
        verify(row);
        compare(row.hasVisibleButton, false);
        provider.append({ action: providerAction.createObject(testCase, { id: Action.Call }) });
        tryCompare(row, "hasVisibleButton", true);
        verify(row.callButton && row.callButton.visible);
    }

    // A header loaded in the background makes its buttons after the
    // repeater counted them: the group still shows.
    function test_buttonsMadeInTheBackgroundShowTheGroup() {
        provider.clear();
        provider.append({ action: providerAction.createObject(testCase, { id: Action.Call }) });
        provider.append({ action: providerAction.createObject(testCase, { id: Action.Email }) });
        var loader = createTemporaryObject(backgroundLoader, testCase.parent);
        verify(loader);
        tryCompare(loader, "status", Loader.Ready);
        tryCompare(loader.item, "hasVisibleButton", true);
        verify(loader.item.callButton && loader.item.callButton.visible);
    }

    Component {
        id: backgroundLoader
        Loader {
            asynchronous: true
            sourceComponent: buttonsComponent
        }
    }

    Component {
        id: providerAction
        ProviderAction {}
    }
}
