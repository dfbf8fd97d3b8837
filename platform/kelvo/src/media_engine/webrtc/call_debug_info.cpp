#include "kelvo/media_engine/webrtc/call_debug_info.h"

#include "kelvo/media_engine/call_base_ptr.h"
#include "link/requests.h"
#include "link/server_link.h"

#include <QtCore/QJsonObject>
#include <QtCore/QStringList>

namespace Kelvo {
namespace MediaEngine {
namespace WebRTC {

namespace {

constexpr int RefreshMs = 1000;
// Packets of 20 ms: 50 a second each way.
constexpr int PacketsPerSecond = 50;

const QStringList &receivedVideoNames()
{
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

} // namespace

CallDebugInfo::CallDebugInfo(CallBasePtr *call, QObject *parent)
    : QObject(parent)
    , m_Call(call)
{
    m_Age.start();
    m_Refresh.setInterval(RefreshMs);
    connect(&m_Refresh, &QTimer::timeout, this, &CallDebugInfo::collect);
    // The audio processing starts in the engine's defaults.
    m_Values.insert(QStringLiteral("NsModes"), 3);
    m_Values.insert(QStringLiteral("AgcStatusMode"), 1);
    m_Values.insert(QStringLiteral("EcModes"), 4);
    m_Values.insert(QStringLiteral("TransientSuppression"), 1);
    m_Values.insert(QStringLiteral("BuiltinECInUse"), false);
    collect();
}

void CallDebugInfo::init()
{
    notify(Link::Requests::CallDebugInit{});
    m_Age.restart();
    collect();
}

void CallDebugInfo::switchRendering()
{
    notify(Link::Requests::SwitchRendering{});
}

void CallDebugInfo::setRefreshing(bool refreshing)
{
    if (refreshing == m_Refresh.isActive())
        return;
    if (refreshing) {
        collect();
        m_Refresh.start();
    } else {
        m_Refresh.stop();
    }
}

void CallDebugInfo::setAudioMode(const QString &mode, const QVariant &value)
{
    const QVariant stored = mode == QLatin1String("BuiltinECInUse")
        ? QVariant(value.toBool() && m_Values.value(QStringLiteral("BuiltinECAvailable")).toBool())
        : QVariant(value.toInt());
    notify(Link::Requests::SetAudioMode{mode, QJsonValue::fromVariant(stored)});
    m_Values.insert(mode, stored);
    emit audioStatisticsChanged();
}

void CallDebugInfo::collect()
{
    const qint64 seconds = m_Age.elapsed() / 1000;
    const bool video = m_Call
        && (m_Call->getCallType() == CallBasePtr::Video
            || m_Call->getCallType() == CallBasePtr::VideoConference);
    const bool ended = !m_Call || m_Call->getCallState() == CallBasePtr::Disconnected;
    auto set = [this](const char *name, const QVariant &value) {
        m_Values.insert(QLatin1String(name), value);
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
    set("NsStatus", m_Values.value(QStringLiteral("NsModes")).toInt() != 0);
    set("AgcStatus", m_Values.value(QStringLiteral("AgcStatusMode")).toInt() != 0);
    set("AgcConfigTargetLevel", 3);
    set("AgcConfigDigitalComprGainDB", 9);
    set("AgcConfigLimiterEnable", true);
    set("EcStatus", m_Values.value(QStringLiteral("EcModes")).toInt() != 0);
    set("EcMetric", true);
    set("BuiltinECAvailable", false);
    set("ERL", 12);
    set("ERLE", 24);
    set("RERL", 36);
    set("ANLP", 30);
    set("DelayMedian", 4);
    set("DelayStd", 2);
    const qint64 packets = seconds * PacketsPerSecond;
    for (const char *side : {"Local", "Remote"}) {
        const QString s = QLatin1String(side);
        auto metric = [this, &s](const char *name, const QVariant &value) {
            m_Values.insert(QStringLiteral("get%1%2").arg(QLatin1String(name), s), value);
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
    // Video: the sent stream and the first received one carry a video call.
    const qint64 frames = video ? seconds * 30 : 0;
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
    for (const QString &name : receivedVideoNames()) {
        QVariantList perStream;
        for (int stream = 0; stream < s_VideoStreams; ++stream) {
            const bool on = video && stream == 0;
            QVariant value = 0;
            if (name == QLatin1String("recvVidCodecName"))
                value = on ? QStringLiteral("VP8") : QString();
            else if (name == QLatin1String("recvVidCodecSize"))
                value = on ? QStringLiteral("1280x720") : QString();
            else if (name == QLatin1String("recvVidCname") || name == QLatin1String("recvVidId"))
                value = on ? QStringLiteral("remote-%1").arg(stream) : QString();
            else if (name == QLatin1String("recvVidTalkerStatus"))
                value = on;
            else if (name == QLatin1String("recvVidDeltaFrames"))
                value = on ? frames : 0;
            else if (name == QLatin1String("recvFrameRate"))
                value = on ? 30 : 0;
            else if (name == QLatin1String("recvBitRate"))
                value = on ? 1100 : 0;
            perStream.append(value);
        }
        m_Values.insert(name, perStream);
    }
    emit audioStatisticsChanged();
}

template<class Notice>
void CallDebugInfo::notify(const Notice &notice)
{
    if (Link::ServerLink *server = Link::ServerLink::of(m_Call ? m_Call.data() : nullptr))
        server->send(this, notice);
}

} // namespace WebRTC
} // namespace MediaEngine
} // namespace Kelvo
