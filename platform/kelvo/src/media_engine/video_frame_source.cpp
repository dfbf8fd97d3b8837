/*
 * Draws a moving placeholder picture with a person's initials and hands it to a renderer on a
 * timer. The timer runs only while the source is switched on and has a renderer; both setters lead
 * to update(), which starts or stops it.
 */
#include "kelvo/media_engine/video_frame_source.h"

#include "kelvo/media_engine/i_video_renderer.h"

#include <QtCore/QTimer>
#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>

namespace Kelvo {
namespace MediaEngine {

namespace {

// Up to two initials: of the first and the last word.
QString initialsOf(const QString &name)
{
    // Skipping empty parts makes a name of only spaces count as no name. "anna van berg" gives
    // "AB", a single word gives one letter.
    const QStringList words = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return QStringLiteral("?");
    QString initials = words.first().left(1);
    if (words.size() > 1)
        initials += words.last().left(1);
    return initials.toUpper();
}

} // namespace

VideoFrameSource::VideoFrameSource(bool mirrored, QObject *parent)
    : QObject(parent)
    , m_Mirrored(mirrored)
    , m_Initials(initialsOf(QString()))
    , m_Timer(new QTimer(this))
{
    m_Timer->setInterval(s_FrameIntervalMs);
    connect(m_Timer, &QTimer::timeout, this, &VideoFrameSource::presentNext);
}

void VideoFrameSource::setRenderer(QObject *renderer)
{
    // An object of another kind becomes null here, which stops the timer.
    m_Renderer = qobject_cast<IVideoRenderer *>(renderer);
    update();
}

QObject *VideoFrameSource::renderer() const
{
    return m_Renderer;
}

void VideoFrameSource::setName(const QString &name)
{
    m_Initials = initialsOf(name);
}

void VideoFrameSource::setRunning(bool running)
{
    m_Running = running;
    update();
}

bool VideoFrameSource::isPresenting() const
{
    return m_Timer->isActive();
}

void VideoFrameSource::update()
{
    const bool present = m_Running && m_Renderer;
    // Nothing to do when the timer already fits; a renderer swapped while running simply gets the
    // next frame.
    if (present == m_Timer->isActive())
        return;
    if (!present) {
        m_Timer->stop();
        return;
    }
    m_Timer->start();
    // Shows the first picture at once instead of after one interval.
    presentNext();
}

void VideoFrameSource::presentNext()
{
    if (!m_Renderer) {
        m_Timer->stop();
        return;
    }
    m_Renderer->presentFrame(frame(m_Frame++));
}

QImage VideoFrameSource::frame(int frame) const
{
    QImage image(s_Width, s_Height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient background(0, 0, 0, s_Height);
    background.setColorAt(0, QColor(0x2b, 0x3a, 0x4f));
    background.setColorAt(1, QColor(0x12, 0x1a, 0x26));
    painter.fillRect(image.rect(), background);
    const QRectF badge(s_Width / 2.0 - 80, s_Height / 2.0 - 80, 160, 160);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x3f, 0x7c, 0xc4));
    painter.drawEllipse(badge);
    QFont font = painter.font();
    font.setPixelSize(64);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(badge, Qt::AlignCenter, m_Initials);
    // A mark that goes round the badge once every four seconds.
    const int step = frame % 40;
    painter.save();
    painter.translate(badge.center());
    // Nine degrees a frame: frame 10 stands at 90 degrees, right of the badge, and frame 40 is
    // back at the top.
    painter.rotate(step * 9.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xff, 0xff, 0xff, 0xb0));
    painter.drawEllipse(QPointF(0, -96), 6, 6);
    painter.restore();
    // The painter must let go of the image before it is mirrored or returned.
    painter.end();
    // Mirroring turns the whole picture, initials included.
    return m_Mirrored ? image.mirrored(true, false) : image;
}

} // namespace MediaEngine
} // namespace Kelvo
