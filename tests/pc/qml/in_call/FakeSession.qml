import QtQuick 2.15
import Tarvent 2.0

// A session with a call, as the in-call panels use it; it records what the
// panels ask of it.
QtObject {
    id: session

    property var call: QtObject {
        property int state: Call.InACall
        property int type: Call.Audio
        property string phoneNumber: "+47 22 40 10 02"
        property var tones: []
        property var sequences: []
        function sendDTMF(value) { tones = tones.concat([value]); }
        function appendDTMFSequence(text) { sequences = sequences.concat([text]); }
    }
    property bool isMyRoom: false
    property bool isLiveMeeting: false
    property bool allowedToInvite: true
    property bool apiDisabled: false
    property var contact: null
    property var chat: null
    property var parked: []
    property var transfers: []
    property var secondCalls: []
    property var linked: null
    property bool linkedAsTransferee: false

    signal transferDone(var call)
    signal transferFailed(var call, int code)
    signal callTransferAssociatedSessionChanged

    function hasApiDisabledControlPanel() { return apiDisabled; }
    function parkCall(extension) { parked = parked.concat([extension]); }
    function transferCall(number) { transfers = transfers.concat([number]); }
    function createSecondCall(audio) { secondCalls = secondCalls.concat([audio]); }
    function hasAssociatedSecondCall() { return !!linked && linkedAsTransferee; }
    function getCallTransferAssociatedSession() { return linked; }
    function setCallTransferAssociatedSession(other, transferee) {
        linked = other;
        linkedAsTransferee = !!other && transferee;
        callTransferAssociatedSessionChanged();
    }
}
