#pragma once

#include <QtCore/QtPlugin>

#include <functional>
#include <memory>

class QImage;
class QObject;
class QUrl;

namespace Kelvo {
namespace MediaEngine {

// One sound source made ready to play on the default audio output.
class SoundOutput
{
public:
    virtual ~SoundOutput() = default;

    // Plays the source at volume (0 to 1) once, or until stopped with loop.
    virtual void play(qreal volume, bool loop) = 0;
    virtual void stop() = 0;
};

// What the client does with Qt Multimedia: sounds, the camera list and a
// video surface. Qt Multimedia brings the sound server's client and its
// codecs with it, so the media library holding this is loaded on the first
// use (MediaBackendLoader) and start-up maps none of them.
class MediaBackend
{
public:
    virtual ~MediaBackend() = default;

    // Whether there is a default audio output device.
    virtual bool hasAudioOutput() const = 0;
    // Whether Qt Multimedia lists a camera.
    virtual bool hasCamera() const = 0;
    // The source ready to play; ended is called on the GUI thread when a play
    // that does not loop has ended by itself.
    virtual std::unique_ptr<SoundOutput> createSound(const QUrl &source,
                                                     std::function<void()> ended)
        = 0;
    // A video surface (a QAbstractVideoSurface, for a media player's video
    // output) owned by parent, that hands each frame presented as an RGB32
    // image to takeFrame, on the media framework's thread. Deleting it stops
    // it.
    virtual QObject *createVideoSurface(std::function<void(const QImage &)> takeFrame,
                                        QObject *parent)
        = 0;
};

} // namespace MediaEngine
} // namespace Kelvo

#define KELVO_MEDIA_BACKEND_IID "com.orvik.Kelvo.MediaBackend/1.0"
Q_DECLARE_INTERFACE(Kelvo::MediaEngine::MediaBackend, KELVO_MEDIA_BACKEND_IID)
