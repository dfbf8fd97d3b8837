#include "futureimage.h"

#include "Utils/checked_connect.h"

#include <QtGui/QPainter>

FutureImage::FutureImage(QQuickItem *parent)
    : QQuickPaintedItem(parent)
    , m_ReloadTimer(new QTimer(this))
{
    CONNECT(this, &FutureImage::loadingFailed, this, &FutureImage::imageLoadedChanged);
    CONNECT(this, &FutureImage::loadingSuccess, this, &FutureImage::imageLoadedChanged);
    m_ReloadTimer->setSingleShot(true);
    m_ReloadTimer->setInterval(0);
}

QColor FutureImage::backgroundColor() const
{
    return m_BackgroundColor;
}

void FutureImage::setBackgroundColor(const QColor &color)
{
    m_BackgroundColor = color;
    doUpdate();
}

// No capture has been requested from the capture library yet.
bool FutureImage::isImageLoaded() const
{
    return false;
}

int FutureImage::reloadInterval() const
{
    return m_ReloadTimer->interval();
}

void FutureImage::setReloadInterval(int interval)
{
    if (m_ReloadTimer->interval() == interval)
        return;
    m_ReloadTimer->setInterval(interval);
    emit reloadIntervalChanged();
}

void FutureImage::doUpdate()
{
    update();
}

void FutureImage::paint(QPainter *painter)
{
    painter->fillRect(boundingRect(), m_BackgroundColor);
}
