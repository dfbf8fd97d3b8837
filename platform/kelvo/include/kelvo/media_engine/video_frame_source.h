#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtGui/QImage>

class QTimer;

namespace Kelvo {
namespace MediaEngine {

class IVideoRenderer;

// The picture of one side of a video call on this platform, which has no
// camera or decoder: a generated 640 x 360 frame with the side's initials,
// presented 10 times a second to the bound renderer while the call's video
// runs. Without a renderer, or while the video does not run, there are no
// frames and no timer.
class KELVO_EXPORT VideoFrameSource : public QObject
{
    Q_OBJECT

public:
    // mirrored: the own picture, shown as a mirror shows it.
    VideoFrameSource(bool mirrored, QObject *parent);

    void setRenderer(QObject *renderer);
    QObject *renderer() const;
    // Whose picture it is: the initials of that name are drawn.
    void setName(const QString &name);
    // Whether the call's video runs.
    void setRunning(bool running);
    bool isPresenting() const;

    static constexpr int s_Width = 640;
    static constexpr int s_Height = 360;
    static constexpr int s_FrameIntervalMs = 100;

    // The frame numbered frame (its moving mark tells frames apart).
    QImage frame(int frame) const;

private:
    void update();
    void presentNext();

    const bool m_Mirrored;
    QPointer<IVideoRenderer> m_Renderer;
    QString m_Initials;
    bool m_Running = false;
    int m_Frame = 0;
    QTimer *m_Timer;
};

} // namespace MediaEngine
} // namespace Kelvo
