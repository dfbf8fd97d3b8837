import QtQuick 2.15
import Tarvent 2.0

// The UI data of one session for the in-call panels: the panes' flags, the
// call menu's actions and sub-menus, the transfer type, the audio helper.
QtObject {
    id: uiData

    property var session: FakeSession {}
    property bool dialpadVisible: false
    property bool callParkVisible: false
    property bool callTransferVisible: false
    property bool addParticipantsVisible: false
    property int transferType: ConfigXML.FullCT
    property var configXML: QtObject { property int callTransferType: uiData.transferType }
    property var mediaAudioHelper: QtObject {
        property int systemVolume: 50
        property bool systemMute: false
        property bool usingHeadset: false
        function setSystemVolume(volume) { systemVolume = volume; }
        function setSystemMute(mute) { systemMute = mute; }
        function setIsUsingHeadset(headset) { usingHeadset = headset; }
    }
    property var attendedCallActionsProvider: null
    // The rows the contact selection lists (groups and contacts); none by default.
    property var contactModel: null
    // Window actions by kind, and sub-menu entries by kind.
    property var actions: ({})
    property var subMenus: ({})
    property string attendedNumber: ""
    property int roomApprovalState: RoomApprovalState.Unknown
    property string contactCardName: "Maja Lind"
    property var approvals: []
    property int closed: 0
    // The people the add-participant panel asked to call: [number, contact id].
    property var added: []

    function getCallMenuAction(type) { return actions[type] || null; }
    function getCallSubMenu(type) { return subMenus[type] || []; }
    function getCallActionIcon(action) { return ""; }
    function setAttendedCallNumber(number) { attendedNumber = number; }
    function handleChangeRoomApprovalState(approved) { approvals = approvals.concat([approved]); }
    function closeUi() { closed++; }
    function addParticipant(number, contactId) { added = added.concat([[number, contactId]]); }
    function searchTextChanged(text) { }
}
