/*
 * Derives every figure from the call's age, its kind, its ended state and the audio modes in the
 * table, and keeps nothing between runs. One collect passes the same hash through four steps:
 * audio, quality metrics, sent video and received video. Counters are the age multiplied by a
 * fixed rate, while the remaining figures are constants or switch with the kind of call. Only the
 * received video depends on the object itself, which knows the number of streams.
 */
#include "media_engine/webrtc/simulated_call_statistics.h"

#include <QtCore/QStringList>

namespace Kelvo {
namespace MediaEngine {
namespace WebRTC {

namespace {

// Packets of 20 ms: 50 a second each way.
constexpr int PacketsPerSecond = 50;
// The reported frame rates further down are separate literals of 30; change them together with
// this constant, or the frame counters no longer match the rate shown.
constexpr int FramesPerSecond = 30;

const QStringList &receivedVideoNames()
{
    // Built on the first call and shared afterwards, so returning a reference is fine. The order
    // has no effect, since the values end up in a hash.
    static const QStringList names{
        "recvVidCodecName",    "recvVidCodecSize",   "recvVidCodecType",
        "recvFrameRate",       "recvBitRate",        "recvVidKeyFrames",
        "recvVidDeltaFrames",  "receiveSideDelayMs", "recvVidLastCumulativeLost",
        "recvVidSsrc",         "recvVidCname",       "recvVidId",
        "recvVidTalkerStatus", "decodeMs",           "decodeMaxMs",
        "decodeCurDelay",      "decodeTarDelay",     "decodeJitBufMs",
        "decodeMinPlayDelay",  "decodeRenderDelay"};
    return names;
}

// The value of one received-video figure for one stream; only the first stream
// of a video call is live.
QVariant receivedVideoValue(const QString &name, int stream, bool on, qint64 frames)
{
    if (name == QLatin1String("recvVidCodecName"))
        return on ? QStringLiteral("VP8") : QString();
    if (name == QLatin1String("recvVidCodecSize"))
        return on ? QStringLiteral("1280x720") : QString();
    if (name == QLatin1String("recvVidCname") || name == QLatin1String("recvVidId"))
        return on ? QStringLiteral("remote-%1").arg(stream) : QString();
    if (name == QLatin1String("recvVidTalkerStatus"))
        return on;
    // The frame count belongs to the call as a whole, so it has to be zeroed here for the streams
    // that are not live.
    if (name == QLatin1String("recvVidDeltaFrames"))
        return on ? frames : 0;
    if (name == QLatin1String("recvFrameRate"))
        return on ? 30 : 0;
    if (name == QLatin1String("recvBitRate"))
        return on ? 1100 : 0;
    // Names without a branch above report 0 even for the live stream, for example "decodeMs" or
    // "recvVidKeyFrames". A name added to the list needs a branch here to show anything else.
    return 0;
}

} // namespace

SimulatedCallStatistics::SimulatedCallStatistics(int videoStreams)
    : m_VideoStreams(videoStreams)
{ }

void SimulatedCallStatistics::collect(QHash<QString, QVariant> &values, qint64 seconds, bool video,
                                      bool ended) const
{
    // The four steps write different keys, so none overwrites another's figures. Each replaces its
    // own keys from the previous run, and keys that no step writes, such as the audio modes, keep
    // their values.
    collectAudio(values, ended);
    collectQualityMetrics(values, seconds);
    collectSentVideo(values, seconds, video);
    collectReceivedVideo(values, seconds, video);
}

// The three status flags are read back from the modes in the same table: with "NsModes" at 3
// "NsStatus" is true, with 0 or no entry it is false. The modes themselves are not written here,
// so a choice made by the user survives each refresh.
void SimulatedCallStatistics::collectAudio(QHash<QString, QVariant> &values, bool ended)
{
    auto set = [&values](const char *name, const QVariant &value) {
        values.insert(QLatin1String(name), value);
    };
    set("lastError", ended ? QStringLiteral("The call has ended") : QString());
    set("SendApltype", 111);
    set("SendAplname", QStringLiteral("opus"));
    set("SendAplfreq", 48000);
    set("SendApacsize", 960);
    set("SendAchannels", 2);
    set("SendArate", 64000);
    set("RecvApltype", 111);
    set("RecvAplname", QStringLiteral("opus"));
    set("RecvAplfreq", 48000);
    set("RecvApacsize", 960);
    set("RecvAchannels", 2);
    set("RecvArate", 64000);
    set("SpeakerVolume", 180);
    set("NsStatus", values.value(QStringLiteral("NsModes")).toInt() != 0);
    set("AgcStatus", values.value(QStringLiteral("AgcStatusMode")).toInt() != 0);
    set("AgcConfigTargetLevel", 3);
    set("AgcConfigDigitalComprGainDB", 9);
    set("AgcConfigLimiterEnable", true);
    set("EcStatus", values.value(QStringLiteral("EcModes")).toInt() != 0);
    set("EcMetric", true);
    set("BuiltinECAvailable", false);
    set("ERL", 12);
    set("ERLE", 24);
    set("RERL", 36);
    set("ANLP", 30);
    set("DelayMedian", 4);
    set("DelayStd", 2);
}

void SimulatedCallStatistics::collectQualityMetrics(QHash<QString, QVariant> &values,
                                                    qint64 seconds)
{
    // After 10 seconds this is 500 packets, and "GapDuration" below becomes 500 * 20 = 10000, the
    // age of the call in milliseconds.
    const qint64 packets = seconds * PacketsPerSecond;
    for (const char *side : {"Local", "Remote"}) {
        const QString s = QLatin1String(side);
        auto metric = [&values, &s](const char *name, const QVariant &value) {
            // The key is put together from the name and the side: "MOSLQ" and "Local" give
            // "getMOSLQLocal". Both sides receive the same values.
            values.insert(QStringLiteral("get%1%2").arg(QLatin1String(name), s), value);
        };
        metric("MOSLQ", 4.3);
        metric("MOSCQ", 4.2);
        metric("LossRate", 0);
        metric("DiscardRate", 0);
        metric("BurstDensity", 0);
        metric("GapDensity", 0);
        metric("BurstDuration", 0);
        metric("GapDuration", packets * 20);
        metric("RoundTripDelay", 38);
        metric("EndSystemDelay", 40);
        metric("SignalLevel", -18);
        metric("NoiseLevel", -70);
        metric("RERL", 36);
        metric("Gmin", 16);
        metric("RFactor", 93);
        metric("ExtRFactor", 93);
        metric("RXConfig", 0);
        metric("JBNominal", 40);
        metric("JBMax", 80);
        metric("JBAbsMax", 200);
    }
}

void SimulatedCallStatistics::collectSentVideo(QHash<QString, QVariant> &values, qint64 seconds,
                                               bool video)
{
    auto set = [&values](const char *name, const QVariant &value) {
        values.insert(QLatin1String(name), value);
    };
    // At 25 seconds of video this gives 750 delta frames, and the key frames come to 1 + 25 / 10 =
    // 3, one at the start and one for each full ten seconds. For an audio call the keys are still
    // written, with empty names and zeros, so figures from an earlier run do not linger.
    const qint64 frames = video ? seconds * FramesPerSecond : 0;
    set("sendVidCodecName", video ? QStringLiteral("VP8") : QString());
    set("sendVidCodecSize", video ? QStringLiteral("1280x720") : QString());
    set("sendVidCodecType", video ? 96 : 0);
    set("outFrameRate", video ? 30 : 0);
    set("outBitRate", video ? 1200 : 0);
    set("sentVidKeyFrames", video ? 1 + seconds / 10 : 0);
    set("sentVidDeltaFrames", frames);
    set("vidSendDelayAvg", video ? 12 : 0);
    set("vidSendDelayMax", video ? 25 : 0);
    set("sendVidCodecMaxFramerate", video ? 30 : 0);
    set("sendVidCodecMinBitrate", video ? 100 : 0);
    set("sendVidCodecStartBitrate", video ? 800 : 0);
    set("sendVidCodecTargetBitrate", video ? 1200 : 0);
    set("sendVidCodecMaxBitrate", video ? 2000 : 0);
    set("vidCodecTargetBitrate", video ? 1200 : 0);
    set("recvVidDelayDiscarded", 0);
    set("recvVidDiscarded", 0);
}

void SimulatedCallStatistics::collectReceivedVideo(QHash<QString, QVariant> &values, qint64 seconds,
                                                   bool video) const
{
    // Video: the sent stream and the first received one carry a video call.
    const qint64 frames = video ? seconds * FramesPerSecond : 0;
    // Each name maps to a list with one entry per stream, unlike the single values of the sent
    // video. With three streams "recvFrameRate" is 30, 0, 0 in a video call and 0, 0, 0 in an
    // audio call. The lists keep their length in both cases, so a reader can index them by stream.
    for (const QString &name : receivedVideoNames()) {
        QVariantList perStream;
        for (int stream = 0; stream < m_VideoStreams; ++stream)
            perStream.append(receivedVideoValue(name, stream, video && stream == 0, frames));
        values.insert(name, perStream);
    }
}

} // namespace WebRTC
} // namespace MediaEngine
} // namespace Kelvo
