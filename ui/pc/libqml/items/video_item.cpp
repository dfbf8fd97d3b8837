#include "video_item.h"

#include "Utils/Core/checked_connect.h"

#include <kelvo/media_engine/i_video_renderer.h>

#include <QtQuick/QQuickWindow>
#include <QtQuick/QSGSimpleTextureNode>

namespace QML {

using Kelvo::MediaEngine::IVideoRenderer;

VideoItem::VideoItem(QQuickItem *parent)
    : QQuickItem(parent)
    , m_Renderer(IVideoRenderer::CreateVideoRenderer(this))
{
    setFlag(ItemHasContents);
    CONNECT(m_Renderer, &Kelvo::MediaEngine::IVideoRenderer::videoAspectRatioChanged, this,
            &VideoItem::videoAspectRatioChanged);
    // Frames may be announced on any thread; the repaint is always scheduled
    // later on the GUI thread.
    CONNECT(m_Renderer, &Kelvo::MediaEngine::IVideoRenderer::updatePainting, this,
            &VideoItem::update, Qt::QueuedConnection);
}

VideoItem::~VideoItem()
{
    delete m_Renderer;
}

float VideoItem::videoAspectRatio() const
{
    return m_Renderer->getVideoAspectRatio();
}

QObject *VideoItem::getRendererObject() const
{
    return m_Renderer;
}

// Runs in the scene graph's synchronisation step, on the render thread with
// the GUI thread blocked. Before the first frame there is nothing to draw, and
// the scene graph never receives a node without a texture.
QSGNode *VideoItem::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    auto *node = static_cast<QSGSimpleTextureNode *>(oldNode);
    const QImage frame = m_Renderer->getCurrentFrame();
    if (!node && frame.isNull())
        return nullptr;
    if (!node) {
        node = new QSGSimpleTextureNode;
        node->setOwnsTexture(true);
    }
    node->setRect(0, 0, width(), height());
    if (!frame.isNull())
        node->setTexture(window()->createTextureFromImage(frame));
    node->markDirty(QSGNode::DirtyMaterial);
    return node;
}

} // namespace QML
