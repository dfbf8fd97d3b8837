#include "viewsharebrisk.h"

#include <QtGui/QPainter>

namespace QML {

ViewShareBrisk::ViewShareBrisk(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{ }

double ViewShareBrisk::aspectRatio() const
{
    return m_AspectRatio;
}

QColor ViewShareBrisk::backgroundColor() const
{
    return m_BackgroundColor;
}

void ViewShareBrisk::setBackgroundColor(const QColor &color)
{
    m_BackgroundColor = color;
}

void ViewShareBrisk::resizeViewShare(int w, int h)
{
    const double ratio = static_cast<double>(w) / h;
    if (ratio != m_AspectRatio) {
        m_AspectRatio = ratio;
        emit aspectRatioChanged();
    }
    update();
}

void ViewShareBrisk::shareImageReady(const QImage &frame)
{
    m_Frame = frame;
    if (!m_ShareStartAnnounced) {
        m_ShareStartAnnounced = true;
        emit shareStarted();
    }
    update();
}

// The frame is placed by the bound web collaboration's zoom and scroll; until
// one is bound only the background shows.
void ViewShareBrisk::paint(QPainter *painter)
{
    painter->fillRect(QRect(0, 0, static_cast<int>(width()), static_cast<int>(height())),
                      m_BackgroundColor);
}

} // namespace QML
