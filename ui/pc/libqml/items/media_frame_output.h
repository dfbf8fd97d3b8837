#pragma once

#include <QtCore/QMutex>
#include <QtGui/QImage>
#include <QtMultimedia/QAbstractVideoSurface>
#include <QtQuick/QQuickItem>

namespace QML {

// Draws the frames of a QML media player (its videoOutput is this item's
// surface) with whatever scene graph the window uses, the software renderer
// included, which the media module's own video output cannot draw on. The
// last frame stays when playback stops, so a paused or ended video keeps its
// picture; nothing is drawn while no frame arrives.
class MediaFrameOutput : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QAbstractVideoSurface *videoSurface READ videoSurface CONSTANT)
    Q_PROPERTY(bool hasFrame READ hasFrame NOTIFY hasFrameChanged)

public:
    explicit MediaFrameOutput(QQuickItem *parent = nullptr);
    ~MediaFrameOutput() override;

    QAbstractVideoSurface *videoSurface() const;
    bool hasFrame() const;
    // The picture last drawn (for tests and the benchmark's first frame).
    Q_INVOKABLE QImage currentFrame() const;

signals:
    void hasFrameChanged();
    void frameShown();

protected:
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data) override;

private:
    class Surface;
    // Frames come from the media framework's thread.
    void takeFrame(const QImage &image);
    void onFrameTaken();

    Surface *m_Surface;
    mutable QMutex m_Mutex;
    QImage m_Frame;
    bool m_FrameChanged = false;
    bool m_HasFrame = false;
};

} // namespace QML
