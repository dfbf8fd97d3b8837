import QtQuick 2.15
import QtTest 1.2
import Tarvent 2.0
import Tarvent.Utils 2.0

TestCase {
    id: testCase
    name: "TarventUtils"
    when: windowShown

    // The main window and its menu-bar handler, as the enablers find them.
    QtObject {
        id: rootWindow
        property bool xmppConnected: false
        property bool myRoomReady: false
        property bool altPressed: false
        property string languageChangeProperty: ""
    }

    Component {
        id: focusAltComponent
        Item {
            property alias handler: handler
            property alias field: field
            width: 100
            height: 30

            TextInput {
                id: field
                anchors.fill: parent
            }

            FocusAltHandler {
                id: handler
                focusedObjects: [field]
                visibleCheckObject: field
                setActiveFocus: true
            }
        }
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
        // The text is made once the network is gone.
        compare(bar.children[bar.children.length - 1].item.text, "Network Unavailable");
    }

    function test_network_notices_follow_the_application() {
        var bar = createTemporaryObject(barComponent, testCase);
        compare(bar.networkAvailable, AppInfo.networkAvailable);
    }

    function makeDrag(format, ids) {
        return {
            formats: [format],
            getDataAsString: function (asked) { return asked === format ? ids : ""; }
        };
    }

    function test_drop_acceptance_data() {
        var oneToOne = { canInvite: true, groupChatEnabled: false, isMyRoom: false,
                         groupVideoCallEnabled: false, chat: { active: false, isBroadcast: false },
                         call: null };
        function session(changes) {
            var result = Object.assign({}, oneToOne);
            return Object.assign(result, changes);
        }
        var videoCall = { type: Call.Video };
        return [
            { tag: "one contact, no call", session: session({}), ids: "a", accepted: true },
            { tag: "two contacts onto a video call", session: session({ call: videoCall }),
              ids: "a,b", accepted: false },
            { tag: "one contact onto a video call", session: session({ call: videoCall }),
              ids: "a", accepted: false },
            { tag: "one contact onto a video call with group video",
              session: session({ call: videoCall, groupVideoCallEnabled: true }), ids: "a",
              accepted: true },
            { tag: "two contacts onto a video call with group video",
              session: session({ call: videoCall, groupVideoCallEnabled: true }), ids: "a,b",
              accepted: false },
            { tag: "one contact onto an audio call", session: session({ call: { type: Call.Audio } }),
              ids: "a", accepted: true },
            { tag: "two contacts onto an audio call", session: session({ call: { type: Call.Audio } }),
              ids: "a,b", accepted: false },
            { tag: "two contacts onto a My Room call",
              session: session({ call: videoCall, isMyRoom: true }), ids: "a,b", accepted: true },
            { tag: "no invitations", session: session({ canInvite: false }), ids: "a", accepted: false },
            { tag: "active chat without group chat",
              session: session({ chat: { active: true, isBroadcast: false } }), ids: "a", accepted: false },
            { tag: "active chat with group chat",
              session: session({ chat: { active: true, isBroadcast: false }, groupChatEnabled: true }),
              ids: "a", accepted: true },
            { tag: "broadcast", session: session({ chat: { active: false, isBroadcast: true } }),
              ids: "a", accepted: false },
            { tag: "an offline contact", session: session({}), ids: "offline", accepted: false },
            { tag: "from the active communications", session: session({}), ids: "a",
              format: DragHelper.activeCommContactFmt, accepted: true }
        ];
    }

    function test_drop_acceptance(data) {
        var handler = { isAnyContactOffline: function (ids) { return ids.indexOf("offline") !== -1; } };
        var drag = makeDrag(data.format || DragHelper.nimbraContactFmt, data.ids);
        compare(DragHelper.isAccepted(data.session, handler, drag), data.accepted);
    }

    function test_floor_holder_data() {
        var helper = {
            getDisplayNameFromJid: function (jid) { return "name of " + jid; },
            getContactNameFromUid: function (uid) { return "contact " + uid; }
        };
        function session(holder, useMss) {
            return { webcollab: { floorHolderJid: holder, useMss: useMss } };
        }
        return [
            { tag: "nobody holds the floor", session: session("", false), helper: helper,
              ucaas: false, name: "", jid: "" },
            { tag: "UCaaS", session: session("lars@x", false), helper: helper, ucaas: true,
              name: "name of lars@x", jid: "lars@x" },
            { tag: "UCaaS through the meeting server", session: session("maja@x", true),
              helper: helper, ucaas: true, name: "name of maja@x", jid: "maja@x" },
            { tag: "no helper", session: session("ann@x", false), helper: null, ucaas: false,
              name: "", jid: "ann@x" },
            { tag: "through the meeting server", session: session("u5", true), helper: helper,
              ucaas: false, name: "contact u5", jid: "u5" },
            { tag: "chat address", session: session("ann@x", false), helper: helper, ucaas: false,
              name: "name of ann@x", jid: "ann@x" }
        ];
    }

    function test_floor_holder(data) {
        compare(ShareHelper.getFloorHolderName(data.session, data.helper, data.ucaas), data.name);
        compare(ShareHelper.getFloorHolderJid(data.session), data.jid);
    }

    function test_focus_comes_back_after_the_menu_bar() {
        var area = createTemporaryObject(focusAltComponent, testCase.parent);
        area.field.forceActiveFocus();
        rootWindow.altPressed = true;
        verify(area.handler.wasFocused);
        verify(area.handler.lostFocusToMenu);
        area.field.focus = false;
        rootWindow.altPressed = false;
        verify(!area.field.activeFocus, "given back a moment later");
        tryVerify(function () { return area.field.activeFocus; }, 500);
    }

    function test_focus_not_taken_when_it_was_elsewhere() {
        var area = createTemporaryObject(focusAltComponent, testCase.parent);
        rootWindow.altPressed = true;
        verify(!area.handler.wasFocused);
        rootWindow.altPressed = false;
        wait(50);
        verify(!area.field.activeFocus);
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
