/*
 * Carries video frames from the surface's callback into the scene graph. takeFrame() stores the
 * image under the mutex and queues onFrameTaken() to the item's own thread, which requests a
 * repaint; updatePaintNode() then takes the frame under the same mutex and makes a texture of it.
 * A frame that arrives before the last one was drawn replaces it, so the newest is shown.
 */
#include "media_frame_output.h"

#include <kelvo/media_engine/media_backend.h>
#include <kelvo/media_engine/media_backend_loader.h>

#include <QtCore/QMutexLocker>
#include <QtQuick/QQuickWindow>
#include <QtQuick/QSGSimpleTextureNode>

namespace QML {

MediaFrameOutput::MediaFrameOutput(QQuickItem *parent)
    : QQuickItem(parent)
{
    // Without this flag the scene graph does not call updatePaintNode().
    setFlag(ItemHasContents, true);
    using Kelvo::MediaEngine::MediaBackendLoader;
    if (Kelvo::MediaEngine::MediaBackend *backend = MediaBackendLoader::get())
        m_Surface
            = backend->createVideoSurface([this](const QImage &image) { takeFrame(image); }, this);
}

// The surface stops before the frame it would hand over is gone.
MediaFrameOutput::~MediaFrameOutput()
{
    delete m_Surface;
}

QObject *MediaFrameOutput::videoSurface() const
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
    // QImage shares its pixels, so the copy under the lock is cheap and the texture is built
    // without holding up the next frame.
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
        // The node deletes its previous texture when it gets a new one, so textures do not pile
        // up.
        node->setOwnsTexture(true);
        node->setFiltering(QSGTexture::Linear);
        // A new node has no texture, even if an earlier node already used up this frame's changed
        // flag.
        changed = true;
    }
    if (changed)
        node->setTexture(window()->createTextureFromImage(frame));
    // A 640x480 frame in an 800x450 item becomes 600x450 and starts at x 100.
    const QSizeF size = QSizeF(frame.size()).scaled(QSizeF(width(), height()), Qt::KeepAspectRatio);
    node->setRect(
        QRectF(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size));
    // Queued because this function may run on the render thread, while listeners belong to the
    // item's thread.
    if (changed)
        QMetaObject::invokeMethod(this, &MediaFrameOutput::frameShown, Qt::QueuedConnection);
    return node;
}

} // namespace QML
