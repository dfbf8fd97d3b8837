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

// The latest frame, fitted into the item with its aspect ratio kept and
// centred on the background; before the first frame only the background shows.
void ViewShareBrisk::paint(QPainter *painter)
{
    const QRectF area(0, 0, width(), height());
    painter->fillRect(area, m_BackgroundColor);
    if (m_Frame.isNull() || area.isEmpty())
        return;
    QSizeF size = m_Frame.size();
    size.scale(area.size(), Qt::KeepAspectRatio);
    QRectF target(QPointF(), size);
    target.moveCenter(area.center());
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(target, m_Frame);
}

} // namespace QML
