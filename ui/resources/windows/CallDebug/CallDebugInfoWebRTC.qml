import QtQuick 2.15
import QtQuick.Controls 2.15 as Controls2

// "Call Debug Info": the media statistics of one call (debugInfo) in boxes,
// as many columns as fit at 400 pixels each. F5 collects them anew; the
// audio modes can be written.
FocusScope {
    id: root
    objectName: "callDebugInfo"
    width: 400
    height: 600
    focus: true

    readonly property int columns: Math.max(1, Math.floor(width / 400))
    readonly property int boxWidth: Math.floor((width - 10 * (columns + 1)) / columns)
    // Bumped at every change of the figures: the boxes re-read them.
    property int revision: 0

    readonly property string nsModesHelp: "0 Unchanged, 1 Default, 2 Conference, "
                                          + "3 LowSuppression, 4 ModerateSuppression, "
                                          + "5 HighSuppression, 6 VeryHighSuppression"
    readonly property string agcModesHelp: "0 Unchanged, 1 Default, 2 AdaptiveAnalog, "
                                           + "3 AdaptiveDigital, 4 FixedDigital"
    readonly property string ecModesHelp: "0 Unchanged, 1 Default, 2 Conference, 3 Aec, 4 Aecm"

    Rectangle {
        anchors.fill: parent
        color: "#eef0f2"
    }

    Keys.onPressed: function (event) {
        if (event.key === Qt.Key_F5) {
            debugInfo.init();
            event.accepted = true;
        }
    }

    Connections {
        target: debugInfo
        function onAudioStatisticsChanged() {
            root.revision++;
            useBuiltinEc.checked = !!debugInfo.BuiltinECInUse;
        }
    }

    // [label, property, separator]; a separator of "" follows the label directly.
    function plain(label, property) {
        return [label, property, label.indexOf("(") >= 0 ? ": " : " : "];
    }

    readonly property var sentVideo: [
        plain("Codec", "sendVidCodecName"), plain("Size", "sendVidCodecSize"),
        plain("PlType", "sendVidCodecType"), plain("Framerate", "outFrameRate"),
        plain("Bitrate (kbps)", "outBitRate"), plain("Sent Keyframes", "sentVidKeyFrames"),
        plain("Sent Deltaframes", "sentVidDeltaFrames"),
        plain("Send delay (avg)", "vidSendDelayAvg"), plain("Send delay (max)", "vidSendDelayMax"),
        plain("FPS(max)", "sendVidCodecMaxFramerate"),
        plain("Bitrate(min)", "sendVidCodecMinBitrate"),
        plain("Bitrate(start)", "sendVidCodecStartBitrate"),
        plain("Bitrate(target)", "sendVidCodecTargetBitrate"),
        plain("Bitrate(max)", "sendVidCodecMaxBitrate"),
        plain("Rate Ctrl Target", "vidCodecTargetBitrate")
    ]
    readonly property var receivedVideo: [
        plain("Codec", "recvVidCodecName"), plain("Size", "recvVidCodecSize"),
        plain("PlType", "recvVidCodecType"), plain("Framerate", "recvFrameRate"),
        plain("Bitrate (kbps)", "recvBitRate"), plain("Recv Keyframes", "recvVidKeyFrames"),
        plain("Recv Deltaframes", "recvVidDeltaFrames"), plain("Recv delay", "receiveSideDelayMs"),
        plain("Last Cumulative Lost", "recvVidLastCumulativeLost"), plain("SSRC", "recvVidSsrc"),
        plain("CNAME", "recvVidCname"), plain("ID", "recvVidId"),
        plain("Active Talker", "recvVidTalkerStatus"), plain("Decode (ms)", "decodeMs"),
        plain("Decode Max (ms)", "decodeMaxMs"),
        plain("Decode Current delay (ms)", "decodeCurDelay"),
        plain("Decode Target delay (ms)", "decodeTarDelay"),
        plain("Jitter Buffer (ms)", "decodeJitBufMs"),
        plain("Min Play Delay (ms)", "decodeMinPlayDelay"),
        ["Render Delay (ms):", "decodeRenderDelay", ""]
    ]
    readonly property var audioCodecs: [
        ["Sent pltype", "SendApltype", ": "], ["Sent plname", "SendAplname", ": "],
        ["Sent plfreq (Hz)", "SendAplfreq", ": "], ["Sent pacsize (samples)", "SendApacsize", ": "],
        ["Sent channels", "SendAchannels", ": "], ["Sent rate (bps)", "SendArate", ": "],
        ["Recv pltype", "RecvApltype", ": "], ["Recv plname", "RecvAplname", ": "],
        ["Recv plfreq (Hz)", "RecvAplfreq", ": "], ["Recv pacsize (samples)", "RecvApacsize", ": "],
        ["Recv channels", "RecvAchannels", ": "], ["Recv rate (bps)", "RecvArate", ": "],
        ["Mic Level", "SpeakerVolume", " : "]
    ]
    readonly property var audioStatistics: [
        plain("NsStatus", "NsStatus"), plain("NsModes", "NsModes"),
        plain("AgcStatus", "AgcStatus"), plain("AgcStatusMode", "AgcStatusMode"),
        plain("AgcConfigTargetLevel", "AgcConfigTargetLevel"),
        plain("AgcConfigDigitalComprGainDB", "AgcConfigDigitalComprGainDB"),
        plain("AgcConfigLimiterEnable", "AgcConfigLimiterEnable"),
        plain("EcStatus", "EcStatus"), plain("EcMode", "EcModes"), plain("EcMetric", "EcMetric"),
        plain("BuiltinECAvailable", "BuiltinECAvailable"), plain("BuiltinECInUse", "BuiltinECInUse"),
        plain("ERL", "ERL"), plain("ERLE", "ERLE"), plain("RERL", "RERL"), plain("ANLP", "ANLP"),
        plain("Delay_median (ms)", "DelayMedian"), plain("Delay_std (ms)", "DelayStd"),
        plain("TransientSuppression", "TransientSuppression")
    ]
    function rtcp(side) {
        var labels = ["MOSLQ", "MOSCQ", "Loss Rate", "Discard Rate", "Burst Density",
                      "Gap Density", "Burst Duration", "Gap Duration", "Round-trip Delay",
                      "End-system Delay", "Signal Level", "Noise Level",
                      "Residual Echo Return Loss", "GMin", "R-Factor", "Ext R-Factor",
                      "Rx Config", "Nominal Delay", "Maximum Delay", "Absolute Maximum Delay"];
        var names = ["MOSLQ", "MOSCQ", "LossRate", "DiscardRate", "BurstDensity", "GapDensity",
                     "BurstDuration", "GapDuration", "RoundTripDelay", "EndSystemDelay",
                     "SignalLevel", "NoiseLevel", "RERL", "Gmin", "RFactor", "ExtRFactor",
                     "RXConfig", "JBNominal", "JBMax", "JBAbsMax"];
        var lines = [];
        for (var i = 0; i < labels.length; ++i)
            lines.push(plain(labels[i], "get" + names[i] + side));
        return lines;
    }
    function helpOf(property) {
        return property === "NsModes" ? nsModesHelp
             : property === "AgcStatusMode" ? agcModesHelp
             : property === "EcModes" ? ecModesHelp : "";
    }
    function valueOf(property, stream, revision) {
        var value = debugInfo[property];
        if (stream >= 0 && Array.isArray(value))
            value = value[stream];
        return value === undefined || value === null ? "" : String(value);
    }

    // One box: a bold title and a line per property.
    component Box: Rectangle {
        id: box
        property string title
        property var lines: []
        property int stream: -1
        readonly property bool talker: stream >= 0 && root.revision >= 0
                                       && !!(debugInfo.recvVidTalkerStatus || [])[stream]
        default property alias extra: extraColumn.data
        width: root.boxWidth
        height: column.implicitHeight + 16
        color: talker ? "#fff6a0" : "#ffffff"
        border.width: talker ? 2 : 1
        border.color: talker ? "#8a6d00" : "#d9dcdf"

        Column {
            id: column
            x: 8
            y: 8
            width: parent.width - 16
            spacing: 2

            Text {
                text: box.title
                font.bold: true
                font.pixelSize: 14
                textFormat: Text.PlainText
            }
            Repeater {
                model: box.lines
                delegate: Text {
                    objectName: "debugLine_" + modelData[1]
                    width: column.width
                    elide: Text.ElideRight
                    font.pixelSize: 12
                    textFormat: Text.PlainText
                    text: modelData[0] + modelData[2]
                          + root.valueOf(modelData[1], box.stream, root.revision)

                    MouseArea {
                        anchors.fill: parent
                        hoverEnabled: true
                        enabled: root.helpOf(modelData[1]) !== ""
                        Controls2.ToolTip.visible: containsMouse
                        Controls2.ToolTip.text: root.helpOf(modelData[1])
                    }
                }
            }
            Column {
                id: extraColumn
                width: parent.width
                spacing: 4
            }
        }
    }

    // A number field writing one audio mode; "Apply" shows while it has focus.
    component ModeField: Row {
        id: field
        property string label
        property string mode
        spacing: 6
        function apply() {
            if (input.text === "")
                return;
            debugInfo[mode] = parseInt(input.text, 10);
            input.text = "";
        }
        Text {
            width: 150
            anchors.verticalCenter: parent.verticalCenter
            text: field.label
            textFormat: Text.PlainText
            font.pixelSize: 12
        }
        Rectangle {
            width: 80
            height: 22
            border.color: input.activeFocus ? "#0a6ed1" : "#8a8f94"
            TextInput {
                id: input
                objectName: "modeInput_" + field.mode
                anchors.fill: parent
                anchors.margins: 3
                validator: IntValidator {}
                font.pixelSize: 12
                Keys.onReturnPressed: field.apply()
                Keys.onEnterPressed: field.apply()
            }
        }
        Controls2.Button {
            visible: input.activeFocus
            height: 22
            text: "Apply"
            focusPolicy: Qt.NoFocus
            onClicked: field.apply()
        }
    }

    Text {
        id: lastError
        objectName: "lastError"
        x: 10
        width: parent.width - 20
        height: text === "" ? 0 : implicitHeight + 6
        text: root.revision >= 0 && debugInfo.lastError ? String(debugInfo.lastError) : ""
        color: "#d0021b"
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
    }

    Flickable {
        id: flick
        anchors.top: lastError.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentHeight: grid.height + 20
        clip: true
        Controls2.ScrollBar.vertical: Controls2.ScrollBar {}

        Grid {
            id: grid
            objectName: "debugGrid"
            x: 10
            y: 10
            columns: root.columns
            spacing: 10

            Box {
                title: "Video (Sent) statistics"
                lines: root.sentVideo
            }
            Repeater {
                model: 6
                delegate: Box {
                    title: "Video (Recv" + index + ") statistics"
                    stream: index
                    lines: index === 0
                           ? root.receivedVideo.concat([
                               root.plain("Discarded frames (delay)", "recvVidDelayDiscarded"),
                               root.plain("Discarded frames (other)", "recvVidDiscarded")])
                           : root.receivedVideo
                }
            }
            Box {
                objectName: "audioCodecsBox"
                title: "Audio Codecs"
                lines: root.audioCodecs
            }
            Box {
                title: "Audio statistics"
                lines: root.audioStatistics
            }
            Box {
                title: "Audio modes"
                ModeField {
                    label: "NsMode"
                    mode: "NsModes"
                }
                ModeField {
                    label: "AgcMode"
                    mode: "AgcStatusMode"
                }
                ModeField {
                    label: "EcMode"
                    mode: "EcModes"
                }
                ModeField {
                    label: "TransientSuppression"
                    mode: "TransientSuppression"
                }
                Controls2.CheckBox {
                    id: useBuiltinEc
                    objectName: "useBuiltinEc"
                    text: "UseBuiltinEC"
                    enabled: root.revision >= 0 && !!debugInfo.BuiltinECAvailable
                    checked: !!debugInfo.BuiltinECInUse
                    onToggled: debugInfo.BuiltinECInUse = checked
                }
                Text {
                    width: parent.width
                    wrapMode: Text.Wrap
                    font.pixelSize: 12
                    textFormat: Text.PlainText
                    text: "Mouse-over modes in Audio statistics to see descriptions\n0 to disable."
                }
            }
            Box {
                title: "Local RTCP-XR Metrics"
                lines: root.rtcp("Local")
            }
            Box {
                title: "Remote RTCP-XR Metrics"
                lines: root.rtcp("Remote")
            }
        }
    }
}
