/*
 * Reports whether the system has an audio output or a camera, and builds the sound output and
 * video surface that callers use through the backend interface.
 */
#include "media_backend_plugin.h"

#include "qt_sound_output.h"
#include "video_frame_surface.h"

#include <QtMultimedia/QAudioDeviceInfo>
#include <QtMultimedia/QCameraInfo>

namespace Kelvo {
namespace MediaEngine {

bool MediaBackendPlugin::hasAudioOutput() const
{
    return !QAudioDeviceInfo::defaultOutputDevice().isNull();
}

bool MediaBackendPlugin::hasCamera() const
{
    return !QCameraInfo::availableCameras().isEmpty();
}

std::unique_ptr<SoundOutput> MediaBackendPlugin::createSound(const QUrl &source,
                                                             std::function<void()> ended)
{
    return std::make_unique<QtSoundOutput>(source, std::move(ended));
}

// The result is typed as a plain QObject, so callers need no Qt Multimedia types; it belongs to
// the given parent.
QObject *MediaBackendPlugin::createVideoSurface(std::function<void(const QImage &)> takeFrame,
                                                QObject *parent)
{
    return new VideoFrameSurface(std::move(takeFrame), parent);
}

} // namespace MediaEngine
} // namespace Kelvo
