#include "media_frame_output.h"

#include <QtCore/QMutexLocker>
#include <QtMultimedia/QVideoSurfaceFormat>
#include <QtQuick/QQuickWindow>
#include <QtQuick/QSGSimpleTextureNode>

namespace QML {

class MediaFrameOutput::Surface : public QAbstractVideoSurface
{
public:
    explicit Surface(MediaFrameOutput *output)
        : QAbstractVideoSurface(output)
        , m_Output(output)
    { }

    QList<QVideoFrame::PixelFormat>
    supportedPixelFormats(QAbstractVideoBuffer::HandleType type) const override
    {
        if (type != QAbstractVideoBuffer::NoHandle)
            return {};
        return {QVideoFrame::Format_RGB32, QVideoFrame::Format_ARGB32};
    }

    bool present(const QVideoFrame &frame) override
    {
        const QImage image = frame.image();
        if (image.isNull())
            return false;
        m_Output->takeFrame(image.convertToFormat(QImage::Format_RGB32));
        return true;
    }

private:
    MediaFrameOutput *const m_Output;
};

MediaFrameOutput::MediaFrameOutput(QQuickItem *parent)
    : QQuickItem(parent)
    , m_Surface(new Surface(this))
{
    setFlag(ItemHasContents, true);
}

MediaFrameOutput::~MediaFrameOutput()
{
    if (m_Surface->isActive())
        m_Surface->stop();
}

QAbstractVideoSurface *MediaFrameOutput::videoSurface() const
{
    return m_Surface;
}

bool MediaFrameOutput::hasFrame() const
{
    return m_HasFrame;
}

QImage MediaFrameOutput::currentFrame() const
{
    QMutexLocker lock(&m_Mutex);
    return m_Frame;
}

void MediaFrameOutput::takeFrame(const QImage &image)
{
    {
        QMutexLocker lock(&m_Mutex);
        m_Frame = image;
        m_FrameChanged = true;
    }
    QMetaObject::invokeMethod(this, &MediaFrameOutput::onFrameTaken, Qt::QueuedConnection);
}

void MediaFrameOutput::onFrameTaken()
{
    update();
    if (!m_HasFrame) {
        m_HasFrame = true;
        emit hasFrameChanged();
    }
}

// The frame fills the item at its own aspect ratio, centred.
QSGNode *MediaFrameOutput::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    QImage frame;
    bool changed = false;
    {
        QMutexLocker lock(&m_Mutex);
        frame = m_Frame;
        changed = m_FrameChanged;
        m_FrameChanged = false;
    }
    if (frame.isNull() || width() <= 0 || height() <= 0) {
        delete oldNode;
        return nullptr;
    }
    auto *node = static_cast<QSGSimpleTextureNode *>(oldNode);
    if (!node) {
        node = new QSGSimpleTextureNode();
        node->setOwnsTexture(true);
        node->setFiltering(QSGTexture::Linear);
        changed = true;
    }
    if (changed)
        node->setTexture(window()->createTextureFromImage(frame));
    const QSizeF size = QSizeF(frame.size()).scaled(QSizeF(width(), height()), Qt::KeepAspectRatio);
    node->setRect(
        QRectF(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size));
    if (changed)
        QMetaObject::invokeMethod(this, &MediaFrameOutput::frameShown, Qt::QueuedConnection);
    return node;
}

} // namespace QML
