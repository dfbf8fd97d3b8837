#pragma once

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QVariant>

namespace Kelvo {
namespace MediaEngine {
namespace WebRTC {

// The figures the simulated media engine reports for one call: codec "opus" at
// 48000 Hz, counters growing with the call's age, no video for an audio call.
// It writes them by name into the debug window's table; the audio processing
// status follows the modes already held there.
class SimulatedCallStatistics
{
public:
    explicit SimulatedCallStatistics(int videoStreams);

    // Fills values for a call of the given age, kind and state.
    void collect(QHash<QString, QVariant> &values, qint64 seconds, bool video, bool ended) const;

private:
    static void collectAudio(QHash<QString, QVariant> &values, bool ended);
    static void collectQualityMetrics(QHash<QString, QVariant> &values, qint64 seconds);
    static void collectSentVideo(QHash<QString, QVariant> &values, qint64 seconds, bool video);
    void collectReceivedVideo(QHash<QString, QVariant> &values, qint64 seconds, bool video) const;

    int m_VideoStreams;
};

} // namespace WebRTC
} // namespace MediaEngine
} // namespace Kelvo
