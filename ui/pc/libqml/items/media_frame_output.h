#pragma once

#include <QtCore/QMutex>
#include <QtGui/QImage>
#include <QtQuick/QQuickItem>

namespace QML {

// Draws the frames of a QML media player (its videoOutput is this item's
// surface, a QAbstractVideoSurface of the media library) with whatever scene
// graph the window uses, the software renderer included, which the media
// module's own video output cannot draw on. The last frame stays when
// playback stops, so a paused or ended video keeps its picture; nothing is
// drawn while no frame arrives.
class MediaFrameOutput : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(QObject *videoSurface READ videoSurface CONSTANT)
    Q_PROPERTY(bool hasFrame READ hasFrame NOTIFY hasFrameChanged)

public:
    explicit MediaFrameOutput(QQuickItem *parent = nullptr);
    ~MediaFrameOutput() override;

    // Null, logged, without the media library.
    QObject *videoSurface() const;
    bool hasFrame() const;
    // The picture last drawn (for tests and the benchmark's first frame).
    Q_INVOKABLE QImage currentFrame() const;

signals:
    void hasFrameChanged();
    void frameShown();

protected:
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *data) override;

private:
    // Frames come from the media framework's thread.
    void takeFrame(const QImage &image);
    void onFrameTaken();

    QObject *m_Surface = nullptr;
    mutable QMutex m_Mutex;
    QImage m_Frame;
    bool m_FrameChanged = false;
    bool m_HasFrame = false;
};

} // namespace QML
