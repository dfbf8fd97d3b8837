#pragma once

#include <QtQuick/QQuickItem>

namespace Kelvo {
namespace MediaEngine {
class IVideoRenderer;
} // namespace MediaEngine
} // namespace Kelvo

namespace QML {

// Shows the local preview or the remote picture of a video call: draws the
// current frame of its own renderer, which the call part attaches to a stream.
class VideoItem : public QQuickItem
{
    Q_OBJECT
    // Width over height of the picture; 0 while there is none, and QML hides
    // the video area then.
    Q_PROPERTY(float videoAspectRatio READ videoAspectRatio NOTIFY videoAspectRatioChanged)
    // QML reads and sets the renderer's own properties through it.
    Q_PROPERTY(QObject *renderer READ getRendererObject CONSTANT)

public:
    explicit VideoItem(QQuickItem *parent = nullptr);
    ~VideoItem() override;

    float videoAspectRatio() const;
    Kelvo::MediaEngine::IVideoRenderer *getRenderer() const { return m_Renderer; }

signals:
    void videoAspectRatioChanged(float aspectRatio);
    // Declared for QML; the item does not emit it.
    void updatePainting();

protected:
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data) override;

private:
    QObject *getRendererObject() const;

    Kelvo::MediaEngine::IVideoRenderer *m_Renderer;
};

} // namespace QML
