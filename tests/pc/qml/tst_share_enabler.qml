import QtQuick 2.15
import QtTest 1.2
import Tarvent 2.0
import Tarvent.Utils 2.0

TestCase {
    id: testCase
    name: "TarventShareEnabler"

    readonly property var capabilityNames: ["canShare", "canPause", "canResume", "canStop",
        "canStopParticipant", "canEnableParticipantShare"]

    Component {
        id: enablerComponent
        ShareEnabler {
            networkAvailable: true
            isUCaaSVariant: false
        }
    }

    // A connected one-to-one session with an idle webcollab that this side
    // neither owns nor may share in; "a.b" keys of changes reach nested values.
    function makeSession(changes) {
        var session = {
            isGroup: false, isMyRoom: false, isLiveMeeting: false, xmppConnected: true,
            call: null, externalWebcollab: null, chat: { isBroadcast: false },
            webcollab: { state: WebcollabNew.Ready, canStart: true, canShareMss: false,
                         otherShareOngoing: false, preparingShare: false, useMss: false,
                         isFloorHolder: false },
            shareHandler: { isSessionOwner: false, isRoomOwner: false, isActive: false,
                            isParticipantShareEnabled: false, isParticipantShareAvailable: false }
        };
        Object.keys(changes || {}).forEach(function (key) {
            var path = key.split(".");
            var holder = path.length === 2 ? session[path[0]] : session;
            holder[path[path.length - 1]] = changes[key];
        });
        return session;
    }

    function test_capabilities_data() {
        return [
            { tag: "one-to-one after an error shares without owning it",
              session: { "webcollab.state": WebcollabNew.Error }, enabler: {}, can: ["canShare"] },
            { tag: "one-to-one without a share", session: { "webcollab.state": WebcollabNew.None },
              enabler: {}, can: ["canShare"] },
            { tag: "one-to-one ready, not the owner", session: {}, enabler: {}, can: [] },
            { tag: "one-to-one ready, the owner", session: { "shareHandler.isSessionOwner": true },
              enabler: {}, can: ["canShare"] },
            { tag: "group after an error, not the owner",
              session: { isGroup: true, "webcollab.state": WebcollabNew.Error }, enabler: {}, can: [] },
            { tag: "group with participant sharing",
              session: { isGroup: true, "shareHandler.isParticipantShareEnabled": true },
              enabler: {}, can: ["canShare"] },
            { tag: "group, the room owner", session: { isGroup: true, "shareHandler.isRoomOwner": true },
              enabler: {}, can: ["canShare"] },
            { tag: "reconnecting", session: { "webcollab.state": WebcollabNew.Reconnecting,
                                              "shareHandler.isSessionOwner": true },
              enabler: {}, can: [] },
            { tag: "external webcollab while reconnecting",
              session: { externalWebcollab: {}, "webcollab.state": WebcollabNew.Reconnecting },
              enabler: {}, can: ["canShare"] },
            { tag: "external webcollab without a network", session: { externalWebcollab: {} },
              enabler: { networkAvailable: false }, can: [] },
            { tag: "external webcollab without the chat server",
              session: { externalWebcollab: {}, xmppConnected: false }, enabler: {}, can: [] },
            { tag: "sharing", session: { "webcollab.state": WebcollabNew.Sharing,
                                         "shareHandler.isSessionOwner": true },
              enabler: {}, can: ["canPause", "canStop"] },
            { tag: "paused", session: { "webcollab.state": WebcollabNew.SharePaused },
              enabler: {}, can: ["canResume", "canStop"] },
            { tag: "preparing while sharing",
              session: { "webcollab.state": WebcollabNew.Sharing, "webcollab.preparingShare": true },
              enabler: {}, can: [] },
            { tag: "preparing, not checked",
              session: { "webcollab.state": WebcollabNew.Sharing, "webcollab.preparingShare": true },
              enabler: { checkForPreparing: false }, can: ["canPause", "canStop"] },
            { tag: "share handler active",
              session: { "webcollab.state": WebcollabNew.Sharing, "shareHandler.isActive": true },
              enabler: {}, can: [] },
            { tag: "broadcast chat", session: { "webcollab.state": WebcollabNew.None,
                                                "chat.isBroadcast": true },
              enabler: {}, can: [] },
            { tag: "live meeting through the meeting server",
              session: { isLiveMeeting: true, xmppConnected: false, "webcollab.canShareMss": true },
              enabler: {}, can: ["canShare"] },
            { tag: "live meeting without the meeting server",
              session: { isLiveMeeting: true, "shareHandler.isSessionOwner": true },
              enabler: {}, can: [] },
            { tag: "UCaaS n-way call", session: { isGroup: true, call: {},
                                                  "shareHandler.isSessionOwner": true },
              enabler: { isUCaaSVariant: true }, can: [] },
            { tag: "UCaaS My Room call", session: { isGroup: true, call: {}, isMyRoom: true,
                                                    "shareHandler.isSessionOwner": true },
              enabler: { isUCaaSVariant: true }, can: ["canShare"] },
            { tag: "owner watching a participant's share",
              session: { isGroup: true, "webcollab.state": WebcollabNew.ViewingShare,
                         "shareHandler.isSessionOwner": true,
                         "shareHandler.isParticipantShareEnabled": true },
              enabler: {}, can: ["canShare", "canStopParticipant"] },
            { tag: "owner holding the floor",
              session: { isGroup: true, "webcollab.state": WebcollabNew.Joined,
                         "webcollab.isFloorHolder": true, "webcollab.canStart": false,
                         "shareHandler.isSessionOwner": true,
                         "shareHandler.isParticipantShareEnabled": true },
              enabler: {}, can: [] },
            { tag: "participant sharing can be offered",
              session: { isGroup: true, "webcollab.canStart": false,
                         "shareHandler.isSessionOwner": true,
                         "shareHandler.isParticipantShareAvailable": true },
              enabler: {}, can: ["canEnableParticipantShare"] },
            { tag: "participant sharing in one-to-one",
              session: { "webcollab.canStart": false, "shareHandler.isSessionOwner": true,
                         "shareHandler.isParticipantShareAvailable": true },
              enabler: {}, can: [] }
        ];
    }

    function test_capabilities(data) {
        var properties = data.enabler;
        properties.session = makeSession(data.session);
        var enabler = createTemporaryObject(enablerComponent, testCase, properties);
        var actual = capabilityNames.filter(function (name) { return enabler[name]; });
        compare(actual, data.can);
    }

    function test_without_session() {
        var enabler = createTemporaryObject(enablerComponent, testCase);
        compare(enabler.wcState, WebcollabNew.None);
        verify(!enabler.connected);
        compare(capabilityNames.filter(function (name) { return enabler[name]; }), []);
    }
}
