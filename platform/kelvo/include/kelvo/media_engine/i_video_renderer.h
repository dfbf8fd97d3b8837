#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QMutex>
#include <QtCore/QObject>
#include <QtGui/QImage>

namespace Kelvo {
namespace MediaEngine {

// Holds the current picture of one video stream for the item that shows it.
// There is no decoder on this platform: a stream (or a test) hands finished
// frames to presentFrame, from any thread.
class KELVO_EXPORT IVideoRenderer : public QObject
{
    Q_OBJECT
    // The own video shown in a preview bubble rather than in the call.
    Q_PROPERTY(bool previewing READ isPreviewing WRITE setPreviewing NOTIFY previewingChanged)
    // Set by the first frame; QML clears it when it hands the renderer to
    // another stream.
    Q_PROPERTY(bool firstFrameRendered READ isFirstFrameRendered WRITE setFirstFrameRendered NOTIFY
                   firstFrameRenderedChanged)

public:
    // The renderer for the given item; the caller owns it.
    static IVideoRenderer *CreateVideoRenderer(QObject *item);

    // Width over height of the current frame; 0 before the first frame.
    float getVideoAspectRatio() const;
    // A copy of the current frame; null before the first frame.
    QImage getCurrentFrame() const;

    bool isPreviewing() const { return m_Previewing; }
    void setPreviewing(bool previewing);
    bool isFirstFrameRendered() const { return m_FirstFrameRendered; }
    void setFirstFrameRendered(bool rendered);

    // Replaces the current frame and announces it. Callable from any thread;
    // the signals are then emitted on that thread.
    void presentFrame(const QImage &frame);

signals:
    void videoAspectRatioChanged(float aspectRatio);
    // A new frame is ready to be drawn.
    void updatePainting();
    void previewingChanged();
    void firstFrameRenderedChanged();

private:
    IVideoRenderer() = default;

    // Guards m_Frame: frames arrive on the stream's thread and are read on
    // the scene graph's render thread.
    mutable QMutex m_FrameLock;
    QImage m_Frame;
    bool m_Previewing = false;
    bool m_FirstFrameRendered = false;
};

} // namespace MediaEngine
} // namespace Kelvo
