import QtQuick 2.15
import QtTest 1.2
import Tarvent 2.0
import "qrc:/windows/Notifications" as Overlays

// The panel shown while joining a room waits for its owner: one text, icon
// and button row per state; giving up also closes the session's UI.
TestCase {
    id: testCase
    name: "RoomApproval"
    when: windowShown
    width: 400
    height: 360

    Component {
        id: uiDataComponent
        FakeUiData {}
    }

    Component {
        id: dialogComponent
        Overlays.RoomRequestApprovalDialog {
            width: 400
            height: 360
        }
    }

    function test_states_data() {
        return [
            { tag: "unknown", state: RoomApprovalState.Unknown, text: "Your join request is pending.",
              accept: "", loading: true, file: "room_approval_unknown.png" },
            { tag: "ask", state: RoomApprovalState.AskForApproval,
              text: "Access to this room requires approval.", accept: "Request Access",
              loading: false, file: "room_approval_ask.png" },
            { tag: "waiting", state: RoomApprovalState.WaitingForApproval,
              text: "Your join request is pending.", accept: "", loading: true,
              file: "room_approval_waiting.png" },
            { tag: "rejected", state: RoomApprovalState.Rejected,
              text: "Your request has been declined.", accept: "Try Again", loading: false,
              file: "room_approval_rejected.png" },
            { tag: "timed out", state: RoomApprovalState.TimedOut,
              text: "Your request has timed out.", accept: "Try Again", loading: false,
              file: "room_approval_timed_out.png" }
        ];
    }

    function test_states(data) {
        var uiData = createTemporaryObject(uiDataComponent, testCase);
        uiData.roomApprovalState = data.state;
        var dialog = createTemporaryObject(dialogComponent, testCase.parent, { uiData: uiData });
        compare(findChild(dialog, "roomApprovalTitle").text, "Maja Lind's room.");
        compare(findChild(dialog, "roomApprovalDescription").text, data.text);
        compare(findChild(dialog, "roomApprovalLoading").visible, data.loading);
        compare(findChild(dialog, "roomApprovalIcon").visible, !data.loading);
        var accept = findChild(dialog, "roomApprovalAccept");
        compare(accept.visible, data.accept !== "");
        if (data.accept !== "")
            compare(accept.label, data.accept);
        var box = findChild(dialog, "roomApprovalBox");
        compare(box.width, 288);
        // Whatever shows last keeps the margin above the box's bottom edge.
        var last = data.accept !== "" ? accept : findChild(dialog, "roomApprovalDescription");
        verify(last.mapToItem(box, 0, last.height).y <= box.height - 20,
               "last row " + last.mapToItem(box, 0, last.height).y + " in " + box.height);
        waitForRendering(dialog);
        var saved = false;
        testCase.parent.grabToImage(function (result) {
            saved = result.saveToFile(screenshotDir + "/" + data.file);
        });
        tryVerify(function () { return saved; });
    }

    function test_tryAgainAsksAndCancelGivesUpAndCloses() {
        var uiData = createTemporaryObject(uiDataComponent, testCase);
        uiData.roomApprovalState = RoomApprovalState.TimedOut;
        var dialog = createTemporaryObject(dialogComponent, testCase.parent, { uiData: uiData });
        waitForRendering(dialog);
        mouseClick(findChild(dialog, "roomApprovalAccept"));
        compare(uiData.approvals, [true]);
        compare(uiData.closed, 0);
        mouseClick(findChild(dialog, "roomApprovalCancel"));
        compare(uiData.approvals, [true, false]);
        compare(uiData.closed, 1);
    }
}
