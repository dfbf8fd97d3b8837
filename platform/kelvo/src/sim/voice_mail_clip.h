#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QSize>
#include <QtCore/QString>

namespace Kelvo {
namespace Sim {

// A short video message the simulated server serves for a video voice mail
// that names no media file: Motion-JPEG frames in an AVI file, which the
// desktop's media framework decodes without further codecs. The frames are
// drawn here (a caller card with a running clock and a moving marker), so no
// media file has to ship or be fetched.
class VoiceMailClip
{
public:
    VoiceMailClip(const QString &caller, int seconds);

    QSize frameSize() const { return m_FrameSize; }
    int framesPerSecond() const { return m_FramesPerSecond; }
    int frameCount() const { return m_FramesPerSecond * m_Seconds; }
    // The clip as an AVI file's bytes.
    QByteArray toAvi() const;
    // Writes the clip atomically (other processes may write the same file);
    // false, logged, when the file cannot be written.
    bool write(const QString &path) const;

private:
    QByteArray jpegFrame(int frame) const;

    QString m_Caller;
    int m_Seconds;
    int m_FramesPerSecond = 10;
    QSize m_FrameSize{320, 240};
};

} // namespace Sim
} // namespace Kelvo
