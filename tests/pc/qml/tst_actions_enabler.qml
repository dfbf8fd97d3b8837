import QtQuick 2.15
import QtTest 1.2
import Tarvent 2.0
import Tarvent.Utils 2.0

TestCase {
    id: testCase
    name: "TarventActionsEnabler"

    // The menu-bar handler: one voter per row, and rows whose text and
    // triggers the enabler drives.
    QtObject {
        id: handler
        property var voters: ({})
        property var rows: ({})
        property var owners: []

        function getVoterObject(row, owner) {
            if (!voters[row])
                voters[row] = voterComponent.createObject(handler);
            owners.push(owner);
            return voters[row];
        }

        function getMenuItem(row) {
            if (!rows[row])
                rows[row] = rowComponent.createObject(handler);
            return rows[row];
        }

        function reset() {
            voters = {};
            rows = {};
            owners = [];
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
        id: rowComponent
        QtObject {
            property string text
            signal triggered
        }
    }

    // The communication's UI data the enabler finds in its context.
    QtObject {
        id: commsSessionUiData
        property var session: null
        property var menuBarHandler: handler
        property int uiShowMode: CommsUIDefs.ShownInTab
        property bool infoPaneVisible: false
        property var plexaUrlLoader: null
        property bool plexaVisible: false
        property bool previewing: false
        property string title
        property var commsSessionUiHelper: null
        property var actionsProvider: null
    }

    Component {
        id: enablerComponent
        ActionsEnabler {
            shareEnabler.networkAvailable: true
        }
    }

    function makeSession(changes) {
        var session = { isGroup: false, chatActive: true, isCrossLaunchSession: false,
                        isMyRoom: false, chat: { isBroadcast: false }, ownContactSession: false,
                        call: null, webcollab: null, shareHandler: null };
        Object.keys(changes || {}).forEach(function (key) { session[key] = changes[key]; });
        return session;
    }

    function makeEnabler(sessionChanges, uiDataChanges) {
        handler.reset();
        commsSessionUiData.session = makeSession(sessionChanges);
        commsSessionUiData.plexaVisible = false;
        commsSessionUiData.plexaUrlLoader = {};
        commsSessionUiData.previewing = false;
        Object.keys(uiDataChanges || {}).forEach(function (key) {
            commsSessionUiData[key] = uiDataChanges[key];
        });
        return createTemporaryObject(enablerComponent, testCase);
    }

    function voted(row, property) {
        return handler.voters[row][property];
    }

    function test_row_votes_data() {
        var callRows = [Action.Call, Action.JaskCall, Action.VideoCall,
                        MenuBarActionId.EShowInCallDialpad, MenuBarMenuId.ESharing];
        var crossLaunchMenus = [MenuBarMenuId.ETransferTo, MenuBarMenuId.EConferenceWith,
                                MenuBarMenuId.ECallRecording];
        return [
            { tag: "broadcast session", session: { isGroup: true, chat: { isBroadcast: true } },
              uiData: {}, hidden: callRows, shown: [MenuBarTextId.EParticipants] },
            { tag: "one-to-one session", session: {}, uiData: {},
              hidden: [MenuBarTextId.EParticipants], shown: callRows.concat(crossLaunchMenus) },
            { tag: "cross-launch session", session: { isCrossLaunchSession: true }, uiData: {},
              hidden: crossLaunchMenus.concat(callRows), shown: [] },
            { tag: "My Room session", session: { isMyRoom: true }, uiData: {},
              hidden: [MenuBarMenuId.ETransferTo, MenuBarMenuId.EConferenceWith],
              shown: [MenuBarMenuId.ECallRecording] },
            { tag: "web portal pane open", session: {}, uiData: { plexaVisible: true },
              hidden: [Action.ViewPlexa], shown: [Action.HidePlexa] },
            { tag: "web portal pane closed", session: {}, uiData: {},
              hidden: [Action.HidePlexa], shown: [Action.ViewPlexa] },
            { tag: "own contact's session", session: { ownContactSession: true }, uiData: {},
              hidden: [Action.ViewPlexa], shown: [] },
            { tag: "own contact's group", session: { isGroup: true, ownContactSession: true },
              uiData: {}, hidden: [], shown: [Action.ViewPlexa] },
            { tag: "shown in a window", session: {}, uiData: { uiShowMode: CommsUIDefs.ShownInWindow },
              hidden: [MenuBarActionId.EOpenCommsTab],
              shown: [MenuBarActionId.EShowCommsWindow, MenuBarActionId.EHideCommsWindow] },
            { tag: "chat not active", session: { chatActive: false }, uiData: {},
              hidden: [MenuBarActionId.ESendFile], shown: [Action.Chat] },
            { tag: "video call, no preview", session: { call: { type: Call.Video, state: Call.InACall } },
              uiData: {}, hidden: [MenuBarActionId.EHideVideoPreview, MenuBarActionId.EConnectAudioCall],
              shown: [MenuBarActionId.EShowVideoPreview] },
            { tag: "started conference, unlocked", session: { meetMeConferenceStarted: true }, uiData: {},
              hidden: [MenuBarActionId.EUnlockAudioConference],
              shown: [MenuBarActionId.ELockAudioConference] }
        ];
    }

    function test_row_votes(data) {
        var enabler = makeEnabler(data.session, data.uiData);
        data.hidden.forEach(function (row) { verify(!voted(row, "visible"), "hidden row " + row); });
        data.shown.forEach(function (row) { verify(voted(row, "visible"), "shown row " + row); });
        verify(handler.owners.every(function (owner) { return owner === enabler; }));
        commsSessionUiData.uiShowMode = CommsUIDefs.ShownInTab;
    }

    function test_votes_follow_changes() {
        makeEnabler({});
        verify(voted(Action.ViewPlexa, "visible"));
        commsSessionUiData.plexaVisible = true;
        verify(!voted(Action.ViewPlexa, "visible"));
        verify(voted(Action.HidePlexa, "visible"));
    }

    function test_video_preview_rows_set_previewing() {
        makeEnabler({ call: { type: Call.Video, state: Call.InACall } });
        verify(voted(MenuBarActionId.EShowVideoPreview, "enabled"));
        handler.rows[MenuBarActionId.EShowVideoPreview].triggered();
        verify(commsSessionUiData.previewing);
        verify(!voted(MenuBarActionId.EShowVideoPreview, "visible"));
        verify(voted(MenuBarActionId.EHideVideoPreview, "visible"));
        handler.rows[MenuBarActionId.EHideVideoPreview].triggered();
        verify(!commsSessionUiData.previewing);
    }

    function test_row_texts() {
        var helper = { getDisplayNameFromJid: function (jid) { return jid === "ann@x" ? "Ann & Bo" : "?"; } };
        makeEnabler({ webcollab: { floorHolderJid: "ann@x", state: WebcollabNew.ViewingShare } },
                    { commsSessionUiHelper: helper, title: "Weekly" });
        compare(handler.rows[MenuBarActionId.EStopParticipantShare].text, "&End Ann && Bo's Share");
        compare(handler.rows[MenuBarTextId.EParticipants].text, "Participants");
        compare(handler.rows[MenuBarActionId.EShowLMCommsWindow].text, "Weekly");
        commsSessionUiData.commsSessionUiHelper = null;
        commsSessionUiData.title = "";
    }

    function test_without_handler_nothing_is_voted() {
        handler.reset();
        commsSessionUiData.menuBarHandler = null;
        var enabler = createTemporaryObject(enablerComponent, testCase);
        verify(enabler);
        compare(Object.keys(handler.voters).length, 0);
        commsSessionUiData.menuBarHandler = handler;
    }
}
