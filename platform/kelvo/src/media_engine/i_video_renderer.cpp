#include "kelvo/media_engine/i_video_renderer.h"

#include <QtCore/QMutexLocker>

namespace Kelvo {
namespace MediaEngine {

namespace {

float aspectRatioOf(const QImage &frame)
{
    return frame.isNull() ? 0.0f : float(frame.width()) / float(frame.height());
}

} // namespace

// Frames are kept as images here, so the renderer needs nothing of the item
// it draws for; it is not parented to it either, the item deletes it.
IVideoRenderer *IVideoRenderer::CreateVideoRenderer(QObject *item)
{
    Q_UNUSED(item)
    return new IVideoRenderer;
}

float IVideoRenderer::getVideoAspectRatio() const
{
    QMutexLocker locker(&m_FrameLock);
    return aspectRatioOf(m_Frame);
}

QImage IVideoRenderer::getCurrentFrame() const
{
    QMutexLocker locker(&m_FrameLock);
    return m_Frame;
}

void IVideoRenderer::setPreviewing(bool previewing)
{
    if (m_Previewing == previewing)
        return;
    m_Previewing = previewing;
    emit previewingChanged();
}

void IVideoRenderer::setFirstFrameRendered(bool rendered)
{
    if (m_FirstFrameRendered == rendered)
        return;
    m_FirstFrameRendered = rendered;
    emit firstFrameRenderedChanged();
}

void IVideoRenderer::presentFrame(const QImage &frame)
{
    if (frame.isNull())
        return;
    float oldRatio = 0;
    {
        QMutexLocker locker(&m_FrameLock);
        oldRatio = aspectRatioOf(m_Frame);
        m_Frame = frame;
    }
    const float newRatio = aspectRatioOf(frame);
    if (newRatio != oldRatio)
        emit videoAspectRatioChanged(newRatio);
    // The flag belongs to the renderer's own thread, where QML reads it.
    QMetaObject::invokeMethod(this, [this] { setFirstFrameRendered(true); });
    emit updatePainting();
}

} // namespace MediaEngine
} // namespace Kelvo
