import QtQuick 2.15
import QtTest 1.2
import Tarvent 2.0
import Tarvent.Utils 2.0

TestCase {
    id: testCase
    name: "TarventUtils"

    // The main window and its menu-bar handler, as the enablers find them.
    QtObject {
        id: rootWindow
        property bool xmppConnected: false
        property bool myRoomReady: false
    }

    QtObject {
        id: menuBarHandler
        property var voters: ({})

        function getVoterObject(row, owner) {
            if (!voters[row])
                voters[row] = voterComponent.createObject(menuBarHandler);
            return voters[row];
        }
    }

    Component {
        id: voterComponent
        QtObject {
            property bool visible: true
            property bool enabled: true
        }
    }

    Component {
        id: myRoomComponent
        MyRoomEnabler {}
    }

    Component {
        id: barComponent
        NetworkUnavailableNotification {
            width: 300
        }
    }

    Component {
        id: labelComponent
        NetworkUnavailableTextLabel {
            width: 300
        }
    }

    function test_my_room_votes_data() {
        return [
            { tag: "connected and ready", connected: true, ready: true, crossLaunch: false,
              open: true, links: false, invite: true },
            { tag: "not ready", connected: true, ready: false, crossLaunch: false,
              open: false, links: false, invite: true },
            { tag: "offline", connected: false, ready: true, crossLaunch: false,
              open: false, links: false, invite: true },
            { tag: "cross-launch meetings", connected: false, ready: false, crossLaunch: true,
              open: true, links: true, invite: false }
        ];
    }

    function test_my_room_votes(data) {
        rootWindow.xmppConnected = data.connected;
        rootWindow.myRoomReady = data.ready;
        menuBarHandler.voters = {};
        createTemporaryObject(myRoomComponent, testCase, { crossLaunchMeetingEnabled: data.crossLaunch });
        var voters = menuBarHandler.voters;
        compare(voters[MenuBarActionId.EOpenMyRoom].enabled, data.open);
        compare(voters[MenuActionId.ActionCopyMeetingLink].visible, data.links);
        compare(voters[MenuActionId.ActionEmailMeetingLink].visible, data.links);
        compare(voters[Action.InviteToMyRoom].visible, data.invite);
    }

    function test_network_notices_collapse_data() {
        return [
            { tag: "bar", component: barComponent, downHeight: 28 },
            { tag: "text label", component: labelComponent, downHeight: 28 }
        ];
    }

    function test_network_notices_collapse(data) {
        var notice = createTemporaryObject(data.component, testCase, { networkAvailable: false });
        compare(notice.height, data.downHeight);
        notice.networkAvailable = true;
        compare(notice.height, 0);
        verify(!notice.visible);
    }

    function test_network_bar_text() {
        var bar = createTemporaryObject(barComponent, testCase, { networkAvailable: false });
        compare(bar.children[bar.children.length - 1].text, "Network Unavailable");
    }

    function test_network_notices_follow_the_application() {
        var bar = createTemporaryObject(barComponent, testCase);
        compare(bar.networkAvailable, AppInfo.networkAvailable);
    }

    function test_default_avatar_urls_data() {
        return [
            { tag: "defaultAvatar", url: "image://avatars/default/avatar" },
            { tag: "defaultSmallAvatar", url: "image://avatars/default/small" },
            { tag: "defaultCallAvatar", url: "image://avatars/default/call" },
            { tag: "defaultSmallCallAvatar", url: "image://avatars/default/small/call" },
            { tag: "defaultGroupAvatar", url: "image://avatars/default/group" },
            { tag: "defaultSmallGroupAvatar", url: "image://avatars/default/small/group" },
            { tag: "defaultSmallPublicRoomAvatar", url: "image://avatars/default/small/publicroom" }
        ];
    }

    function test_default_avatar_urls(data) {
        compare(DefaultAvatarUrls[data.tag], data.url);
    }
}
