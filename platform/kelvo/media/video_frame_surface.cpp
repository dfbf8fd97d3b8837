/*
 * Accepts video frames held in ordinary memory and passes each one that can be read as an image to
 * the function given at construction.
 */
#include "video_frame_surface.h"

#include <QtGui/QImage>

namespace Kelvo {
namespace MediaEngine {

VideoFrameSurface::VideoFrameSurface(std::function<void(const QImage &)> takeFrame, QObject *parent)
    : QAbstractVideoSurface(parent)
    , m_TakeFrame(std::move(takeFrame))
{ }

VideoFrameSurface::~VideoFrameSurface()
{
    if (isActive())
        stop();
}

QList<QVideoFrame::PixelFormat>
VideoFrameSurface::supportedPixelFormats(QAbstractVideoBuffer::HandleType type) const
{
    // An empty list tells the producer that no format fits this kind of handle.
    if (type != QAbstractVideoBuffer::NoHandle)
        return {};
    return {QVideoFrame::Format_RGB32, QVideoFrame::Format_ARGB32};
}

bool VideoFrameSurface::present(const QVideoFrame &frame)
{
    const QImage image = frame.image();
    if (image.isNull())
        return false;
    // An ARGB32 frame loses its alpha here.
    m_TakeFrame(image.convertToFormat(QImage::Format_RGB32));
    return true;
}

} // namespace MediaEngine
} // namespace Kelvo
