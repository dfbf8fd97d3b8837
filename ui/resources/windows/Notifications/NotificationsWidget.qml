import QtQuick 2.15
import Tarvent 2.0
import "../CommunicationsWindow"

// The overlay that hosts one panel of a call: transfer, park or add a
// participant, the first that is asked for and allowed. Its size follows
// the panel; it shows only while it has a height.
FocusScope {
    id: overlay
    objectName: "notificationsWidget"

    property var uiData: typeof commsSessionUiData !== "undefined" ? commsSessionUiData : null
    property int numberListExtraHeight: 0
    readonly property var session: uiData ? uiData.session : null
    readonly property var call: session ? session.call : null
    readonly property int callState: call ? call.state : Call.NotInACall
    // A call still being set up cannot be transferred: the park panel, if
    // asked for, shows instead.
    readonly property bool callCalling: callState === Call.WaitingForThem
                                        || callState === Call.Ringing
    readonly property string hosted: {
        if (!call || !uiData)
            return "";
        if (uiData.callTransferVisible && !callCalling)
            return "transfer";
        if (uiData.callParkVisible)
            return "park";
        if (uiData.addParticipantsVisible && session.allowedToInvite)
            return "addParticipant";
        return "";
    }

    // A panel works on the overlay's UI data.
    function shareUiData(panel) {
        panel.uiData = Qt.binding(function () { return overlay.uiData; });
    }

    signal showTooltip(string text)
    signal hideTooltip
    signal focusedButtonNotVisible(var mouse)

    width: hosted === "park" ? 370 : 274
    height: hosted === "transfer" ? 444 + numberListExtraHeight
          : hosted === "park" ? 140
          : hosted === "addParticipant" ? 354 + numberListExtraHeight : 0
    visible: height !== 0
    // A panel keeps its numbers' height only while it is the one shown.
    onHostedChanged: {
        var panel = hosted === "transfer" ? transferPanel.item
                  : hosted === "addParticipant" ? addParticipantPanel.item : null;
        numberListExtraHeight = panel ? panel.numberListExtraHeight : 0;
    }

    // Each panel is made on its first showing and kept, hidden, for the tab's life.
    OptionalView {
        id: transferPanel
        anchors.fill: parent
        active: overlay.hosted === "transfer" || item !== null
        visible: overlay.hosted === "transfer"
        focus: visible
        path: "qrc:/windows/CommunicationsWindow/CallTransfer/CallTransferWidget.qml"
        onLoaded: overlay.shareUiData(item)
    }

    OptionalView {
        id: parkPanel
        anchors.fill: parent
        active: overlay.hosted === "park" || item !== null
        visible: overlay.hosted === "park"
        focus: visible
        path: "qrc:/windows/CommunicationsWindow/CallPark/CallParkWidget.qml"
        onLoaded: overlay.shareUiData(item)
    }

    OptionalView {
        id: addParticipantPanel
        anchors.fill: parent
        active: overlay.hosted === "addParticipant" || item !== null
        visible: overlay.hosted === "addParticipant"
        focus: visible
        path: "qrc:/windows/CommunicationsWindow/AddParticipant/AddParticipantWidget.qml"
        onLoaded: overlay.shareUiData(item)
    }

    Connections {
        target: transferPanel.item
        ignoreUnknownSignals: true
        function onShowTooltip(text) { overlay.showTooltip(text); }
        function onHideTooltip() { overlay.hideTooltip(); }
        function onDialogClosed(mouse) { overlay.focusedButtonNotVisible(mouse); }
        function onNumberListExtraHeightChanged() {
            if (overlay.hosted === "transfer")
                overlay.numberListExtraHeight = transferPanel.item.numberListExtraHeight;
        }
    }

    Connections {
        target: addParticipantPanel.item
        ignoreUnknownSignals: true
        function onShowTooltip(text) { overlay.showTooltip(text); }
        function onHideTooltip() { overlay.hideTooltip(); }
        function onDialogClosed(mouse) { overlay.focusedButtonNotVisible(mouse); }
        function onNumberListExtraHeightChanged() {
            if (overlay.hosted === "addParticipant")
                overlay.numberListExtraHeight = addParticipantPanel.item.numberListExtraHeight;
        }
    }

    Connections {
        target: parkPanel.item
        ignoreUnknownSignals: true
        function onCancelButtonClicked(mouse) { overlay.focusedButtonNotVisible(mouse); }
    }
}
