/*
 * Exposes the Qt Multimedia backend as a Qt plugin, so that code using it depends on the
 * MediaBackend interface alone; a sound output belongs to its caller, a video surface to the
 * parent passed in.
 */
#pragma once

#include "kelvo/media_engine/media_backend.h"

#include <QtCore/QObject>

namespace Kelvo {
namespace MediaEngine {

// The media backend on Qt Multimedia.
class MediaBackendPlugin : public QObject, public MediaBackend
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID KELVO_MEDIA_BACKEND_IID)
    Q_INTERFACES(Kelvo::MediaEngine::MediaBackend)

public:
    bool hasAudioOutput() const override;
    bool hasCamera() const override;
    std::unique_ptr<SoundOutput> createSound(const QUrl &source,
                                             std::function<void()> ended) override;
    QObject *createVideoSurface(std::function<void(const QImage &)> takeFrame,
                                QObject *parent) override;
};

} // namespace MediaEngine
} // namespace Kelvo
