import QtQuick 2.15
import Tarvent 2.0
import Tarvent.Styles 2.0

// The call's marks (recording, security) and its running time or its state.
Row {
    id: info
    objectName: "callInfo"

    property var session: null
    property var commsSessionUiHelper: null
    property int callState: Call.NotInACall
    property bool useCallStateText: true
    property bool showTimerWithHold: false

    readonly property var call: session ? session.call : null
    readonly property bool holding: callState === Call.OnHold || callState === Call.OnHoldByPeer
                                    || callState === Call.PuttingOnHold
                                    || callState === Call.ReleasingHold
    readonly property bool showsTimer: callState === Call.InACall
                                       || callState === Call.UpdatingVideo
                                       || (showTimerWithHold && holding)
    readonly property string text: {
        if (!call)
            return "";
        if (showsTimer)
            return call.timer;
        if (useCallStateText && commsSessionUiHelper)
            return commsSessionUiHelper.getCallStateText(callState) + Style.languageChange;
        return "";
    }

    signal showTooltip(string text)
    signal hideTooltip

    spacing: 6

    CallRecordingIndicator {
        anchors.verticalCenter: parent.verticalCenter
        visible: !!info.call && info.call.callRecordingState === Call.CRS_RECORDING
        onShowTooltip: info.showTooltip(text)
        onHideTooltip: info.hideTooltip()
    }

    CallSecurityIndicator {
        anchors.verticalCenter: parent.verticalCenter
        visible: !!info.call && info.call.isSecure
        onShowTooltip: info.showTooltip(text)
        onHideTooltip: info.hideTooltip()
    }

    Text {
        objectName: "callInfoText"
        anchors.verticalCenter: parent.verticalCenter
        text: info.text
        textFormat: Text.PlainText
        font.family: Style.fontFamily
        font.pixelSize: 13
        color: Style.colors.primaryContentText
        renderType: Style.renderType
    }
}
