#pragma once

#include <QtMultimedia/QAbstractVideoSurface>

#include <functional>

namespace Kelvo {
namespace MediaEngine {

// A video surface that hands each frame presented, as an RGB32 image, to a
// function (on the media framework's thread).
class VideoFrameSurface : public QAbstractVideoSurface
{
public:
    VideoFrameSurface(std::function<void(const QImage &)> takeFrame, QObject *parent);
    // Stops the surface, so that no frame comes once it is gone.
    ~VideoFrameSurface() override;

    QList<QVideoFrame::PixelFormat>
    supportedPixelFormats(QAbstractVideoBuffer::HandleType type) const override;
    bool present(const QVideoFrame &frame) override;

private:
    const std::function<void(const QImage &)> m_TakeFrame;
};

} // namespace MediaEngine
} // namespace Kelvo
