/*
 * Paints the latest frame of a received screen share and keeps the bound share room told of the
 * item's size. Frames arrive by signal in shareImageReady, which stores them and asks for a
 * repaint; paint then asks the room where the picture goes. setWebCollab moves the connections
 * from the old room to the new one.
 */
#include "viewsharebrisk.h"

#include "Utils/Core/checked_connect.h"

#include <kelvo/webcollab/webcollab_new.h>

#include <QtCore/QTimer>
#include <QtGui/QPainter>

namespace QML {

using Kelvo::Webcollab::WebcollabNew;

ViewShareBrisk::ViewShareBrisk(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{ }

double ViewShareBrisk::aspectRatio() const
{
    return m_AspectRatio;
}

QObject *ViewShareBrisk::webcollab() const
{
    return m_Webcollab;
}

QColor ViewShareBrisk::backgroundColor() const
{
    return m_BackgroundColor;
}

void ViewShareBrisk::setBackgroundColor(const QColor &color)
{
    m_BackgroundColor = color;
}

void ViewShareBrisk::setWebCollab(QObject *wc)
{
    // An object of another type casts to null and so unbinds the current room.
    auto *webcollab = qobject_cast<WebcollabNew *>(wc);
    if (webcollab == m_Webcollab)
        return;
    if (m_Webcollab) {
        disconnect(m_Webcollab, nullptr, this, nullptr);
        // The size handlers have the room as their receiver, so without this a replaced room would
        // still be resized with the item.
        disconnect(this, nullptr, m_Webcollab, nullptr);
    }
    m_Webcollab = webcollab;
    if (!webcollab) {
        update();
        return;
    }
    CONNECT(webcollab, &WebcollabNew::frameChanged, this, &ViewShareBrisk::shareImageReady);
    CONNECT(webcollab, &WebcollabNew::viewUpdated, this, [this] { update(); });
    CONNECT(this, &QQuickItem::widthChanged, webcollab,
            [this, webcollab] { webcollab->setViewWidth(int(width())); });
    CONNECT(this, &QQuickItem::heightChanged, webcollab,
            [this, webcollab] { webcollab->setViewHeight(int(height())); });
    // Both calls wait for the event loop; pushViewSize then uses whichever room is bound by that
    // time.
    QTimer::singleShot(0, webcollab, &WebcollabNew::requestLastShareFrameUpdate);
    QTimer::singleShot(0, this, &ViewShareBrisk::pushViewSize);
}

void ViewShareBrisk::pushViewSize()
{
    if (!m_Webcollab)
        return;
    m_Webcollab->setViewWidth(int(width()));
    m_Webcollab->setViewHeight(int(height()));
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
        // Not reset when another room is bound, so shareStarted is emitted once in the item's
        // life.
        m_ShareStartAnnounced = true;
        emit shareStarted();
    }
    update();
}

// The frame is stretched into the rectangle the share room gives: its
// translation, and the fitted size times the scale.
void ViewShareBrisk::paint(QPainter *painter)
{
    painter->fillRect(QRect(0, 0, int(width()), int(height())), m_BackgroundColor);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    if (!m_Webcollab)
        return;
    const QPoint corner(int(m_Webcollab->getTranslationX()), int(m_Webcollab->getTranslationY()));
    // A fitted size of 800 by 450 at scale 1.5 is drawn as 1200 by 675.
    const QSize size = (m_Webcollab->getFitToScreenSize() * m_Webcollab->getScale()).toSize();
    painter->drawImage(QRect(corner, size), m_Frame);
}

} // namespace QML
