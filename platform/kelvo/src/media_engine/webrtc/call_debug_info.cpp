/*
 * Holds the table of named figures for one call and refills it through SimulatedCallStatistics, on
 * request and on the ticks of a timer that setRefreshing switches on and off. The audio modes live
 * in that same table, so the constructor seeds them before its first collect, which derives the
 * status figures from them. User actions go out through notify, which looks up the server link by
 * the call.
 */
#include "kelvo/media_engine/webrtc/call_debug_info.h"

#include "kelvo/media_engine/call_base_ptr.h"
#include "link/requests.h"
#include "link/server_link.h"
#include "media_engine/webrtc/simulated_call_statistics.h"

#include <QtCore/QJsonObject>

namespace Kelvo {
namespace MediaEngine {
namespace WebRTC {

namespace {

constexpr int RefreshMs = 1000;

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
    // The counters are computed from this age, so restarting it sets them back to zero before the
    // collect below.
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
        // Collecting at once spares the window a wait of one interval (1000 ms) for its first
        // fresh figures.
        collect();
        m_Refresh.start();
    } else {
        m_Refresh.stop();
    }
}

void CallDebugInfo::setAudioMode(const QString &mode, const QVariant &value)
{
    // "BuiltinECInUse" is kept as a bool and turns true only while "BuiltinECAvailable" is true in
    // the table; the other modes are kept as integers. The same stored value is sent and inserted,
    // so both sides agree.
    const QVariant stored = mode == QLatin1String("BuiltinECInUse")
        ? QVariant(value.toBool() && m_Values.value(QStringLiteral("BuiltinECAvailable")).toBool())
        : QVariant(value.toInt());
    notify(Link::Requests::SetAudioMode{mode, QJsonValue::fromVariant(stored)});
    m_Values.insert(mode, stored);
    emit audioStatisticsChanged();
}

void CallDebugInfo::collect()
{
    const bool video = m_Call
        && (m_Call->getCallType() == CallBasePtr::Video
            || m_Call->getCallType() == CallBasePtr::VideoConference);
    // A call that is gone counts as ended and, by the test above, as not video.
    const bool ended = !m_Call || m_Call->getCallState() == CallBasePtr::Disconnected;
    // The age is cut to whole seconds: 2999 ms gives 2.
    SimulatedCallStatistics(s_VideoStreams).collect(m_Values, m_Age.elapsed() / 1000, video, ended);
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
